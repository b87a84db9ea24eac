/*
 * Writes a component tree as form text, the reverse of the form reader. A Writer first groups the
 * root's components by the parent they belong in, then recurses: header line, properties that
 * differ from a default object, data the object defines itself, child blocks, "end". All methods
 * append to one byte buffer in text order, and default objects and property lists are kept per
 * class for as long as the Writer lives. Because the buffer is never cleared, a Writer serves one
 * call. The quoting and float helpers at the end give texts that the tokenizer reads back as the
 * same kind of token.
 */
#include "host/vcl/FormWriter.h"

#include "host/vcl/ClassRegistry.h"
#include "host/vcl/Collections.h"
#include "host/vcl/Controls.h"
#include "host/vcl/TypInfo.h"

#include <QHash>

#include <map>
#include <optional>

namespace {

// Hexadecimal digits a line of binary data holds.
constexpr int BinaryLineWidth = 64;

// Collects what an object defines to store, in the order it names it.
class TDefinitionCollector : public TFiler {
public:
    struct Binary {
        String Name;
        QByteArray Data;
    };
    struct List {
        String Name;
        std::vector<TListValue> Values;
    };
    struct Integer {
        String Name;
        int64_t Value;
    };
    // One sequence for all three kinds, so that a list named between two binaries is also written
    // between them.
    std::vector<std::variant<Binary, List, Integer>> Defined;

    // The read callback is ignored here and in the two methods below, since nothing is being
    // loaded. The write callback runs at once, and only when hasData is true, so an object without
    // data is never asked for it.
    void DefineIntegerProperty(const String& name, const std::function<void(int64_t)>&,
                               const std::function<int64_t()>& write, bool hasData) override
    {
        if (hasData) Defined.emplace_back(Integer{name, write()});
    }

    void DefineBinaryProperty(const String& name, const std::function<void(const QByteArray&)>&,
                              const std::function<QByteArray()>& write, bool hasData) override
    {
        if (hasData) Defined.emplace_back(Binary{name, write()});
    }
    void DefineListProperty(const String& name, const std::function<void(const std::vector<TListValue>&)>&,
                            const std::function<std::vector<TListValue>()>& write, bool hasData) override
    {
        if (hasData) Defined.emplace_back(List{name, write()});
    }
};

// Holds the state of one output run. A null defaults pointer passed between the methods means that
// there is nothing to compare with, so values are written even when they might be the usual ones.
class Writer {
public:
    // only: the component whose block alone is written; the others need
    // placing only when it can be their parent.
    explicit Writer(const TComponent* root, const TComponent* only = nullptr) : FRoot(root)
    {
        // A component that is no TWinControl cannot be the parent of a control, so FChildren stays
        // empty and its block has no child blocks.
        if (only && !ObjectAs<TWinControl>(only)) return;
        // Controls go inside their parent's block, everything else inside the root's.
        for (int i = 0; i < FRoot->ComponentCount(); ++i) {
            // Going by component index fixes the order of siblings in the text: two controls in
            // one parent appear in the order the root lists them.
            const TComponent* c = FRoot->Components(i);
            const auto* control = ObjectAs<TControl>(c);
            // A control without a parent is filed under the root, like a component that is no
            // control.
            FChildren[control && control->Parent() ? control->Parent() : FRoot].push_back(c);
        }
    }

    QByteArray Write()
    {
        WriteObject(FRoot, DefaultsOf(FRoot), 0);
        return FOut;
    }

    // The block is indented one level, as it would stand directly inside the root's block,
    // whatever its real depth.
    QByteArray WriteBlock(const TComponent* child)
    {
        WriteObject(child, DefaultsOf(child), 1);
        return FOut;
    }

