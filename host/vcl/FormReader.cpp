/*
 * Builds components from the text of a form layout. A token walker feeds a recursive reader that
 * creates each object, names and parents it, and applies each property as soon as its value is
 * read. Links to other components wait in a list, since their targets may come later in the text.
 * Once the text has ended, Finish sets those links, ends the loading state, calls Loaded and
 * orders the tab chains. A Reader keeps the state of one read, so each entry function makes its
 * own; faults in the text are raised as EReadError with the source and line.
 */
#include "host/vcl/FormReader.h"

#include "host/vcl/ClassRegistry.h"
#include "host/vcl/Collections.h"
#include "host/vcl/Controls.h"
#include "host/vcl/FormTokens.h"
#include "host/vcl/TypInfo.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Bounds the recursion, so that a deeply nested text ends in a read error instead of using up the
// stack. Objects and values share the count: a property's value starts at its object's depth, so
// an object at depth 60 can hold values nested four levels below that one.
constexpr int MaxDepth = 64;

// The name without its number: "WebPlanner" of "WebPlanner12".
String NameBase(const String& name)
{
    // Only digits at the end are cut: "Web12Plan" stays whole. A name of nothing but digits would
    // leave an empty base, hence the fallback.
    qsizetype end = name.size();
    while (end > 0 && name[end - 1].isDigit()) --end;
    return end > 0 ? name.left(end) : QStringLiteral("Component");
}

// Walks the tokens of a text; a token the text could not be split into is
// its error, raised when the walk reaches it.
class Lexer {
public:
    // Over tokens split before (a form class's layout).
    Lexer(TTokens tokens, const String& source) : FTokens(std::move(tokens)), FSource(source) { FailOnError(); }
    // Over a text split as it is read (a file read once).
    Lexer(const QByteArray& text, const String& source)
        : FStream(std::make_unique<TTokenStream>(text)), FStreamed(FStream->Next()), FSource(source)
    {
        FailOnError();
    }
    // A null FStream means the walk goes over a token list split earlier. In both modes the
    // current token is never an Error for a caller to see, because the constructors and Take check
    // it first.
    const Token& Current() const { return FStream ? FStreamed : (*FTokens)[FPos]; }
    // The token taken stays valid until the next Take.
    const Token& Take()
    {
        if (FStream) {
            // The next token is pulled before the current one is handed out, so a fault in the
            // text is raised while taking the token before it. FTaken is overwritten each time,
            // which is why callers that read on copy the token.
            FTaken = std::exchange(FStreamed, FStream->Next());
            FailOnError();
            return FTaken;
        }
        const Token& t = Current();
        // The position stops on the last token, so Take at the end of the list returns that token
        // again instead of running past it.
        if (FPos + 1 < FTokens->size()) ++FPos;
        FailOnError();
        return t;
    }
    [[noreturn]] void Fail(const String& message, int line) const
    {
        throw EReadError(QStringLiteral("%1 line %2: %3").arg(FSource).arg(line).arg(message));
    }
    [[noreturn]] void Fail(const String& message) const { Fail(message, Current().Line); }

private:
    void FailOnError() const
    {
        // An Error token carries its message as its text, and its own line goes into the
        // exception.
        if (Current().Kind == TokenKind::Error) Fail(Current().Text);
    }
    TTokens FTokens;
    size_t FPos = 0;
    // Must stay declared before FStreamed: members are initialised in this order, and FStreamed
    // pulls its first token from the stream.
    std::unique_ptr<TTokenStream> FStream;
    Token FStreamed, FTaken;
    String FSource;
};

// A value as written, before it meets the property it is for.
enum class ValueKind { Integer, Float, Text, Identifier, Set, Collection, Binary, List };

// Kind tells which fields count. Text holds a string, an identifier or the hex digits of a binary,
// Names the members of a set, List the items of a list, and Items one vector of assignments for
// each collection item. Other fields may hold leftovers of the token, such as the opening "[" in
// Text.
struct Value {
    ValueKind Kind = ValueKind::Integer;
    int64_t Number = 0;
    long double Float = 0;
    String Text;
    QStringList Names;
    struct Assignment;
    std::vector<std::vector<Assignment>> Items;
    std::vector<TListValue> List;
    // The line the value starts on, used for errors raised after the walk has moved on.
    int Line = 1;
};

