/*
 * Pins down the object model that streaming and the designer's forms rest on: class references
 * with their ancestry, published properties, fields and methods, and components with their owners
 * and names. Some tests use ready-made colour components, others build TMetaClass objects by hand
 * to control exactly what each class publishes. Look-ups ignore case throughout, and several tests
 * change a class or a name after a search to show that later searches follow the change.
 */
#include "tests/support/TestComponents.h"

#include <gtest/gtest.h>

namespace {

// Counts destructions in a variable of the test. It holds a reference, so that variable has to
// outlive every probe.
class TProbe : public TComponent {
public:
    TProbe(TComponent* owner, int& destroyed) : TComponent(owner), FDestroyed(destroyed) {}
    ~TProbe() override { ++FDestroyed; }

private:
    int& FDestroyed;
};

TEST(ClassReferences, InheritsFromFollowsTheAncestry)
{
    TClass child = TTestColorComponentChild::StaticClass();
    EXPECT_TRUE(child->InheritsFrom(TTestColorComponent::StaticClass()));
    EXPECT_TRUE(child->InheritsFrom(TComponent::StaticClass()));
    EXPECT_TRUE(child->InheritsFrom(TObject::StaticClass()));
    EXPECT_FALSE(TTestColorComponent::StaticClass()->InheritsFrom(child));
    EXPECT_EQ(child->ClassName(), "TTestColorComponentChild");
    EXPECT_EQ(TObject::StaticClass()->Depth(), 0);
    // Depth counts the steps down from TObject, which itself has 0.
    EXPECT_EQ(child->Depth(), 4);
}

TEST(ClassReferences, CheckedCastRaisesForAnotherClass)
{
    TTestColorComponent c(nullptr);
    EXPECT_EQ(CheckedCast<TComponent>(&c), &c);
    EXPECT_THROW(CheckedCast<TTestColorComponentChild>(&c), EInvalidCast);
    // A null pointer raises as well, so a caller never gets null back from a checked cast.
    EXPECT_THROW(CheckedCast<TComponent>(nullptr), EInvalidCast);
}

TEST(PublishedProperties, AreListedAncestorsFirstAndReadAndWritten)
{
    TTestColorComponentChild c(nullptr);
    std::vector<String> names;
    for (const TPropInfo* p : c.ClassType()->Properties()) names.push_back(p->Name);
    EXPECT_EQ(names, (std::vector<String>{"Name", "Color", "FontColor", "HostColor", "Count", "Caption"}));

    const TPropInfo* color = c.ClassType()->FindProperty("color");
    ASSERT_NE(color, nullptr);
    // Types are told apart by the identity of their type information. Both colour types hold an
    // integer, yet the property must report the TIWColor one.
    EXPECT_EQ(color->PropType, TypeInfoTIWColor());
    EXPECT_NE(color->PropType, TypeInfoTColor());
    color->SetOrd(c, 0x123456);
    EXPECT_EQ(c.Color, 0x123456);
    EXPECT_EQ(color->GetOrd(c), 0x123456);

    const TPropInfo* caption = c.ClassType()->FindProperty("Caption");
    caption->SetStr(c, "hello");
    EXPECT_EQ(c.Caption, "hello");
    EXPECT_EQ(c.ClassType()->FindProperty("Missing"), nullptr);
}

// A property made for a class of the test's own, by name and type.
TPropInfo Property(const char* name, PTypeInfo type, bool settable = false)
{
    TPropInfo p;
    p.Name = QString::fromLatin1(name);
    p.PropType = type;
    // Object properties need a getter, and one returning null is enough because these tests never
    // read a value. The optional setter marks a property that refers to an object instead of
    // owning it.
    if (type->Kind == TTypeKind::tkClass) {
        p.GetObj = [](const TObject&) -> TObject* { return nullptr; };
        if (settable) p.SetObj = [](TObject&, TObject*) {};
    }
    return p;
}

// Names are found regardless of case, a class's own entries hide its
// ancestors', the first of a name in a class the later ones, and what is
// published after a look-up is found by the next.
TEST(PublishedProperties, AreFoundByNameAsTheClassesDeclareThem)
{
    const PTypeInfo integer = TypeInfoInteger(), object = TObject::StaticClass()->TypeInfo();
    TMetaClass base("TBase", TObject::StaticClass(), [](TMetaClass& m) {
        m.Publish(Property("Count", TypeInfoInteger()));
        m.Publish(Property("Header", TObject::StaticClass()->TypeInfo()));
    });
    TMetaClass derived("TDerived", &base, [](TMetaClass& m) {
        m.Publish(Property("COUNT", TObject::StaticClass()->TypeInfo()));
        m.Publish(Property("Tag", TypeInfoInteger()));
        m.Publish(Property("tag", TObject::StaticClass()->TypeInfo()));
        m.Publish(Property("Link", TObject::StaticClass()->TypeInfo(), true));
    });
    // The derived COUNT hides the base's Count even though the type differs, while a search that
    // starts at the base still finds the integer.
    EXPECT_EQ(derived.FindProperty("count")->PropType, object);
    EXPECT_EQ(base.FindProperty("count")->PropType, integer);
    EXPECT_EQ(derived.FindProperty("TAG")->PropType, integer);
    EXPECT_EQ(derived.FindProperty("Late"), nullptr);
    // The search for Late has just failed in the derived class. Publishing it in the base must
    // make that earlier miss invalid, or the next look-up would still find nothing.
    base.Publish(Property("Late", TypeInfoInteger()));
    ASSERT_NE(derived.FindProperty("late"), nullptr);
    // Hidden entries stay in the list: Count, Header and Late from the base, and COUNT, Tag, tag
    // and Link from the derived class, make 7.
    EXPECT_EQ(derived.Properties().size(), 7u);

    std::vector<String> owned;
    for (const TPropInfo* p : derived.OwnedObjectProperties()) owned.push_back(p->Name);
    // Object properties without a setter are listed, ancestors first. Link has a setter and is
    // left out, while tag is included although a look-up by that name finds Tag.
    EXPECT_EQ(owned, (std::vector<String>{"Header", "COUNT", "tag"}));
}

TEST(Components, OwnerFreesWhatItOwnsAndChildrenDetach)
{
    int destroyed = 0;
    auto owner = std::make_unique<TComponent>(nullptr);
    new TProbe(owner.get(), destroyed);
    auto* second = new TProbe(owner.get(), destroyed);
    ASSERT_EQ(owner->ComponentCount(), 2);
    // Deleting a component directly has to take it off its owner's list. Otherwise the owner would
    // free it a second time, and the final count would not be 2.
    delete second;
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(owner->ComponentCount(), 1);
    owner.reset();
    EXPECT_EQ(destroyed, 2);
}

TEST(Components, NamesAreUniqueAmongSiblings)
{
    TComponent owner(nullptr);
    auto* a = new TComponent(&owner);
    auto* b = new TComponent(&owner);
    a->SetName("Planner1");
    EXPECT_THROW(b->SetName("PLANNER1"), EComponentError);
    // The refused name leaves the component as it was, here still without a name.
    EXPECT_EQ(b->Name(), "");
    EXPECT_EQ(owner.FindComponent("planner1"), a);
}

TEST(Components, OnlyNamesAFormFileCanHoldAreTaken)
{
    TComponent owner(nullptr);
    // The owner's name is set so that the last refused case, form1, clashes with it: a component
    // may not share its owner's name in any case.
    owner.SetName("Form1");
    auto* c = new TComponent(&owner);
    c->SetName("Planner1");
    const struct {
        const char* Name;
        const char* Message;
    } refused[] = {
        {"", "'' is not a valid component name"},
        {"My Planner", "'My Planner' is not a valid component name"},
        {"1 2", "'1 2' is not a valid component name"},
        {"2Planner", "'2Planner' is not a valid component name"},
        {"Plan.ner", "'Plan.ner' is not a valid component name"},
        {"Pl\u00E4ner", "'Pl\u00E4ner' is not a valid component name"},
        {"form1", "A component named form1 already exists"},
    };
    for (const auto& r : refused) {
        try {
            c->SetName(QString::fromUtf8(r.Name));
            ADD_FAILURE() << "took " << r.Name;
        } catch (const EComponentError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(r.Message));
        }
        EXPECT_EQ(c->Name(), "Planner1");
    }
    // The last name stays on the component, and the check after this loop relies on it when the
    // owner is refused planner1.
    for (const char* valid : {"_", "Planner_2", "x9", "PLANNER1"}) {
        c->SetName(valid);
        EXPECT_EQ(owner.FindComponent(QString(valid).toLower()), c) << valid;
    }
    // The owner may not take the name of what it owns either.
    EXPECT_THROW(owner.SetName("planner1"), EComponentError);
}