    // Each component brings its children along, so the list must not hold both a parent and a
    // control inside it: the inner one would be written twice.
    QByteArray Write(const std::vector<const TComponent*>& components)
    {
        for (const TComponent* c : components) WriteObject(c, DefaultsOf(c), 0);
        return FOut;
    }

private:
    // Form text is nearly all ASCII: copied byte for byte, from the first
    // other character on as UTF-8.
    void Put(QStringView text)
    {
        const qsizetype start = FOut.size();
        // Room for one byte per character is made first and filled through a raw pointer, which
        // avoids an append for each character.
        FOut.resize(start + text.size());
        char* out = FOut.data() + start;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            if (c >= 0x80) {
                // Drops the bytes reserved but not filled, then converts the whole rest at once.
                // For "ab" followed by U+00E9, two bytes are kept and two UTF-8 bytes appended.
                // Taking the rest in one piece also keeps surrogate pairs together. The pointer
                // out may be stale after the resize, hence the return.
                FOut.resize(start + i);
                FOut += text.sliced(i).toUtf8();
                return;
            }
            out[i] = char(c);
        }
    }
    void Line(int indent, std::initializer_list<QStringView> parts)
    {
        FOut.append(indent * 2, ' ');
        for (QStringView part : parts) Put(part);
        FOut += '\n';
    }
    void Line(int indent, const String& text) { Line(indent, {QStringView(text)}); }

    // Asks a class for its property list once per Writer; later objects of the class use the
    // stored list.
    const std::vector<const TPropInfo*>& PropertiesOf(TClass type)
    {
        auto it = FProperties.find(type);
        if (it == FProperties.end()) it = FProperties.emplace(type, type->Properties());
        return *it;
    }

    // Gives for example "inherited Panel1: TPanel [2]". An unnamed component has no "Name: " part,
    // and a negative position means that none is written.
    static String Header(const TComponent* component)
    {
        const TFilerPlace& place = component->FilerPlace;
        String header = place.Kind == TFilerPlace::TKind::fkInherited ? QStringLiteral("inherited ")
                        : place.Kind == TFilerPlace::TKind::fkInline  ? QStringLiteral("inline ")
                                                                       : QStringLiteral("object ");
        if (!component->Name().isEmpty()) header += component->Name() + QStringLiteral(": ");
        header += component->ClassName();
        if (place.Position >= 0) header += QStringLiteral(" [%1]").arg(place.Position);
        return header;
    }

    void WriteObject(const TComponent* component, const TObject* defaults, int indent)
    {
        Line(indent, Header(component));
        WriteProperties(*component, defaults, QString(), indent + 1);
        // Children follow the properties of their parent. A component with no entry in FChildren
        // gets an empty list, which ends the recursion.
        for (const TComponent* child : FChildren.value(component)) WriteObject(child, DefaultsOf(child), indent + 1);
        Line(indent, QStringLiteral("end"));
    }

    // Also serves sub-objects and collection items. The prefix is empty for a component or an item
    // and ends in a dot for a sub-object, so that its values come out as "Sub.Prop = value" in the
    // block of the owner.
    void WriteProperties(const TObject& object, const TObject* defaults, const String& prefix, int indent)
    {
        for (const TPropInfo* prop : PropertiesOf(object.ClassType())) {
            if (prefix.isEmpty() && prop->Name.size() == 4 && SameText(prop->Name, QStringLiteral("Name"))) continue;
            // A class property without a setter is an object that belongs to its owner, so its
            // contents are written. One with a setter is a reference and goes through ValueText,
            // which writes the name of the target.
            if (prop->PropType->Kind == TTypeKind::tkClass && !prop->SetObj) {
                WriteObjectProperty(object, defaults, *prop, prefix + prop->Name, indent);
                continue;
            }
            // Most values are the defaults: told apart without their texts.
            if (defaults && SameValue(object, *defaults, *prop)) continue;
            const std::optional<String> value = ValueText(object, *prop);
            // The second comparison is for kinds SameValue cannot decide. A property without a
            // text leaves no line, even where the default object has a value: a reference that is
            // now null is simply absent.
            if (!value || (defaults && ValueText(*defaults, *prop) == value)) continue;
            Line(indent, {prefix, prop->Name, u" = ", *value});
        }
        WriteDefinedProperties(object, prefix, indent);
    }

