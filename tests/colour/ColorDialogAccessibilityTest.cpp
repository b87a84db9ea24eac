// What a screen reader finds in the colour dialog: every control's role,
// name, value and label, the grids' cells named by the colours they show,
// events on keyboard moves; and the Tab cycle a keyboard user walks.

#include "tests/colour/ColorDialogFixture.h"

#include "host/iwcolor/IWColor.h"
#include "host/vcl/Accessibility.h"
#include "host/vcl/Graphics.h"

#include <QAccessible>
#include <QApplication>

namespace {

// Qt builds the interface for the control's widget and keeps it in its own cache, so callers must
// not delete the pointer. It can be null when no interface is known for the widget.
QAccessibleInterface* Accessible(const TControl* control)
{
    return QAccessible::queryAccessibleInterface(control->Handle());
}

// Only the first label is read. A control without one gives a null string, which compares equal to
// an empty expected name, so a missing label and an unnamed one look alike here.
String LabelNameOf(QAccessibleInterface* iface)
{
    const auto labels = iface->relations(QAccessible::Label);
    return labels.isEmpty() ? String() : labels.front().first->text(QAccessible::Name);
}

// The children of an interface with the role, in order.
std::vector<QAccessibleInterface*> ChildrenOfRole(QAccessibleInterface* parent, QAccessible::Role role)
{
    std::vector<QAccessibleInterface*> found;
    for (int i = 0; i < parent->childCount(); ++i)
        if (QAccessibleInterface* child = parent->child(i); child && child->role() == role) found.push_back(child);
    return found;
}

struct Expected {
    const char* Control;
    QAccessible::Role Role;
    const char* Name;
    const char* Value;
    // The caption of the label that names it, or null for none.
    const char* Label;
};

TEST_F(ColorDialog, EveryControlHasTheRoleNameValueAndLabelItWouldHaveOnThePlatform)
{
    Open();
    // Selecting by name changes the identifier and its preview but leaves the channels at the
    // starting grey: brightness 150 of 200 is 0.75, and 0.75 * 255 + 0.5 = 191.75 is cut to 191,
    // the value of the red, green and blue edits.
    Form->SetSelectedIdentifier("clWebRed");
    const Expected controls[] = {
        {"EditHue", QAccessible::EditableText, "Hue:", "0", "Hue:"},
        {"EditSat", QAccessible::EditableText, "Sat:", "0", "Sat:"},
        {"EditBright", QAccessible::EditableText, "Lum:", "150", "Lum:"},
        {"editRed", QAccessible::EditableText, "Red:", "191", "Red:"},
        {"editGreen", QAccessible::EditableText, "Green:", "191", "Green:"},
        {"editBlue", QAccessible::EditableText, "Blue:", "191", "Blue:"},
        {"TrackBright", QAccessible::Slider, "Brightness", "150", nullptr},
        {"WebColorsGrid", QAccessible::Table, "Web colors", "", nullptr},
        {"SysColorsGrid", QAccessible::Table, "System colors", "", nullptr},
        {"GridCustomColors", QAccessible::Table, "Custom colors", "", nullptr},
        {"PaintBoxColor", QAccessible::Graphic, "Hue and saturation", "", nullptr},
        {"PaintBoxPickedColor", QAccessible::Graphic, "Picked Color:", "", "Picked Color:"},
        {"PaintBoxSelection", QAccessible::Graphic, "Selection:", "", "Selection:"},
        {"ButtonAdd", QAccessible::Button, "Add", "", nullptr},
        {"Button1", QAccessible::Button, "OK", "", nullptr},
        {"Button2", QAccessible::Button, "Cancel", "", nullptr},
        {"PageControl1", QAccessible::PageTabList, "", "", nullptr},
    };
    for (const Expected& e : controls) {
        SCOPED_TRACE(e.Control);
        auto* control = CheckedCast<TControl>(Form->FindComponent(e.Control));
        QAccessibleInterface* iface = Accessible(control);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), e.Role);
        EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), e.Name);
        EXPECT_EQ(iface->text(QAccessible::Value).toStdString(), e.Value);
        // A null Label becomes an empty string, so the same comparison also fails when a control
        // has a named label where none is expected.
        EXPECT_EQ(LabelNameOf(iface).toStdString(), e.Label ? e.Label : "");
        if (e.Label) {
            // And the label names it back, as static text.
            const QAccessibleInterface* label = iface->relations(QAccessible::Label).front().first;
            EXPECT_EQ(label->role(), QAccessible::StaticText);
            const auto labelled = label->relations(QAccessible::Labelled);
            // Must stop here on an empty list, as front() below would be undefined. Exactly one
            // also means that no label is shared between controls.
            ASSERT_EQ(labelled.size(), 1);
            EXPECT_EQ(labelled.front().first, iface);
        }
    }
    // The pictures describe what they show.
    EXPECT_EQ(Accessible(Form->PaintBoxColor)->text(QAccessible::Description), "Hue 0 of 200, saturation 0 of 200");
    EXPECT_EQ(Accessible(Form->PaintBoxPickedColor)->text(QAccessible::Description), "$00BFBFBF");
    EXPECT_EQ(Accessible(Form->PaintBoxSelection)->text(QAccessible::Description), "clWebRed");
    // The track bar has its range; the identifier is static text of the form.
    auto* value = Accessible(Form->TrackBright)->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->minimumValue().toInt(), 0);
    EXPECT_EQ(value->maximumValue().toInt(), 199);
    QStringList texts;
    for (QAccessibleInterface* t : ChildrenOfRole(Accessible(Form.get()), QAccessible::StaticText))
        texts << t->text(QAccessible::Name);
    EXPECT_TRUE(texts.contains("Identifier: clWebRed")) << texts.join(" | ").toStdString();
}