// Hands a value to the defined property of its name, if the object has one.
class TDefinitionReader : public TFiler {
public:
    // Keeps a reference to the value, which must outlive the reader; ApplyDefined uses both within
    // one call.
    TDefinitionReader(const String& name, const Value& value) : FName(name), FValue(value) {}
    bool Found() const { return FFound; }
    bool WrongKind() const { return FWrongKind; }

    void DefineBinaryProperty(const String& name, const std::function<void(const QByteArray&)>& read,
                              const std::function<QByteArray()>&, bool) override
    {
        if (!Matches(name, ValueKind::Binary)) return;
        read(QByteArray::fromHex(FValue.Text.toLatin1()));
    }
    void DefineListProperty(const String& name, const std::function<void(const std::vector<TListValue>&)>& read,
                            const std::function<std::vector<TListValue>()>&, bool) override
    {
        if (!Matches(name, ValueKind::List)) return;
        read(FValue.List);
    }
    void DefineIntegerProperty(const String& name, const std::function<void(int64_t)>& read,
                               const std::function<int64_t()>&, bool) override
    {
        if (!Matches(name, ValueKind::Integer)) return;
        read(FValue.Number);
    }

private:
    bool Matches(const String& name, ValueKind kind)
    {
        // The first definition of the name wins. A match counts as found even when the kind is
        // wrong, so that ApplyDefined can tell a bad value from a property that does not exist.
        if (FFound || !SameText(name, FName)) return false;
        FFound = true;
        FWrongKind = FValue.Kind != kind;
        return !FWrongKind;
    }
    String FName;
    const Value& FValue;
    bool FFound = false;
    bool FWrongKind = false;
};
// Defined after Value because it holds a whole one. Value in turn reaches assignments only through
// vectors, which may name a type that is not complete yet.
struct Value::Assignment {
    String Name;
    Value Val;
};

// A link to a component, kept until the whole text is read. The name is copied, as the value it
// came from is gone by then, and the line lets a late failure still point at the place in the
// text.
struct Fixup {
    TObject* Target;
    const TPropInfo* Prop;
    String Name;
    int Line;
};

class Reader {
public:
    Reader(TTokens tokens, const String& source) : FLex(std::move(tokens), source) {}
    Reader(const QByteArray& text, const String& source) : FLex(text, source) {}

    void ReadInto(TComponent* root)
    {
        FRoot = root;
        const Header header = ReadHeader();
        bool matches = false;
        // The layout may be for the root's own class or any ancestor of it: a layout for TBase can
        // be read into a TDerived, but not the other way round. This is checked before anything on
        // the root is changed.
        for (TClass c = root->ClassType(); c && !matches; c = c->ClassParent())
            matches = SameText(c->ClassName(), header.Class.Text);
        if (!matches)
            FLex.Fail(QStringLiteral("The layout is for %1, not %2").arg(header.Class.Text, root->ClassName()),
                      header.Class.Line);
        Place(root, header);
        ReadBody(root, 1);
        Finish();
    }

    // Blocks of objects as copied from a form, added to the root; names the
    // root has taken are changed to free ones. On an error nothing stays.
    // The links a paste cleared, as "Component.Property (Target)".
    const QStringList& Cleared() const { return FCleared; }

    // Reads object blocks up to the end of the text. FPasting must be set before the first one, as
    // it makes Place rename instead of clash and Finish clear dead links instead of failing.
    std::vector<TComponent*> ReadPasted(TComponent* root)
    {
        FRoot = root;
        FPasting = true;
        try {
            while (FLex.Current().Kind != TokenKind::End) ReadChild(root, 1);
            if (FLoaded.empty()) FLex.Fail(QStringLiteral("The text holds no objects"));
            // The root is left out: it was not read here, so its loading state and Loaded are not
            // touched again.
            Finish(false);
        } catch (...) {
            // A parent is listed before its children, so going backwards frees nested objects
            // before those that hold them.
            for (auto it = FLoaded.rbegin(); it != FLoaded.rend(); ++it) TFree()(*it);
            throw;
        }
        return FLoaded;
    }

