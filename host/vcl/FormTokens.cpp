#include "host/vcl/FormTokens.h"

#include "host/vcl/BoundedCache.h"

#include <QStringDecoder>

#include <charconv>

namespace {

// A fault of the text, at the line of the token it was in.
struct ScanError {
    String Message;
    int Line;
};

} // namespace

// Splits the text into tokens, never reading past its end.
class TTokenStream::TScanner {
public:
    explicit TScanner(const QByteArray& text) : FText(text)
    {
        // A UTF-8 byte-order mark is no part of the text.
        if (FText.startsWith("\xEF\xBB\xBF")) FPos = 3;
    }
    Token Next()
    {
        if (FDone) return FCurrent;
        try {
            Advance();
        } catch (const ScanError& e) {
            FCurrent = Token{TokenKind::Error, e.Message, 0, 0, e.Line};
        }
        // The last token is asked for again; the others are handed over.
        FDone = FCurrent.Kind == TokenKind::End || FCurrent.Kind == TokenKind::Error;
        return FDone ? FCurrent : std::move(FCurrent);
    }

private:
    [[noreturn]] void Fail(const String& message) const { throw ScanError{message, FCurrent.Line}; }

    // The text from a place up to the current one, read from the text itself.
    String TextFrom(qsizetype start) const { return QString::fromLatin1(FText.constData() + start, FPos - start); }
    char Peek(qsizetype ahead = 0) const { return FPos + ahead < FText.size() ? FText[FPos + ahead] : '\0'; }
    bool AtEnd() const { return FPos >= FText.size(); }
    static bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    static bool IsHex(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
    // The text of a symbol character, or null: a form has one on each line,
    // and its text is shared, not made for each.
    static const String* Symbol(char c)
    {
        static const String symbols[] = {QStringLiteral("="), QStringLiteral(":"), QStringLiteral("["),
                                         QStringLiteral("]"), QStringLiteral("("), QStringLiteral(")"),
                                         QStringLiteral(","), QStringLiteral("<"), QStringLiteral(">"),
                                         QStringLiteral("+")};
        for (const String& symbol : symbols)
            if (symbol.front() == QLatin1Char(c)) return &symbol;
        return nullptr;
    }

    void SkipBlanks()
    {
        while (!AtEnd()) {
            const char c = Peek();
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n') break;
            if (c == '\n') ++FLine;
            ++FPos;
        }
    }

    void Advance()
    {
        SkipBlanks();
        FCurrent = Token{};
        FCurrent.Line = FLine;
        if (AtEnd()) return;
        const char c = Peek();
        if (IsIdentStart(c)) {
            const qsizetype start = FPos;
            while (IsIdentStart(Peek()) || IsDigit(Peek()) || Peek() == '.') ++FPos;
            FCurrent.Kind = TokenKind::Identifier;
            FCurrent.Text = TextFrom(start);
        } else if (IsDigit(c) || ((c == '-' || c == '+') && (IsDigit(Peek(1)) || Peek(1) == '$')) || c == '$') {
            ReadNumber();
        } else if (c == '\'' || c == '#') {
            ReadString();
        } else if (c == '{') {
            ReadBinary();
        } else if (const String* symbol = Symbol(c)) {
            ++FPos;
            FCurrent.Kind = TokenKind::Symbol;
            FCurrent.Text = *symbol;
        } else {
            Fail(QStringLiteral("Invalid character #%1").arg(uint(uchar(c))));
        }
    }

    void ReadNumber()
    {
        const qsizetype first = FPos;
        bool negative = false;
        if (Peek() == '-' || Peek() == '+') {
            negative = Peek() == '-';
            ++FPos;
        }
        const bool hex = Peek() == '$';
        if (hex) ++FPos;
        const qsizetype start = FPos;
        uint64_t value = 0;
        bool overflow = false;
        while (hex ? IsHex(Peek()) : IsDigit(Peek())) {
            const char d = FText[FPos++];
            const uint64_t digit = uint64_t(IsDigit(d) ? d - '0' : (d | 0x20) - 'a' + 10);
            const uint64_t base = hex ? 16 : 10;
            overflow = overflow || value > (UINT64_MAX - digit) / base;
            value = overflow ? 0 : value * base + digit;
        }
        if (FPos == start) Fail(QStringLiteral("Invalid number"));
        if (!hex && (Peek() == '.' || Peek() == 'E' || Peek() == 'e')) return ReadFloat(first);
        if (Peek() == '.' || IsIdentStart(Peek())) Fail(QStringLiteral("Invalid number"));
        // Numbers of 64 bits are read (Int64 properties exist); what a property
        // cannot take is its error, not the text's.
        const uint64_t limit = negative ? 0x8000000000000000ull : 0x7FFFFFFFFFFFFFFFull;
        // An unsigned hexadecimal text may use all 64 bits; a signed one is a magnitude.
        if (overflow || ((!hex || negative) && value > limit)) Fail(QStringLiteral("Number out of range"));
        FCurrent.Kind = TokenKind::Integer;
        FCurrent.Text = TextFrom(first);
        // Unsigned hexadecimal texts of up to 8 digits may use all 32 bits, as
        // colour values do: $FFFFFFFF is -1. "-$FFFFFFFF" is -4294967295.
        if (hex && !negative && value <= 0xFFFFFFFFull) FCurrent.Number = int64_t(int32_t(uint32_t(value)));
        else if (negative) FCurrent.Number = value == limit ? INT64_MIN : -int64_t(value);
        else FCurrent.Number = int64_t(value);
    }

    // Digits, a fraction and an exponent: "1.5", "-2.5E-3", "1E10".
    void ReadFloat(qsizetype start)
    {
        if (Peek() == '.') {
            ++FPos;
            if (!IsDigit(Peek())) Fail(QStringLiteral("Invalid number"));
            while (IsDigit(Peek())) ++FPos;
        }
        if (Peek() == 'E' || Peek() == 'e') {
            ++FPos;
            if (Peek() == '-' || Peek() == '+') ++FPos;
            if (!IsDigit(Peek())) Fail(QStringLiteral("Invalid number"));
            while (IsDigit(Peek())) ++FPos;
        }
        if (Peek() == '.' || IsIdentStart(Peek())) Fail(QStringLiteral("Invalid number"));
        QByteArray digits = FText.mid(start, FPos - start);
        if (digits.startsWith('+')) digits.remove(0, 1);
        long double value = 0;
        const auto [end, error] = std::from_chars(digits.constData(), digits.constData() + digits.size(), value);
        if (error != std::errc() || end != digits.constData() + digits.size()) Fail(QStringLiteral("Number out of range"));
        FCurrent.Kind = TokenKind::Float;
        FCurrent.Text = TextFrom(start);
        FCurrent.Float = value;
    }

    // 'quoted''text' and #code pieces, adjacent ones joined.
    void ReadString()
    {
        FCurrent.Kind = TokenKind::String;
        String text;
        while (Peek() == '\'' || Peek() == '#') {
            if (Peek() == '#') {
                ++FPos;
                uint32_t code = 0;
                const qsizetype start = FPos;
                while (IsDigit(Peek()) && FPos - start < 7) code = code * 10 + uint32_t(FText[FPos++] - '0');
                if (FPos == start || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                    Fail(QStringLiteral("Invalid character code"));
                // By code point; fromUcs4 would take U+FEFF for a byte-order mark.
                if (QChar::requiresSurrogates(code)) {
                    text += QChar(QChar::highSurrogate(code));
                    text += QChar(QChar::lowSurrogate(code));
                } else {
                    text += QChar(char16_t(code));
                }
                continue;
            }
            ++FPos;
            QByteArray piece;
            for (;;) {
                if (AtEnd() || Peek() == '\n') Fail(QStringLiteral("Unterminated string"));
                if (Peek() == '\'') {
                    if (Peek(1) != '\'') break;
                    ++FPos;
                }
                piece += FText[FPos++];
            }
            ++FPos;
            // Text that is no UTF-8 is refused, never read as replacement characters.
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
            const String decoded = utf8(piece);
            if (utf8.hasError()) Fail(QStringLiteral("The text is not valid UTF-8"));
            text += decoded;
        }
        FCurrent.Text = text;
    }

    void ReadBinary()
    {
        ++FPos;
        String digits;
        for (;;) {
            SkipBlanks();
            if (AtEnd()) Fail(QStringLiteral("Unterminated binary data"));
            if (Peek() == '}') break;
            if (!IsHex(Peek())) Fail(QStringLiteral("Invalid binary data"));
            digits += QLatin1Char(FText[FPos++]);
        }
        ++FPos;
        if (digits.size() % 2) Fail(QStringLiteral("Invalid binary data"));
        FCurrent.Kind = TokenKind::Binary;
        FCurrent.Text = digits;
    }

    const QByteArray& FText;
    bool FDone = false;
    qsizetype FPos = 0;
    int FLine = 1;
    Token FCurrent;
};


TTokenStream::TTokenStream(const QByteArray& text) : FScanner(std::make_unique<TScanner>(text)) {}
TTokenStream::~TTokenStream() = default;
Token TTokenStream::Next() { return FScanner->Next(); }

namespace {

TTokens Tokenize(const QByteArray& text)
{
    TTokenStream stream(text);
    std::vector<Token> tokens;
    // A form's lines ("Width = 47") come to a token for every five bytes or so.
    tokens.reserve(size_t(text.size() / 5) + 1);
    do tokens.push_back(stream.Next());
    while (tokens.back().Kind != TokenKind::End && tokens.back().Kind != TokenKind::Error);
    return std::make_shared<const std::vector<Token>>(std::move(tokens));
}

} // namespace

TTokens CachedTokens(const QByteArray& key, const std::function<QByteArray()>& text)
{
    static TBoundedCache<QByteArray, TTokens> layouts(32);
    // A key over raw data (a package's resource) goes with its package: keep a copy.
    return layouts.Get(key, [&] { return Tokenize(text()); }, [&key] { return QByteArray(key.constData(), key.size()); });
}