TEST(Components, TheNameIndexFollowsRenamesAndFreedComponents)
{
    TComponent owner(nullptr);
    auto* a = new TComponent(&owner);
    a->SetName("Alpha");
    // A rename has to drop the old name from the index as well as add the new one. Alpha is then
    // free for another component.
    a->SetName("Beta");
    EXPECT_EQ(owner.FindComponent("alpha"), nullptr);
    EXPECT_EQ(owner.FindComponent("BETA"), a);
    auto* b = new TComponent(&owner);
    b->SetName("Alpha");
    TFree()(a);
    EXPECT_EQ(owner.FindComponent("beta"), nullptr);
    EXPECT_EQ(owner.FindComponent("alpha"), b);
    // Beta belonged to the freed component. Taking it again shows that the index kept no entry for
    // it.
    auto* c = new TComponent(&owner);
    c->SetName("Beta");
    EXPECT_EQ(owner.FindComponent("Beta"), c);
}

} // namespace

namespace {

// A form class finds its fields and methods by name, whatever the case: its
// own hide its ancestors', the first of a name the later ones, and one
// published after a search is found too.
TEST(MetaClassLookup, FieldsAndMethodsByNameAsDeclared)
{
    TMetaClass base("TBase", TObject::StaticClass());
    TMetaClass derived("TDerived", &base);
    // Builds a field entry from a name and a class. The classes differ between entries, so
    // FieldClass reveals which entry a search returned.
    const auto field = [](const char* name, TClass cls) { return TFieldInfo{QString::fromLatin1(name), cls, {}}; };
    base.Publish(field("Edit1", TObject::StaticClass()));
    base.Publish(field("Label1", TObject::StaticClass()));
    derived.Publish(field("EDIT1", &derived));
    derived.Publish(field("edit1", &base));
    derived.Publish(TMethodInfo{QStringLiteral("Edit1Change"), nullptr, {}});

    EXPECT_EQ(derived.FindField("edit1")->FieldClass, &derived);
    EXPECT_EQ(derived.FindField("LABEL1")->FieldClass, TObject::StaticClass());
    EXPECT_EQ(base.FindField("edit1")->FieldClass, TObject::StaticClass());
    EXPECT_EQ(derived.FindField("Edit2"), nullptr);
    EXPECT_EQ(derived.FindMethod("edit1change")->Name, "Edit1Change");
    // Fields and methods are searched separately: Edit1 exists as a field but not as a method.
    EXPECT_EQ(derived.FindMethod("Edit1"), nullptr);
    // Edit2 was searched for and missed above, so this also shows that a failed search in the
    // derived class does not outlast a later publication in its base.
    base.Publish(field("Edit2", &base));
    ASSERT_NE(derived.FindField("edit2"), nullptr);
    EXPECT_EQ(derived.FindField("edit2")->FieldClass, &base);
}

} // namespace