    TOwned<TComponent> ReadRoot(TComponent* owner)
    {
        const Header header = ReadHeader();
        TOwned<TComponent> root(Create(header, owner, true));
        // Set before Place, which looks names up in FRoot, and before the body, whose objects are
        // created with FRoot as their owner.
        FRoot = root.get();
        Place(root.get(), header);
        ReadBody(root.get(), 1);
        Finish();
        return root;
    }

private:
    // "object Name: TClass", "inherited Name: TClass [2]", "inline TClass".
    struct Header {
        TFilerPlace Place;
        std::optional<Token> Name;
        Token Class;
    };

    // Reads the keyword, then takes the first identifier for the class. Only a ":" after it shows
    // that it was the name, and the class follows: "object Button1: TButton [2]" gives the name
    // Button1, the class TButton and position 2, while "inline TFrame1" has no name.
    Header ReadHeader()
    {
        Header header;
        const Token& keyword = FLex.Current();
        if (keyword.Kind == TokenKind::Identifier && SameText(keyword.Text, QStringLiteral("inherited")))
            header.Place.Kind = TFilerPlace::TKind::fkInherited;
        else if (keyword.Kind == TokenKind::Identifier && SameText(keyword.Text, QStringLiteral("inline")))
            header.Place.Kind = TFilerPlace::TKind::fkInline;
        else if (keyword.Kind != TokenKind::Identifier || !SameText(keyword.Text, QStringLiteral("object")))
            FLex.Fail(QStringLiteral("Expected 'object' but found '%1'").arg(keyword.Text));
        FLex.Take();
        header.Class = ExpectIdentifier();
        if (IsSymbol(":")) {
            FLex.Take();
            header.Name = header.Class;
            header.Class = ExpectIdentifier();
        }
        if (IsSymbol("[")) {
            FLex.Take();
            const Token position = FLex.Take();
            if (position.Kind != TokenKind::Integer)
                FLex.Fail(QStringLiteral("Expected a child position but found '%1'").arg(position.Text), position.Line);
            // Checked on the 64-bit number before the cast, so an oversized position is an error
            // and does not wrap into another one.
            if (position.Number < 0 || position.Number > std::numeric_limits<int32_t>::max())
                FLex.Fail(QStringLiteral("Child position %1 is out of range").arg(position.Text), position.Line);
            header.Place.Position = int32_t(position.Number);
            Expect("]");
        }
        return header;
    }

    TComponent* Create(const Header& header, TComponent* owner, bool asRoot)
    {
        const TRegisteredClass* registered = FindComponentClass(header.Class.Text);
        if (!registered) FLex.Fail(QStringLiteral("Class %1 not found").arg(header.Class.Text), header.Class.Line);
        // Some classes may only stand at the top of a layout. ReadRoot passes asRoot as true,
        // ReadChild as false.
        if (registered->RootOnly && !asRoot)
            FLex.Fail(QStringLiteral("A form cannot hold a %1").arg(registered->Class->ClassName()), header.Class.Line);
        return registered->Create(owner);
    }

    // Must run before the object's body is read: the properties are to be set in the loading
    // state, and ReadChild looks at FilerPlace to judge the nested objects. Without a name in the
    // header the component keeps the one it has. FRoot must be set.
    void Place(TComponent* component, const Header& header)
    {
        component->SetLoading(true);
        component->FilerPlace = header.Place;
        if (!header.Name) return;
        Token name = *header.Name;
        const bool taken = FRoot->FindComponent(name.Text) || SameText(FRoot->Name(), name.Text);
        // Only a paste looks for another name. With Button1 on the form, a pasted Button1 becomes
        // Button2 if that is free, and the change is kept so that links within the pasted text
        // follow it. In other reads the name goes to SetName as written.
        if (FPasting && taken) {
            const String fresh = FreeComponentName(FRoot, NameBase(name.Text));
            FRenamed.insert(name.Text.toLower(), fresh);
            name.Text = fresh;
        }
        SetName(component, name);
    }

    // What a reference names after the renames of a paste.
    TComponent* FindTarget(const String& name) const
    {
        // The keys of FRenamed are lower case, so a reference finds its rename however it is
        // spelled. A name that was not changed comes back as it is.
        const String renamed = FRenamed.value(name.toLower(), name);
        return SameText(FRoot->Name(), renamed) ? FRoot : FRoot->FindComponent(renamed);
    }