    void WriteDefinedProperties(const TObject& object, const String& prefix, int indent)
    {
        auto* persistent = ObjectAs<TPersistent>(const_cast<TObject*>(&object));
        if (!persistent) return;
        TDefinitionCollector collector;
        // Defining only names the data; the object stays as it is.
        persistent->DefineProperties(collector);
        // Defined data is not compared with the defaults; the hasData flag given by the object
        // alone decides whether it is written.
        for (const auto& defined : collector.Defined) {
            if (const auto* binary = std::get_if<TDefinitionCollector::Binary>(&defined))
                WriteBinary(prefix + binary->Name, binary->Data, indent);
            else if (const auto* list = std::get_if<TDefinitionCollector::List>(&defined))
                WriteList(prefix + list->Name, list->Values, indent);
            else if (const auto* integer = std::get_if<TDefinitionCollector::Integer>(&defined))
                Line(indent, prefix + integer->Name + QStringLiteral(" = ") + IntToStr(integer->Value));
        }
    }

    void WriteBinary(const String& name, const QByteArray& data, int indent)
    {
        Line(indent, name + QStringLiteral(" = {"));
        const String hex = QString::fromLatin1(data.toHex().toUpper());
        // Each line holds 64 digits, that is 32 bytes. 40 bytes give 80 digits: a line of 64, then
        // one of 16 with the closing brace. Empty data skips the loop, and the brace gets its own
        // line below.
        for (qsizetype at = 0; at < hex.size(); at += BinaryLineWidth) {
            const bool last = at + BinaryLineWidth >= hex.size();
            Line(indent + 1, hex.mid(at, BinaryLineWidth) + (last ? QStringLiteral("}") : String()));
        }
        if (hex.isEmpty()) Line(indent + 1, QStringLiteral("}"));
    }

    // As the platform writes a list: one value a line, the last closing it;
    // a nested list opens on its own line.
    void WriteList(const String& name, const std::vector<TListValue>& values, int indent)
    {
        Line(indent, name + QStringLiteral(" = ("));
        WriteListItems(values, indent + 1);
    }

    // Calls itself for nested lists, one indent level deeper each time. The caller has already
    // written the opening bracket; this method writes the closing one.
    void WriteListItems(const std::vector<TListValue>& values, int indent)
    {
        for (size_t i = 0; i < values.size(); ++i) {
            const TListValue& v = values[i];
            const String close = i + 1 == values.size() ? QStringLiteral(")") : String();
            if (v.Kind == TListValue::TKind::List && !v.Items.empty()) {
                Line(indent, QStringLiteral("("));
                WriteListItems(v.Items, indent + 1);
                // The nested call has ended its last line with a line break, so the outer bracket
                // goes in just before that byte: "'b')" becomes "'b'))". This relies on Line
                // putting exactly one byte at the end.
                if (!close.isEmpty()) FOut.insert(FOut.size() - 1, close.toUtf8());
            } else {
                Line(indent, ListItemText(v) + close);
            }
        }
        if (values.empty()) Line(indent, QStringLiteral(")"));
    }

    static String ListItemText(const TListValue& v)
    {
        switch (v.Kind) {
        case TListValue::TKind::Text: return QuoteFormString(v.Text);
        case TListValue::TKind::Integer: return IntToStr(v.Integer);
        case TListValue::TKind::Float: return FormFloatText(v.Float);
        case TListValue::TKind::Identifier: return v.Text;
        case TListValue::TKind::Set: return QLatin1Char('[') + v.Names.join(QStringLiteral(", ")) + QLatin1Char(']');
        case TListValue::TKind::Binary:
            return QLatin1Char('{') + QString::fromLatin1(v.Bytes.toHex().toUpper()) + QLatin1Char('}');
        // Only an empty list arrives here, as WriteListItems handles the others itself. It falls
        // out of the switch to "()".
        case TListValue::TKind::List: break;
        }
        return QStringLiteral("()");
    }

