/*
 * Converts ordinal values to text and back through a type's name list: an enumeration value is an
 * index into it, and bit i of a set stands for name i. Text becomes a set by way of NamesToSet,
 * which finds each bit with GetEnumValue, so case is ignored throughout.
 */
#include "host/vcl/TypInfo.h"

String GetEnumName(PTypeInfo type, int32_t value)
{
    if (value < 0 || value >= type->EnumNames.size())
        throw EConvertError(QStringLiteral("%1 is not a value of %2").arg(value).arg(type->Name));
    return type->EnumNames[value];
}

int32_t GetEnumValue(PTypeInfo type, const String& name)
{
    for (qsizetype i = 0; i < type->EnumNames.size(); ++i)
        if (SameText(type->EnumNames[i], name)) return int32_t(i);
    return -1;
}

String SetToString(PTypeInfo type, int32_t value)
{
    QStringList names;
    // With the names a, b, c the value 5 (bits 0 and 2) gives "[a, c]"; a bit past the last name
    // adds nothing.
    for (qsizetype i = 0; i < type->EnumNames.size() && i < 32; ++i)
        if (uint32_t(value) & (1u << i)) names << type->EnumNames[i];
    return QLatin1Char('[') + names.join(QStringLiteral(", ")) + QLatin1Char(']');
}

int32_t StringToSet(PTypeInfo type, const String& text)
{
    String body = text.trimmed();
    if (body.startsWith(QLatin1Char('[')) && body.endsWith(QLatin1Char(']'))) body = body.mid(1, body.size() - 2);
    QStringList names;
    for (const String& part : body.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (const String name = part.trimmed(); !name.isEmpty()) names << name;
    return NamesToSet(type, names);
}

int32_t NamesToSet(PTypeInfo type, const QStringList& names)
{
    uint32_t value = 0;
    for (const String& name : names) {
        const int32_t bit = GetEnumValue(type, name);
        // GetEnumValue gives -1 for an unknown name, and a shift by that or by 32 and more is
        // undefined.
        if (bit < 0 || bit >= 32)
            throw EConvertError(QStringLiteral("%1 is not an element of %2").arg(name, type->Name));
        value |= 1u << bit;
    }
    return int32_t(value);
}