    // withRoot: the root was read too, not only components added to it.
    void Finish(bool withRoot = true)
    {
        if (FLex.Current().Kind != TokenKind::End) FLex.Fail(QStringLiteral("Text after the end of the layout"));
        // Links are set before any Loaded runs, so Loaded finds them in place.
        for (const Fixup& f : FFixups) {
            TComponent* target = FindTarget(f.Name);
            // A pasted link to a component the form lacks is cleared, as the platform clears it.
            if (!target && FPasting) {
                // A link may sit on something that is no component, such as a collection item; it
                // is then listed under its class name.
                const auto* owner = dynamic_cast<const TComponent*>(f.Target);
                FCleared << QStringLiteral("%1.%2 (%3)").arg(owner ? owner->Name() : f.Target->ClassName(), f.Prop->Name,
                                                             f.Name);
                continue;
            }
            if (!target) FLex.Fail(QStringLiteral("Component %1 not found for %2").arg(f.Name, f.Prop->Name), f.Line);
            try {
                f.Prop->SetObj(*f.Target, target);
            } catch (const Exception& e) {
                // The target exists, but the property refused it. The error names the line of the
                // reference, since the walk already stands at the end of the text.
                FLex.Fail(QStringLiteral("Invalid value %1 for %2: %3").arg(f.Name, f.Prop->Name, e.Message()), f.Line);
            }
        }
        // The root first: its font reaches the children before they size to their text.
        if (withRoot) FRoot->SetLoading(false);
        // Loading ends for every object before the first Loaded call, so no Loaded meets an object
        // of this read that is still marked as loading.
        for (TComponent* c : FLoaded) c->SetLoading(false);
        if (withRoot) FRoot->Loaded();
        for (TComponent* c : FLoaded) c->Loaded();
        // Each window read into orders its tab chain once, all of it loaded.
        std::vector<TWinControl*> windows;
        // Climbs from a control to its topmost parent and remembers that one, so ten controls of
        // one window lead to a single UpdateTabOrder. Components that are no windowed controls are
        // skipped.
        const auto orderWindowOf = [&windows](TComponent* c) {
            auto* control = ObjectAs<TWinControl>(c);
            if (!control) return;
            while (control->Parent()) control = control->Parent();
            if (std::find(windows.begin(), windows.end(), control) != windows.end()) return;
            windows.push_back(control);
            control->UpdateTabOrder();
        };
        if (withRoot) orderWindowOf(FRoot);
        for (TComponent* c : FLoaded) orderWindowOf(c);
    }

    // Properties and child objects up to the matching "end".
    void ReadBody(TComponent* component, int depth)
    {
        if (depth > MaxDepth) FLex.Fail(QStringLiteral("Objects nested too deeply"));
        for (;;) {
            const Token& t = FLex.Current();
            // Checked ahead of the identifier test, so that a missing "end" is reported with the
            // name of the object left open.
            if (t.Kind == TokenKind::End)
                FLex.Fail(QStringLiteral("Unterminated object %1").arg(component->Name()));
            if (t.Kind != TokenKind::Identifier)
                FLex.Fail(QStringLiteral("Expected a property name but found '%1'").arg(t.Text));
            if (SameText(t.Text, QStringLiteral("end"))) {
                FLex.Take();
                return;
            }
            // These words and "end" are matched before property names, so none of them can be used
            // as a property's name here.
            if (SameText(t.Text, QStringLiteral("object")) || SameText(t.Text, QStringLiteral("inherited")) ||
                SameText(t.Text, QStringLiteral("inline"))) {
                ReadChild(component, depth + 1);
                continue;
            }
            // A copy, not a reference: reading the value takes more tokens, and in a streamed text
            // each one overwrites the token taken before.
            const Token name = FLex.Take();
            Expect("=");
            Apply(*component, name.Text, ReadValue(depth), name.Line);
        }
    }

