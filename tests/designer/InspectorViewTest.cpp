// The designer's Object Inspector over the package's editors, registered
// directly: values drawn by the editors, edits through them.

#include "designer/InspectorView.h"
#include "designer/Session.h"
#include "host/design/EditorRegistry.h"
#include "host/runtime/KOBWebPlanner.h"
#include "host/vcl/Application.h"
#include "package/IWWebPlannerDEReg.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

struct InspectorViewFixture : ::testing::Test {
    InspectorViewFixture()
    {
        {
            const TRegistrationScope scope("InspectorViewTest");
            IWWebPlannerDEReg::Register();
        }
        Application->OnException = [this](const String& m) { Errors.push_back(m); };
        planner = new TKOBWebPlanner(Session.Document().Root());
        planner->SetName("WebPlanner1");
        planner->Header()->Color = RGB(255, 0, 0);
        View.resize(400, 300);
        View.show();
    }
    ~InspectorViewFixture() override
    {
        Session.Inspector().Clear();
        UnregisterModuleEditors("InspectorViewTest");
        Application->OnException = nullptr;
    }
    int RowOf(const char* name)
    {
        for (int i = 0; i < View.rowCount(); ++i)
            if (View.item(i, 0)->text() == name) return i;
        return -1;
    }
    TDesignerSession Session{QString()};
    TKOBWebPlanner* planner = nullptr;
    TInspectorView View{Session};
    std::vector<String> Errors;
};

TEST_F(InspectorViewFixture, ValueCellsAreDrawnByTheEditorsWithTheirSwatches)
{
    Session.SelectPaths({"WebPlanner1.Header"});
    View.Refresh();
    ASSERT_GE(RowOf("Color"), 0);
    const QRect cell = View.visualRect(View.model()->index(RowOf("Color"), 1));
    const QImage shot = View.viewport()->grab().toImage();
    // The swatch: one pixel in, the colour itself.
    EXPECT_EQ(QColor(shot.pixel(cell.left() + 5, cell.top() + cell.height() / 2)), QColor(255, 0, 0));
}

TEST_F(InspectorViewFixture, ValueListsDropDownAndTypedTextGoesThroughSetValue)
{
    Session.SelectPaths({"WebPlanner1.Header"});
    View.Refresh();
    const QModelIndex color = View.model()->index(RowOf("Color"), 1);
    View.setCurrentIndex(color);
    auto* combo = qobject_cast<QComboBox*>(View.indexWidget(color));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->itemText(0), "clBlack");
    EXPECT_GT(combo->count(), 143);
    combo->setCurrentText("clWebNavy");
    View.setCurrentIndex(View.model()->index(RowOf("Height"), 1));
    EXPECT_EQ(planner->Header()->Color, RGB(0, 0, 128));
    EXPECT_TRUE(Session.Document().IsModified());

    auto* height = qobject_cast<QLineEdit*>(View.indexWidget(View.model()->index(RowOf("Height"), 1)));
    ASSERT_NE(height, nullptr);
    height->setText("tall");
    View.setCurrentIndex(color);
    EXPECT_EQ(planner->Header()->Height, 24);
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0], "'tall' is not a valid integer value");
}

} // namespace
