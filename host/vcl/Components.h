#pragma once
// Persistent objects and components: a component frees the components it owns.

#include "host/vcl/Objects.h"

#include <QByteArray>
#include <QHash>

#include <functional>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

// A value of a list property as the form file holds it: any value of the
// format but a collection, nested lists too.
struct TListValue {
    enum class TKind { Text, Integer, Float, Identifier, Set, Binary, List };
    TKind Kind = TKind::Integer;
    String Text;       // a text or an identifier
    int64_t Integer = 0;
    long double Float = 0;
    QStringList Names; // a set's members
    QByteArray Bytes;  // binary data
    std::vector<TListValue> Items;

    static TListValue OfText(String text)
    {
        TListValue v;
        v.Kind = TKind::Text;
        v.Text = std::move(text);
        return v;
    }
    static TListValue OfInteger(int64_t number)
    {
        TListValue v;
        v.Integer = number;
        return v;
    }
};

// What reads or writes a form: a class names to it the data it stores with
// the form beyond its published properties, each under a property name, and
// says whether there is any to write.
class TFiler {
public:
    virtual ~TFiler() = default;
    // Bytes, written as a block of hexadecimal digits.
    virtual void DefineBinaryProperty(const String& name, const std::function<void(const QByteArray&)>& read,
                                      const std::function<QByteArray()>& write, bool hasData) = 0;
    // An integer, written as a number.
    virtual void DefineIntegerProperty(const String& name, const std::function<void(int64_t)>& read,
                                       const std::function<int64_t()>& write, bool hasData) = 0;
    // A list of values, written as ( ... ).
    virtual void DefineListProperty(const String& name, const std::function<void(const std::vector<TListValue>&)>& read,
                                    const std::function<std::vector<TListValue>()>& write, bool hasData) = 0;
};

class TPersistent : public TObject {
    ZYRPLAN_DECLARE_CLASS(TPersistent)

public:
    // Copies the source's contents; a null source is handed to AssignTo of
    // nobody, so classes that accept "no source" override Assign.
    virtual void Assign(const TPersistent* source);
    // Names to the filer what the object stores beyond its published properties.
    virtual void DefineProperties(TFiler&) {}

protected:
    virtual void AssignTo(TPersistent* dest) const;
};

// A list of texts as a property holds it (a memo's Lines); stored as its
// "Strings" list.
class TStrings : public TPersistent {
    ZYRPLAN_DECLARE_CLASS(TStrings)

public:
    QStringList Lines;
    void Assign(const TPersistent* source) override;
    void DefineProperties(TFiler& filer) override;
};

enum class TOperation { opInsert, opRemove };

// How a form file brought a component in: its keyword ("object", or
// "inherited" and "inline" for parts of an ancestor or a frame) and the child
// position it gave in brackets, kept so that it is written back the same way.
struct TFilerPlace {
    enum class TKind { fkObject, fkInherited, fkInline };
    TKind Kind = TKind::fkObject;
    int32_t Position = -1;
};

// Raises EComponentError unless the text is a name the form file can hold:
// letters, digits and underscores, not starting with a digit.
void CheckComponentName(const String& name);

// A component name as the name index holds it: equal whatever the case, and
// looked up without making a lower-case copy.
struct TNameKey {
    String Name;
    friend bool operator==(const TNameKey& a, const TNameKey& b)
    {
        return a.Name.compare(b.Name, Qt::CaseInsensitive) == 0;
    }
};
size_t qHash(const TNameKey& key, size_t seed = 0) noexcept;

class TComponent : public TPersistent {
    ZYRPLAN_DECLARE_CLASS(TComponent)

public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;

    // Links this component and `other` so that whichever goes first tells the
    // other through Notification(..., opRemove): references between
    // components never dangle.
    void FreeNotification(TComponent* other);
    void RemoveFreeNotification(TComponent* other);

    TComponent* Owner() const { return FOwner; }
    const String& Name() const { return FName; }
    // A valid name, unique among the owner's components and other than the
    // owner's own; raises EComponentError otherwise and keeps the old name.
    void SetName(const String& name);

    int ComponentCount() const { return int(FComponents.size()); }
    TComponent* Components(int index) const { return FComponents.at(size_t(index)); }
    // By name regardless of case, through an index the names keep.
    TComponent* FindComponent(const String& name) const;
    // The component's place among its owner's components: the order the form
    // file holds them in and the designer draws them in.
    int ComponentIndex() const;
    void SetComponentIndex(int index);

    TFilerPlace FilerPlace;
    // Where the form designer shows a component that is no control, as an
    // icon; (-1, -1) until placed. Stored as Left and Top by classes that
    // publish no position of their own, as the platform stores it.
    int32_t DesignLeft = -1;
    int32_t DesignTop = -1;
    void DefineProperties(TFiler& filer) override;

    // Runs just before the component is freed, while every part of it is
    // still alive; TFree and an owner freeing its components call it.
    virtual void BeforeDestruction() {}
    // The form reader has set every property read for this component.
    virtual void Loaded() {}
    // While the form reader sets its properties: what depends on several of
    // them waits for Loaded.
    bool Loading() const { return FLoading; }
    void SetLoading(bool loading) { FLoading = loading; }

    // The name of the published method bound to an event by the form reader,
    // kept so that the form writer can write it back.
    String EventHandlerName(const String& event) const;
    void SetEventHandlerName(const String& event, const String& handler);

protected:
    virtual void Notification(TComponent* component, TOperation operation);

    // A reference to another component, kept free-notified; a class's
    // Notification forgets it when that component goes away.
    template <class T> void SetReference(T*& field, T* value)
    {
        if (value == field) return;
        RemoveFreeNotification(field);
        field = value;
        FreeNotification(field);
    }
    template <class T> static void ForgetReference(T*& field, const TComponent* gone, TOperation operation)
    {
        if (operation == TOperation::opRemove && static_cast<const TComponent*>(field) == gone) field = nullptr;
    }

private:
    TComponent* FOwner;
    String FName;
    std::vector<TComponent*> FComponents;
    // The owned components by name, whatever the case.
    QHash<TNameKey, TComponent*> FNames;
    bool FLoading = false;
    std::vector<TComponent*> FFreeNotifies;
    std::vector<std::pair<String, String>> FEventHandlers;
};

// Frees a component the way the platform does: BeforeDestruction, then delete.
struct TFree {
    void operator()(TComponent* component) const
    {
        if (!component) return;
        component->BeforeDestruction();
        delete component;
    }
};
template <class T> using TOwned = std::unique_ptr<T, TFree>;