    void ReadChild(TComponent* parent, int depth)
    {
        const Header header = ReadHeader();
        const TFilerPlace::TKind parentKind = parent->FilerPlace.Kind;
        // An inherited child needs a parent that is itself inherited or inline. Under a plain
        // "object" there is no ancestor it could come from.
        if (header.Place.Kind == TFilerPlace::TKind::fkInherited && parentKind == TFilerPlace::TKind::fkObject)
            FLex.Fail(QStringLiteral("%1 is inherited, but %2 has no ancestor")
                          .arg(header.Name ? header.Name->Text : header.Class.Text,
                               parent->Name().isEmpty() ? parent->ClassName() : parent->Name()),
                      header.Class.Line);
        // The owner is the root however deep the child is nested; the object around it becomes at
        // most its visual parent.
        TComponent* child = Create(header, FRoot, false);
        // Known from the start, so that a failed paste frees it whatever fails next.
        FLoaded.push_back(child);
        Place(child, header);
        auto* control = ObjectAs<TControl>(child);
        auto* container = ObjectAs<TWinControl>(parent);
        // Parented before the body is read, so properties are applied with the parent already
        // there. If either side is not the right kind of control, the child only has its owner.
        if (control && container) control->SetParent(container);
        const TFieldInfo* field = header.Name ? FRoot->ClassType()->FindField(header.Name->Text) : nullptr;
        if (field) {
            try {
                field->Set(*FRoot, child);
            } catch (const Exception&) {
                FLex.Fail(QStringLiteral("Field %1 is not a %2").arg(header.Name->Text, field->FieldClass->ClassName()),
                          header.Name->Line);
            }
        }
        ReadBody(child, depth);
    }

    void SetName(TComponent* component, const Token& name)
    {
        try {
            // A name the component refuses becomes a read error at the line where the name stands.
            component->SetName(name.Text);
        } catch (const Exception& e) {
            FLex.Fail(e.Message(), name.Line);
        }
    }

    // Reads one value by its first token, without knowing the property it is for; Apply checks
    // later whether the kind fits. Sets, collections and lists go to their own methods, which take
    // everything through the closing symbol.
    Value ReadValue(int depth)
    {
        if (depth > MaxDepth) FLex.Fail(QStringLiteral("Values nested too deeply"));
        const Token t = FLex.Take();
        Value v;
        v.Line = t.Line;
        v.Number = t.Number;
        v.Text = t.Text;
        switch (t.Kind) {
        case TokenKind::Integer: v.Kind = ValueKind::Integer; return v;
        case TokenKind::Float:
            v.Kind = ValueKind::Float;
            v.Float = t.Float;
            return v;
        case TokenKind::Identifier: v.Kind = ValueKind::Identifier; return v;
        case TokenKind::Binary: v.Kind = ValueKind::Binary; return v;
        case TokenKind::String:
            v.Kind = ValueKind::Text;
            // A long string may be written in pieces: 'abc' + 'def' becomes "abcdef". A "+" must
            // be followed by another string.
            while (IsSymbol("+")) {
                FLex.Take();
                if (FLex.Current().Kind != TokenKind::String)
                    FLex.Fail(QStringLiteral("Expected a string after '+'"));
                v.Text += FLex.Take().Text;
            }
            return v;
        case TokenKind::Symbol:
            if (t.Text == QLatin1String("[")) return ReadSet(v);
            if (t.Text == QLatin1String("<")) return ReadCollection(v, depth);
            if (t.Text == QLatin1String("(")) return ReadList(v, depth);
            break;
        case TokenKind::End: FLex.Fail(QStringLiteral("Expected a value but the text ended"), t.Line);
        // The lexer raises an error token's fault before anyone takes it.
        case TokenKind::Error: break;
        }
        FLex.Fail(QStringLiteral("Expected a value but found '%1'").arg(t.Text), t.Line);
    }

    Value ReadSet(Value& v)
    {
        v.Kind = ValueKind::Set;
        // "[]" gives an empty set, and "[akLeft, akTop]" two names in the order written. A text
        // that ends inside the brackets fails in ExpectIdentifier, so the loop needs no check for
        // the end.
        while (!IsSymbol("]")) {
            v.Names << ExpectIdentifier().Text;
            if (IsSymbol(","))
                FLex.Take();
            else if (!IsSymbol("]"))
                FLex.Fail(QStringLiteral("Expected ',' or ']' but found '%1'").arg(FLex.Current().Text));
        }
        FLex.Take();
        return v;
    }

    // ( 'text' 1 2.5 Ident [a] {00} ( nested ) ): any value but a collection.
    Value ReadList(Value& v, int depth)
    {
        v.Kind = ValueKind::List;
        while (!IsSymbol(")")) {
            if (FLex.Current().Kind == TokenKind::End) FLex.Fail(QStringLiteral("Unterminated list"));
            // Items have no separators; each ReadValue stops where its value does. The depth grows
            // with each level, which bounds lists within lists.
            v.List.push_back(ListValueOf(ReadValue(depth + 1)));
        }
        FLex.Take();
        return v;
    }