    void WriteObjectProperty(const TObject& object, const TObject* defaults, const TPropInfo& prop, const String& name,
                             int indent)
    {
        const TObject* sub = prop.GetObj ? prop.GetObj(object) : nullptr;
        if (!sub) return;
        if (const auto* collection = ObjectAs<TCollection>(sub)) {
            // An empty collection leaves no trace in the text. One with items is written whole,
            // without comparing it to the collection of the default object.
            if (collection->Count() == 0) return;
            // As the platform writes it: values a new item has are left out,
            // and the last item's "end" closes the list.
            const std::unique_ptr<TCollectionItem> defaults = const_cast<TCollection*>(collection)->DefaultItem();
            Line(indent, name + QStringLiteral(" = <"));
            for (int i = 0; i < collection->Count(); ++i) {
                Line(indent + 1, QStringLiteral("item"));
                // Names inside an item start afresh without a prefix, and the item is compared
                // with the new item made above, not with the defaults of the component.
                WriteProperties(*collection->Items(i), defaults.get(), QString(), indent + 2);
                Line(indent + 1, i + 1 == collection->Count() ? QStringLiteral("end>") : QStringLiteral("end"));
            }
            return;
        }
        // The matching sub-object of the default object serves as the comparison, so "Sub.Prop" is
        // left out when both hold the same value. Without one, all values that have a text are
        // written.
        const TObject* subDefaults = defaults && prop.GetObj ? prop.GetObj(*defaults) : nullptr;
        WriteProperties(*sub, subDefaults, name + QLatin1Char('.'), indent);
    }

    // Whether both hold the same value, as far as that is known without
    // writing it out.
    static bool SameValue(const TObject& a, const TObject& b, const TPropInfo& prop)
    {
        switch (prop.PropType->Kind) {
        case TTypeKind::tkInteger:
        case TTypeKind::tkEnumeration:
        case TTypeKind::tkSet: return prop.GetOrd && prop.GetOrd(a) == prop.GetOrd(b);
        case TTypeKind::tkString: return prop.GetStr && prop.GetStr(a) == prop.GetStr(b);
        case TTypeKind::tkClass: return prop.GetObj && prop.GetObj(a) == prop.GetObj(b);
        // Floats are left to their texts, so two values that print alike count as equal and are
        // not written.
        case TTypeKind::tkFloat:
        case TTypeKind::tkMethod: break;
        }
        return false;
    }

    // The value as the reader takes it, or nothing for what is not written.
    static std::optional<String> ValueText(const TObject& object, const TPropInfo& prop)
    {
        const PTypeInfo type = prop.PropType;
        switch (type->Kind) {
        case TTypeKind::tkInteger: {
            if (!prop.GetOrd || !prop.SetOrd) return std::nullopt;
            const int32_t v = prop.GetOrd(object);
            String ident;
            // A value the type has an identifier for is written by that name, any other as a plain
            // number.
            if (type->IntToIdent && type->IntToIdent(v, ident)) return ident;
            return IntToStr(v);
        }
        case TTypeKind::tkEnumeration:
            if (!prop.GetOrd || !prop.SetOrd) return std::nullopt;
            return GetEnumName(type, prop.GetOrd(object));
        case TTypeKind::tkSet:
            if (!prop.GetOrd || !prop.SetOrd) return std::nullopt;
            return SetToString(type, prop.GetOrd(object));
        case TTypeKind::tkString:
            if (!prop.GetStr || !prop.SetStr) return std::nullopt;
            return QuoteFormString(prop.GetStr(object));
        case TTypeKind::tkFloat:
            if (!prop.GetFloat || !prop.SetFloat) return std::nullopt;
            return FormFloatText(prop.GetFloat(object));
        case TTypeKind::tkMethod: {
            // Only components keep handler names, so an event of another object, such as a
            // collection item, is not written.
            const auto* component = dynamic_cast<const TComponent*>(&object);
            const String handler = component ? component->EventHandlerName(prop.Name) : String();
            if (handler.isEmpty()) return std::nullopt;
            return handler;
        }
        case TTypeKind::tkClass: {
            // A reference is stored by name alone, so a null target or one without a name cannot
            // be expressed and is left out.
            const auto* target = dynamic_cast<const TComponent*>(prop.GetObj(object));
            if (!target || target->Name().isEmpty()) return std::nullopt;
            return target->Name();
        }
        }
        return std::nullopt;
    }

