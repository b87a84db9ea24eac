/*
 * Checks what the package registers and how long the shared colour list lives. The first test runs
 * Register inside a registration scope, then picks from the registry only the entries that carry
 * the scope's module name, so entries of other modules do not disturb it. The second nests
 * Initialization and Finalization calls and watches the SharedCustomColors pointer. Both work on
 * state shared by the whole process.
 */
#include "package/IWWebPlannerDEReg.h"

#include "colour/IWZYRPLANDsnColor.h"
#include "host/design/EditorRegistry.h"

#include <gtest/gtest.h>

namespace {

// One expected entry. An empty PropertyType stands for a registration whose type pointer is null,
// as for the component editor.
struct Registered {
    bool IsComponentEditor;
    const char* PropertyType;
    const char* ComponentClass;
    const char* PropertyName;
    const char* EditorClass;
};

TEST(Register, MakesTheFifteenRegistrationsInOrder)
{
    const Registered expected[] = {
        {false, "string", "TKOBDBItemSource", "StartTimeField", "TPlannerFieldNameProperty"},
        {false, "string", "TKOBDBItemSource", "EndTimeField", "TPlannerFieldNameProperty"},
        {false, "string", "TKOBDBItemSource", "KeyField", "TPlannerFieldNameProperty"},
        {false, "string", "TKOBDBItemSource", "NotesField", "TPlannerFieldNameProperty"},
        {false, "string", "TKOBDBItemSource", "SubjectField", "TPlannerFieldNameProperty"},
        {false, "string", "TKOBDBItemSource", "ResourceField", "TPlannerFieldNameProperty"},
        {false, "TIPicture", "TKOBCustomWebPlanner", "Background", "TKOBPlanImageProperty"},
        {true, "", "TKOBWebPlanner", "", "TIWWebPlannerEditor"},
        {false, "TIWColor", "TPopupEdit", "", "TIWZYRPLANColorEditor"},
        {false, "TIWColor", "TBands", "", "TIWZYRPLANColorEditor"},
        {false, "TIWColor", "TPositionProp", "", "TIWZYRPLANColorEditor"},
        {false, "TIWColor", "TPlannerSideBar", "", "TIWZYRPLANColorEditor"},
        {false, "TIWColor", "TPlannerDisplay", "", "TIWZYRPLANColorEditor"},
        {false, "TIWColor", "TPlannerHeader", "", "TIWZYRPLANColorEditor"},
        {false, "TIWColor", "TPlannerItem", "", "TIWZYRPLANColorEditor"},
    };
    {
        // The inner block ends the scope before the registry is read, so the module name covers
        // only what Register does.
        const TRegistrationScope scope("RegisterTest");
        IWWebPlannerDEReg::Register();
    }
    std::vector<TEditorRegistration> made;
    for (const TEditorRegistration& r : EditorRegistrations())
        if (r.Module == "RegisterTest") made.push_back(r);
    // Removal comes before the checks, because a failing ASSERT_EQ returns at once and would leave
    // these entries for later tests. The vector holds copies of them.
    UnregisterModuleEditors("RegisterTest");

    // Fatal on a mismatch, since the loop indexes expected by the size of made.
    ASSERT_EQ(made.size(), std::size(expected));
    for (size_t i = 0; i < made.size(); ++i) {
        const Registered& e = expected[i];
        const TEditorRegistration& r = made[i];
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(r.IsComponentEditor, e.IsComponentEditor);
        EXPECT_EQ(r.PropertyType ? r.PropertyType->Name : String(), e.PropertyType);
        EXPECT_EQ(r.ComponentClass->ClassName(), e.ComponentClass);
        EXPECT_EQ(r.PropertyName, e.PropertyName);
        EXPECT_EQ(r.EditorClass->ClassName(), e.EditorClass);
    }
}

TEST(SharedCustomColors, IsCreatedOnceAndFreedByTheBalancingFinalisation)
{
    ASSERT_EQ(IWZYRPLANDsnColor::SharedCustomColors, nullptr);
    IWZYRPLANDsnColor::Initialization();
    TStringList* list = IWZYRPLANDsnColor::SharedCustomColors;
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Count(), 0);
    // The entry marks this list: a count still at 1 after the second initialisation shows that it
    // was not emptied.
    list->Add("$00FF8040");
    IWZYRPLANDsnColor::Initialization();
    EXPECT_EQ(IWZYRPLANDsnColor::SharedCustomColors, list);
    EXPECT_EQ(list->Count(), 1);
    // Two initialisations are open here, so this call leaves one and the list stays; the next call
    // closes the last and frees it.
    IWZYRPLANDsnColor::Finalization();
    EXPECT_EQ(IWZYRPLANDsnColor::SharedCustomColors, list);
    IWZYRPLANDsnColor::Finalization();
    EXPECT_EQ(IWZYRPLANDsnColor::SharedCustomColors, nullptr);
    // An unbalanced finalisation is harmless.
    IWZYRPLANDsnColor::Finalization();
    IWZYRPLANDsnColor::Initialization();
    EXPECT_EQ(IWZYRPLANDsnColor::SharedCustomColors->Count(), 0);
    IWZYRPLANDsnColor::Finalization();
}

} // namespace
