#pragma once
// The tokens of the text form format, for the form reader. A text the lexer
// cannot split ends with an Error token at the place of the fault, so that
// the reader reports it when it gets there, after what comes before it.

#include "host/rtl/SysUtils.h"

#include <QByteArray>

#include <functional>
#include <memory>
#include <vector>

enum class TokenKind { End, Identifier, Integer, Float, String, Binary, Symbol, Error };

struct Token {
    TokenKind Kind = TokenKind::End;
    String Text;       // identifier, string contents, symbol, binary digits, error message
    int64_t Number = 0;
    long double Float = 0;
    int Line = 1;
};

// A text's tokens one at a time, for a text read once. After End or Error
// the same token comes again. The text must outlive the stream.
class TTokenStream {
public:
    explicit TTokenStream(const QByteArray& text);
    ~TTokenStream();
    Token Next();

private:
    class TScanner;
    std::unique_ptr<TScanner> FScanner;
};

// All tokens of a text; never empty: the last token is End or Error.
using TTokens = std::shared_ptr<const std::vector<Token>>;

// Kept by key: a form's own layout, read each time a form of its class is
// made, is split once. `text` gives the text of a key not seen yet.
TTokens CachedTokens(const QByteArray& key, const std::function<QByteArray()>& text);