    // A new component of the child's class, made once per class: what the
    // child has anyway is left out.
    const TComponent* DefaultsOf(const TComponent* child)
    {
        // The entry is made before the class is looked up, so a class that is not registered is
        // searched for once and stays null. The map owns the default objects, and the pointers
        // returned stay valid until the Writer goes.
        auto [it, created] = FDefaults.try_emplace(child->ClassType());
        if (created) {
            const TRegisteredClass* registered = FindComponentClass(child->ClassName());
            it->second.reset(registered ? registered->Create(nullptr) : nullptr);
        }
        return it->second.get();
    }

    const TComponent* FRoot;
    // Parent to direct children; components without a parent control are under FRoot. Filled in
    // the constructor and only read afterwards.
    QHash<const TComponent*, std::vector<const TComponent*>> FChildren;
    std::map<TClass, TOwned<TComponent>> FDefaults;
    QHash<TClass, std::vector<const TPropInfo*>> FProperties;
    QByteArray FOut;
};

} // namespace

// The result is pure ASCII in both branches. An empty text is not plain and takes the second one.
String QuoteFormString(const String& text)
{
    // Most texts are printable ASCII: quoted as they are, quotes doubled.
    const bool plain = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() >= 32 && c.unicode() < 127;
    });
    if (plain) {
        String out;
        out.reserve(text.size() + 2);
        out += QLatin1Char('\'');
        for (const QChar c : text) {
            out += c;
            // Doubling the quote keeps it from ending the string: it's becomes 'it''s'.
            if (c == QLatin1Char('\'')) out += c;
        }
        return out += QLatin1Char('\'');
    }
    String out;
    bool quoted = false;
    // Works by code point, so a character beyond 16 bits becomes one number: U+1F600 gives
    // #128512, which the tokenizer splits into surrogates again.
    const QList<uint> codes = text.toUcs4();
    for (const uint code : codes) {
        if (code < 32 || code >= 127) {
            // A code stands outside the quotes, so an open piece is closed first. "a", a carriage
            // return and "b" give 'a'#13'b', and the tokenizer joins the pieces.
            if (quoted) out += QLatin1Char('\'');
            quoted = false;
            out += QLatin1Char('#') + QString::number(code);
            continue;
        }
        if (!quoted) out += QLatin1Char('\'');
        quoted = true;
        // The cast loses nothing, as only codes 32 to 126 get here.
        out += code == '\'' ? QStringLiteral("''") : String(QChar(char16_t(code)));
    }
    if (quoted) out += QLatin1Char('\'');
    return out.isEmpty() ? QStringLiteral("''") : out;
}

// 2 gives "2.0", while 2.5 and texts with an exponent stay unchanged, because the tokenizer
// already takes a dot or an E as the mark of a float.
String FormFloatText(long double value)
{
    String text = FloatToStr(value);
    // A float stays a float when read back: "2" would be an integer.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('E'))) text += QStringLiteral(".0");
    return text;
}

QByteArray WriteComponent(const TComponent* root) { return Writer(root).Write(); }

QByteArray WriteComponents(const TComponent* root, const std::vector<const TComponent*>& components)
{
    return Writer(root).Write(components);
}

QByteArray WriteChildBlock(const TComponent* root, const TComponent* child) { return Writer(root, child).WriteBlock(child); }
