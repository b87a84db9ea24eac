#include "host/vcl/FormWriter.h"

#include "host/vcl/ClassRegistry.h"
#include "host/vcl/Collections.h"
#include "host/vcl/Controls.h"
#include "host/vcl/TypInfo.h"

#include <optional>

namespace {

class Writer {
public:
    explicit Writer(const TComponent* root) : FRoot(root) {}

    QByteArray Write()
    {
        WriteObject(FRoot, nullptr, 0);
        return FOut.toUtf8();
    }

private:
    void Line(int indent, const String& text) { FOut += String(indent * 2, QLatin1Char(' ')) + text + '\n'; }

    void WriteObject(const TComponent* component, const TObject* defaults, int indent)
    {
        Line(indent, QStringLiteral("object %1: %2").arg(component->Name(), component->ClassName()));
        WriteProperties(*component, defaults, QString(), indent + 1);
        for (const TComponent* child : ChildrenOf(component)) {
            const TRegisteredClass* registered = FindComponentClass(child->ClassName());
            const TOwned<TComponent> fresh(registered ? registered->Create(nullptr) : nullptr);
            WriteObject(child, fresh.get(), indent + 1);
        }
        Line(indent, QStringLiteral("end"));
    }

    // The root's components whose block is inside this one's: controls go
    // inside their parent, everything else inside the root.
    std::vector<const TComponent*> ChildrenOf(const TComponent* component) const
    {
        std::vector<const TComponent*> children;
        for (int i = 0; i < FRoot->ComponentCount(); ++i) {
            const TComponent* c = FRoot->Components(i);
            const auto* control = dynamic_cast<const TControl*>(c);
            const TComponent* container = control && control->Parent() ? control->Parent() : FRoot;
            if (container == component) children.push_back(c);
        }
        return children;
    }

    void WriteProperties(const TObject& object, const TObject* defaults, const String& prefix, int indent)
    {
        for (const TPropInfo* prop : object.ClassType()->Properties()) {
            if (prefix.isEmpty() && SameText(prop->Name, QStringLiteral("Name"))) continue;
            const String name = prefix + prop->Name;
            if (prop->PropType->Kind == TTypeKind::tkClass && !prop->SetObj) {
                WriteObjectProperty(object, defaults, *prop, name, indent);
                continue;
            }
            const std::optional<String> value = ValueText(object, *prop);
            if (!value || (defaults && ValueText(*defaults, *prop) == value)) continue;
            Line(indent, name + QStringLiteral(" = ") + *value);
        }
    }

    void WriteObjectProperty(const TObject& object, const TObject* defaults, const TPropInfo& prop, const String& name,
                             int indent)
    {
        const TObject* sub = prop.GetObj ? prop.GetObj(object) : nullptr;
        if (!sub) return;
        if (const auto* collection = dynamic_cast<const TCollection*>(sub)) {
            if (collection->Count() == 0) return;
            Line(indent, name + QStringLiteral(" = <"));
            for (int i = 0; i < collection->Count(); ++i) {
                Line(indent + 1, QStringLiteral("item"));
                WriteProperties(*collection->Items(i), nullptr, QString(), indent + 2);
                Line(indent + 1, QStringLiteral("end"));
            }
            Line(indent, QStringLiteral(">"));
            return;
        }
        const TObject* subDefaults = defaults && prop.GetObj ? prop.GetObj(*defaults) : nullptr;
        WriteProperties(*sub, subDefaults, name + QLatin1Char('.'), indent);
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
        case TTypeKind::tkMethod: {
            const auto* component = dynamic_cast<const TComponent*>(&object);
            const String handler = component ? component->EventHandlerName(prop.Name) : String();
            if (handler.isEmpty()) return std::nullopt;
            return handler;
        }
        case TTypeKind::tkClass: {
            const auto* target = dynamic_cast<const TComponent*>(prop.GetObj(object));
            if (!target || target->Name().isEmpty()) return std::nullopt;
            return target->Name();
        }
        }
        return std::nullopt;
    }

    const TComponent* FRoot;
    String FOut;
};

} // namespace

String QuoteFormString(const String& text)
{
    String out;
    bool quoted = false;
    for (const QChar c : text) {
        if (c.unicode() < 32 || c.unicode() == 127) {
            if (quoted) out += QLatin1Char('\'');
            quoted = false;
            out += QLatin1Char('#') + QString::number(c.unicode());
            continue;
        }
        if (!quoted) out += QLatin1Char('\'');
        quoted = true;
        out += c == QLatin1Char('\'') ? QStringLiteral("''") : String(c);
    }
    if (quoted) out += QLatin1Char('\'');
    return out.isEmpty() ? QStringLiteral("''") : out;
}

QByteArray WriteComponent(const TComponent* root) { return Writer(root).Write(); }