// The focus goes to the line edit over an edit's place: it reads as the edit,
// also when a screen reader listened as the form was made (its line edits
// were made with it).
TEST_F(ColorDialog, TheFocusedEditReadsAsTheEditTheFormLists)
{
    QAccessible::setActive(true);
    Open();
    Form->PageControl1->SetActivePageIndex(2);
    Form->editRed->Handle()->setFocus(Qt::TabFocusReason);
    // Switched off before the first assertion, so that a failed one cannot leave it on for the
    // tests that follow.
    QAccessible::setActive(false);
    // Starts from the widget that really has the focus, not from editRed, to show that both routes
    // lead to the same edit.
    QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->role(), QAccessible::EditableText);
    EXPECT_EQ(focused->text(QAccessible::Name), "Red:");
    EXPECT_EQ(focused->text(QAccessible::Value), "191");
    EXPECT_EQ(LabelNameOf(focused), "Red:");
    EXPECT_TRUE(focused->state().focused);
    QAccessibleInterface* listed = Accessible(Form->editRed);
    EXPECT_TRUE(listed->state().focused);
    EXPECT_EQ(listed->childCount(), 0);
    ASSERT_NE(listed->textInterface(), nullptr);
    // Focus by Tab selects the whole text of a line edit, so one selection shows that the listed
    // edit reads the state of the inner editor.
    EXPECT_EQ(listed->textInterface()->selectionCount(), 1);
}

TEST_F(ColorDialog, ThePageControlIsATabListWhoseActiveTabIsSelected)
{
    Open();
    QAccessibleInterface* list = Accessible(Form->PageControl1);
    const std::vector<QAccessibleInterface*> tabs = ChildrenOfRole(list, QAccessible::PageTab);
    // Guards the fixed indices 0 to 2 used below.
    ASSERT_EQ(tabs.size(), 3u);
    QStringList names;
    for (QAccessibleInterface* tab : tabs) names << tab->text(QAccessible::Name);
    EXPECT_EQ(names, QStringList({"Web Colors", "System Colors", "Custom Colors"}));
    // Compares each tab with the active index, so exactly one may be selected, whichever page the
    // dialog opens on.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tabs[size_t(i)]->state().selected, i == Form->PageControl1->ActivePageIndex());
    // Pressing a tab's action shows its page.
    tabs[0]->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(Form->PageControl1->ActivePageIndex(), 0);
    EXPECT_TRUE(tabs[0]->state().selected);
}

