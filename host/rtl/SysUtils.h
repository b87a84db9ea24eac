#pragma once
// The platform's run-time basics: its string type, its exceptions and the
// text/number conversions every layer above relies on.

#include <QString>

#include <cstdint>
#include <exception>
#include <string>

using String = QString;

class Exception : public std::exception {
public:
    explicit Exception(String message);
    const String& Message() const noexcept { return FMessage; }
    const char* what() const noexcept override { return FUtf8.c_str(); }

private:
    String FMessage;
    std::string FUtf8;
};

#define ZYRPLAN_DECLARE_EXCEPTION(Name, Base) \
    class Name : public Base {                \
    public:                                   \
        using Base::Base;                     \
    }

ZYRPLAN_DECLARE_EXCEPTION(EConvertError, Exception);
ZYRPLAN_DECLARE_EXCEPTION(EInvalidCast, Exception);
ZYRPLAN_DECLARE_EXCEPTION(EListError, Exception);
ZYRPLAN_DECLARE_EXCEPTION(EStringListError, EListError);
ZYRPLAN_DECLARE_EXCEPTION(EInvalidOperation, Exception);
ZYRPLAN_DECLARE_EXCEPTION(EPackageError, Exception);
ZYRPLAN_DECLARE_EXCEPTION(EResNotFound, Exception);
ZYRPLAN_DECLARE_EXCEPTION(EReadError, Exception);
ZYRPLAN_DECLARE_EXCEPTION(EComponentError, Exception);
ZYRPLAN_DECLARE_EXCEPTION(EWriteError, Exception);

// Optional leading blanks, an optional sign, then decimal digits or '$' and
// hexadecimal digits in either case. Decimal text must fit 32 signed bits;
// hexadecimal text may use all 32 bits ($FFFFFFFF reads as -1), so every text
// IntToHex(v, 8) writes reads back as v. Anything else raises EConvertError.
int32_t StrToInt(const String& text);
String IntToStr(int64_t value);
// The shortest text of up to 18 significant digits that reads back as the
// value: "1.5", "0.1", "1E-20".
String FloatToStr(long double value);
// A decimal number with an optional fraction and exponent; anything else
// raises EConvertError.
long double StrToFloat(const String& text);
// Upper-case digits of the value's 32-bit pattern, zero-filled to `digits`.
String IntToHex(int32_t value, int digits);
// Compares ignoring the case of the letters A to Z only; 0 means equal.
int CompareText(const String& a, const String& b);
bool SameText(const String& a, const String& b);
// The same for texts SameText finds equal.
size_t TextHash(const String& text);