    TListValue ListValueOf(Value&& v) const
    {
        TListValue item;
        switch (v.Kind) {
        // Sets no kind, so it relies on a fresh TListValue standing for an integer.
        case ValueKind::Integer: item.Integer = v.Number; break;
        case ValueKind::Float:
            item.Kind = TListValue::TKind::Float;
            item.Float = v.Float;
            break;
        case ValueKind::Text: item.Kind = TListValue::TKind::Text; break;
        case ValueKind::Identifier: item.Kind = TListValue::TKind::Identifier; break;
        case ValueKind::Set: item.Kind = TListValue::TKind::Set; break;
        case ValueKind::Binary:
            item.Kind = TListValue::TKind::Binary;
            item.Bytes = QByteArray::fromHex(v.Text.toLatin1());
            break;
        case ValueKind::List: item.Kind = TListValue::TKind::List; break;
        case ValueKind::Collection: FLex.Fail(QStringLiteral("A collection cannot be an item of a list"), v.Line);
        }
        // Only these two kinds pass their text on. A nested set or list still has its opening
        // bracket in Text, and a binary its hex digits, which are already decoded into Bytes.
        if (v.Kind == ValueKind::Text || v.Kind == ValueKind::Identifier) item.Text = std::move(v.Text);
        item.Names = std::move(v.Names);
        item.Items = std::move(v.List);
        return item;
    }

    // Reads "item ... end" blocks up to ">". The assignments are only stored here; ApplyObject
    // carries them out once it has the collection and can add an item for each block.
    Value ReadCollection(Value& v, int depth)
    {
        v.Kind = ValueKind::Collection;
        while (!IsSymbol(">")) {
            ExpectKeyword("item");
            std::vector<Value::Assignment> item;
            for (;;) {
                const Token& t = FLex.Current();
                if (t.Kind == TokenKind::End) FLex.Fail(QStringLiteral("Unterminated collection item"));
                // The closing "end" is looked for before a property name, or it would be read as a
                // name and the "=" after it would be missed.
                if (t.Kind == TokenKind::Identifier && SameText(t.Text, QStringLiteral("end"))) break;
                const Token name = ExpectIdentifier();
                Expect("=");
                item.push_back({name.Text, ReadValue(depth + 1)});
            }
            FLex.Take();
            v.Items.push_back(std::move(item));
        }
        FLex.Take();
        return v;
    }