TEST_F(ColorDialog, GridCellsAreNamedByTheColoursTheyShow)
{
    Open();
    // Cells are counted row by row from the top left: in a grid 14 columns wide, index 17 is row
    // 1, column 3. cellAt takes the row first, unlike SelectCell, which takes the column first.
    const auto cellName = [](const TDrawGrid* grid, int i) {
        QAccessibleTableInterface* table = Accessible(grid)->tableInterface();
        return table->cellAt(i / grid->ColCount(), i % grid->ColCount())->text(QAccessible::Name);
    };
    const TDrawGrid* web = Form->WebColorsGrid;
    for (int i = 0; i < int(IWColors.size()); ++i)
        ASSERT_EQ(cellName(web, i), QString::fromLatin1(IWColors[size_t(i)].Name)) << i;
    if (int(IWColors.size()) < web->ColCount() * web->RowCount()) {
        EXPECT_EQ(cellName(web, int(IWColors.size())), "empty");
    }
    QStringList system;
    GetColorValues([&system](const String& s) { system << s; });
    // The count is checked first, as a loop over an empty list would pass without comparing
    // anything.
    ASSERT_EQ(system.size(), 52);
    for (int i = 0; i < system.size(); ++i) ASSERT_EQ(cellName(Form->SysColorsGrid, i), system[i]) << i;
    // Custom cells are empty until a colour is added to one.
    EXPECT_EQ(cellName(Form->GridCustomColors, 0), "empty");
    // Only red is changed; green and blue stay at 191. Red is the low byte of the colour text, so
    // 255, 191, 191 reads $00BFBFFF.
    Form->editRed->SetText("255");
    Form->GridCustomColors->SelectCell(2, 0);
    QTest::mouseClick(Form->ButtonAdd->Handle(), Qt::LeftButton);
    EXPECT_EQ(cellName(Form->GridCustomColors, 2), "$00BFBFFF");
}

// What assistive technology is told, as the type of each event and the name
// of what it is about.
struct Heard {
    std::vector<std::pair<QAccessible::Event, String>> Events;
    // The listener holds this object's address, so a Heard must stay where it was built. It is
    // declared after Events and is therefore constructed after the vector and destroyed before it.
    // Events without an interface are dropped, having no name to record.
    TAccessibilityListener Listener{[this](QAccessibleEvent* event) {
        if (QAccessibleInterface* iface = event->accessibleInterface())
            Events.push_back({event->type(), iface->text(QAccessible::Name)});
    }};
    // Looks through everything heard so far, ignoring order and repeats, so it cannot tell which
    // key caused an event.
    bool Contains(QAccessible::Event type, const String& name) const
    {
        return std::find(Events.begin(), Events.end(), std::make_pair(type, name)) != Events.end();
    }
};

TEST_F(ColorDialog, KeyboardMovesInAGridAndBetweenPagesAreTold)
{
    Open();
    const Heard heard;
    Form->PageControl1->SetActivePageIndex(0);
    Form->Handle()->activateWindow();
    // Without an active window the application has no focus widget, and the key clicks below would
    // have no target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form->Handle()));
    Form->WebColorsGrid->Handle()->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), Form->WebColorsGrid->Handle());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_TRUE(heard.Contains(QAccessible::Focus, QString::fromLatin1(IWColors[1].Name)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    // Control+Tab pressed inside the grid must get through to the page control and move it from
    // page 0 to page 1.
    EXPECT_TRUE(heard.Contains(QAccessible::Selection, "System Colors"));
}

TEST_F(ColorDialog, TabWalksThePageTabsThenThePagesControlsInTheirStoredOrderThenOkAndCancel)
{
    Open();
    QTest::mouseClick(Form->PageControl1->Handle(), Qt::LeftButton, {}, Form->PageControl1->TabRect(2).center());
    Form->PageControl1->Handle()->setFocus(Qt::TabFocusReason);
    QStringList walked;
    // Twelve steps close the cycle: nine controls on the page, two buttons, then the page control
    // where the walk began.
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const TControl* control = FocusedControl();
        // Focus on something that is no control is written as a question mark, so it shows up in
        // the compared text instead of dereferencing null.
        walked << (control ? control->Name() : QStringLiteral("?"));
    }
    EXPECT_EQ(walked.join(' ').toStdString(),
              "EditHue EditSat EditBright TrackBright GridCustomColors ButtonAdd editRed editGreen editBlue "
              "Button1 Button2 PageControl1");
}

} // namespace
