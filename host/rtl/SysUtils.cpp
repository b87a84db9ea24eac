/*
 * Converts between numbers and text and compares texts, independent of the locale. The parsers
 * take a text whole or raise EConvertError with it quoted, never returning a partial value.
 * Comparison, equality and hashing share one folding of ASCII letters, so texts that SameText
 * finds equal also get equal hashes.
 */
#include "host/rtl/SysUtils.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

// FUtf8 is made from the member, not the moved-from parameter, which relies on FMessage being
// declared first.
Exception::Exception(String message) : FMessage(std::move(message)), FUtf8(FMessage.toStdString()) {}

namespace {

[[noreturn]] void RaiseNotInteger(const String& text)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

int HexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    return -1;
}

char16_t AsciiUpper(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - (u'a' - u'A')) : c; }

} // namespace

int32_t StrToInt(const String& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ') ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i < n && text[i] == u'$') {
        ++i;
        if (i == n) RaiseNotInteger(text);
        uint64_t magnitude = 0;
        for (; i < n; ++i) {
            const int d = HexDigitValue(text[i]);
            if (d < 0) RaiseNotInteger(text);
            magnitude = magnitude * 16 + uint64_t(d);
            // Tested after each digit, so the 64-bit magnitude stays far from overflow however
            // long the text is.
            if (magnitude > std::numeric_limits<uint32_t>::max()) RaiseNotInteger(text);
        }
        // Negating in unsigned arithmetic wraps: -$1 becomes $FFFFFFFF, returned as -1.
        const uint32_t bits = negative ? uint32_t(0u - uint32_t(magnitude)) : uint32_t(magnitude);
        return static_cast<int32_t>(bits);
    }
    if (i == n) RaiseNotInteger(text);
    int64_t magnitude = 0;
    for (; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (u < u'0' || u > u'9') RaiseNotInteger(text);
        magnitude = magnitude * 10 + (u - u'0');
        // One past the maximum is let through here because -2147483648 needs it; the test after
        // the sign is applied refuses it without a minus.
        if (magnitude > int64_t(std::numeric_limits<int32_t>::max()) + 1) RaiseNotInteger(text);
    }
    const int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int32_t>::max()) RaiseNotInteger(text);
    return static_cast<int32_t>(value);
}

String IntToStr(int64_t value) { return String::number(value); }

String FloatToStr(long double value)
{
    // Shortest round trip, independent of the locale.
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return QString::fromLatin1(text, end - text).toUpper();
}

long double StrToFloat(const String& text)
{
    const auto fail = [&text] { return EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text)); };
    QByteArray latin = text.trimmed().toLatin1();
    // from_chars accepts no leading plus.
    if (latin.startsWith('+')) latin.remove(0, 1);
    long double value = 0;
    const auto [end, error] = std::from_chars(latin.constData(), latin.constData() + latin.size(), value);
    // The last character must be a digit, which refuses "1." although from_chars reads it;
    // infinity and NaN are refused too.
    if (latin.isEmpty() || error != std::errc() || end != latin.constData() + latin.size() || !std::isfinite(value) ||
        !std::isdigit(static_cast<unsigned char>(latin.back())))
        throw fail();
    return value;
}

String IntToHex(int32_t value, int digits)
{
    // The unsigned cast shows -1 as FFFFFFFF; digits only pads, so 255 with 4 gives 00FF.
    return String::number(static_cast<uint32_t>(value), 16).toUpper().rightJustified(digits, u'0');
}

int CompareText(const String& a, const String& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int d = int(AsciiUpper(a[i].unicode())) - int(AsciiUpper(b[i].unicode()));
        if (d != 0) return d;
    }
    // With equal beginnings the shorter text sorts first: "ab" against "ABC" gives -1.
    return int(a.size() - b.size());
}

bool SameText(const String& a, const String& b) { return a.size() == b.size() && CompareText(a, b) == 0; }

size_t TextHash(const String& text)
{
    size_t hash = 0;
    for (const QChar c : text) hash = hash * 31 + AsciiUpper(c.unicode());
    return hash;
}