    // Finds the property along a dotted path, e.g. Font.Name; the last name
    // may be no published property (null then), but one the object defines.
    std::pair<TObject*, const TPropInfo*> Resolve(TObject& object, const String& path, int line)
    {
        TObject* target = &object;
        // Most names have no dots: no need to split them.
        if (!path.isEmpty() && !path.contains(QLatin1Char('.'))) return {target, target->ClassType()->FindProperty(path)};
        const QStringList parts = path.split(QLatin1Char('.'));
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const TPropInfo* prop = parts[i].isEmpty() ? nullptr : target->ClassType()->FindProperty(parts[i]);
            if (!prop && i + 1 == parts.size() && !parts[i].isEmpty()) return {target, nullptr};
            if (!prop) FLex.Fail(QStringLiteral("Property %1 does not exist in %2").arg(parts[i], target->ClassName()), line);
            if (i + 1 == parts.size()) return {target, prop};
            // Only an object that can be read but not assigned may be entered. For Font.Name that
            // is the Font of the object itself; a property with SetObj is a link, and a path
            // through it would change another component.
            TObject* sub = prop->GetObj && !prop->SetObj ? prop->GetObj(*target) : nullptr;
            if (!sub) FLex.Fail(QStringLiteral("Property %1 has no properties of its own").arg(parts[i]), line);
            target = sub;
        }
        FLex.Fail(QStringLiteral("Invalid property name %1").arg(path), line);
    }

    void Apply(TObject& object, const String& path, const Value& v, int line)
    {
        const auto [target, prop] = Resolve(object, path, line);
        // Leaves by throwing, though its type does not show it. The code after each call relies on
        // that: a missing setter is never called.
        const auto invalid = [&]() { FLex.Fail(QStringLiteral("Invalid value for property %1").arg(path), line); };
        if (!prop) return ApplyDefined(*target, path, v, line);
        try {
            switch (prop->PropType->Kind) {
            case TTypeKind::tkInteger: {
                if (!prop->SetOrd) invalid();
                int32_t n = 0;
                // The range is checked before the cast, so 3000000000 is an error instead of a
                // negative number. An identifier is accepted only if the type can turn it into a
                // number.
                if (v.Kind == ValueKind::Integer && v.Number >= std::numeric_limits<int32_t>::min() &&
                    v.Number <= std::numeric_limits<int32_t>::max())
                    n = int32_t(v.Number);
                else if (!(v.Kind == ValueKind::Identifier && prop->PropType->IdentToInt &&
                           prop->PropType->IdentToInt(v.Text, n)))
                    invalid();
                prop->SetOrd(*target, n);
                return;
            }
            case TTypeKind::tkEnumeration: {
                // Anything but an identifier becomes -1 and is refused together with unknown
                // names, so an enumeration cannot be given as a number.
                const int32_t n = v.Kind == ValueKind::Identifier ? GetEnumValue(prop->PropType, v.Text) : -1;
                if (n < 0 || !prop->SetOrd) invalid();
                prop->SetOrd(*target, n);
                return;
            }
            case TTypeKind::tkSet: {
                if (v.Kind != ValueKind::Set || !prop->SetOrd) invalid();
                prop->SetOrd(*target, NamesToSet(prop->PropType, v.Names));
                return;
            }
            case TTypeKind::tkString:
                if (v.Kind != ValueKind::Text || !prop->SetStr) invalid();
                prop->SetStr(*target, v.Text);
                return;
            case TTypeKind::tkFloat:
                if (!prop->SetFloat || (v.Kind != ValueKind::Float && v.Kind != ValueKind::Integer)) invalid();
                // A whole number is fine for a float property: 2 is stored as 2.0. The reverse,
                // 2.5 for an integer property, is refused above.
                prop->SetFloat(*target, v.Kind == ValueKind::Float ? v.Float : static_cast<long double>(v.Number));
                return;
            case TTypeKind::tkMethod: return BindEvent(*target, *prop, v, line);
            case TTypeKind::tkClass: return ApplyObject(*target, *prop, v, path, line);
            }
        } catch (const EReadError&) {
            // Already has its source and line, perhaps those of a property inside a collection
            // item; passing through the handler below would wrap the message a second time.
            throw;
        } catch (const Exception& e) {
            FLex.Fail(QStringLiteral("Invalid value for property %1: %2").arg(path, e.Message()), line);
        }
    }

    // For names that are no published property. The object is asked to define its own properties,
    // and the definition reader hands the value over when the name comes up. Of a dotted path only
    // the last part is used, as Resolve has already walked to the object.
    void ApplyDefined(TObject& target, const String& path, const Value& v, int line)
    {
        const String name = path.section(QLatin1Char('.'), -1);
        auto* persistent = dynamic_cast<TPersistent*>(&target);
        TDefinitionReader definition(name, v);
        try {
            if (persistent) persistent->DefineProperties(definition);
        } catch (const Exception& e) {
            FLex.Fail(QStringLiteral("Invalid value for property %1: %2").arg(path, e.Message()), line);
        }
        // An object that is not persistent defines nothing, so it ends here too, as if the name
        // were unknown.
        if (!definition.Found())
            FLex.Fail(QStringLiteral("Property %1 does not exist in %2").arg(name, target.ClassName()), line);
        if (definition.WrongKind()) FLex.Fail(QStringLiteral("Invalid value for property %1").arg(path), line);
    }

    void BindEvent(TObject& target, const TPropInfo& prop, const Value& v, int line)
    {
        if (v.Kind != ValueKind::Identifier) FLex.Fail(QStringLiteral("Invalid value for event %1").arg(prop.Name), line);
        const TMethodInfo* method = FRoot->ClassType()->FindMethod(v.Text);
        if (!method) FLex.Fail(QStringLiteral("Method %1 not found in %2").arg(v.Text, FRoot->ClassName()), line);
        if (method->EventType != prop.PropType)
            FLex.Fail(QStringLiteral("Method %1 is not a %2").arg(v.Text, prop.PropType->Name), line);
        // Events are bound at once, unlike links: the method belongs to the root's class and is
        // there from the start. It runs on the root, while the field that receives it is the
        // target's.
        method->Bind(*FRoot, prop.EventField(target));
        // Stores the name as the class spells it, not as the text does. Events of objects that are
        // no components are bound without a stored name.
        if (auto* component = dynamic_cast<TComponent*>(&target)) component->SetEventHandlerName(prop.Name, method->Name);
    }

    void ApplyObject(TObject& target, const TPropInfo& prop, const Value& v, const String& path, int line)
    {
        if (prop.SetObj && v.Kind == ValueKind::Identifier) {
            // The target may not be created yet, and in a paste it may still be renamed, so the
            // name is only noted until Finish.
            FFixups.push_back({&target, &prop, v.Text, line});
            return;
        }
        auto* collection = prop.GetObj ? ObjectAs<TCollection>(prop.GetObj(target)) : nullptr;
        if (!collection || v.Kind != ValueKind::Collection)
            FLex.Fail(QStringLiteral("Invalid value for property %1").arg(path), line);
        // The items read replace whatever the collection held, such as items its constructor made.
        // An empty "<>" therefore leaves it empty.
        collection->Clear();
        for (const auto& item : v.Items) {
            TCollectionItem* added = collection->Add();
            // Goes back through Apply, so an item's properties may have dotted paths, links and
            // collections of their own.
            for (const Value::Assignment& a : item) Apply(*added, a.Name, a.Val, a.Val.Line);
        }
    }

    bool IsSymbol(const char* s) const
    {
        return FLex.Current().Kind == TokenKind::Symbol && FLex.Current().Text == QLatin1String(s);
    }
    void Expect(const char* s)
    {
        // Fails before taking the token, so the message and the line are those of the token that
        // did not fit.
        if (!IsSymbol(s)) FLex.Fail(QStringLiteral("Expected '%1' but found '%2'").arg(QLatin1String(s), FLex.Current().Text));
        FLex.Take();
    }
    // Returns a copy, which stays valid while the walk goes on; ReadHeader keeps such tokens in
    // its header.
    Token ExpectIdentifier()
    {
        if (FLex.Current().Kind != TokenKind::Identifier)
            FLex.Fail(QStringLiteral("Expected a name but found '%1'").arg(FLex.Current().Text));
        return FLex.Take();
    }
    void ExpectKeyword(const char* word)
    {
        const Token& t = FLex.Current();
        if (t.Kind != TokenKind::Identifier || !SameText(t.Text, QLatin1String(word)))
            FLex.Fail(QStringLiteral("Expected '%1' but found '%2'").arg(QLatin1String(word), t.Text));
        FLex.Take();
    }

    Lexer FLex;
    TComponent* FRoot = nullptr;
    bool FPasting = false;
    QHash<String, String> FRenamed;
    std::vector<Fixup> FFixups;
    // Every object created below the root, parents before their children. Finish completes them in
    // this order, and a failed paste frees them in reverse.
    std::vector<TComponent*> FLoaded;
    QStringList FCleared;
};

} // namespace

String FreeComponentName(const TComponent* root, const String& base)
{
    // Takes the lowest free number, counting from 1: with Button1 and Button3 in the root, the
    // base "Button" gives Button2. The root's own name counts as taken as well.
    for (int n = 1;; ++n) {
        const String name = base + QString::number(n);
        if (!root->FindComponent(name) && !SameText(root->Name(), name)) return name;
    }
}

std::vector<TComponent*> ReadComponentsInto(TComponent* root, const QByteArray& text, const String& source,
                                           QStringList* clearedLinks)
{
    Reader reader(text, source);
    std::vector<TComponent*> read = reader.ReadPasted(root);
    // Reached only if the paste succeeded; after a failure the caller's list is left as it was.
    if (clearedLinks) *clearedLinks = reader.Cleared();
    return read;
}

void ReadComponent(TComponent* root, const QByteArray& text, const String& source)
{
    Reader(text, source).ReadInto(root);
}

void ReadComponentLayout(TComponent* root, const QByteArray& stored, const std::function<QByteArray()>& text,
                         const String& source)
{
    // Walks a token list from CachedTokens, while the other entry functions split their text as
    // they read it.
    Reader(CachedTokens(stored, text), source).ReadInto(root);
}

TOwned<TComponent> ReadRootComponent(const QByteArray& text, const String& source, TComponent* owner)
{
    return Reader(text, source).ReadRoot(owner);
}
