// The host's editors of the SQLite data set: the tables as TableName's
// values, and a database file chosen for DatabaseName.

#include "designer/DataSetEditors.h"
#include "designer/DesignRoot.h"
#include "host/data/SQLiteDataSet.h"
#include "host/design/EditorRegistry.h"
#include "tests/support/ScriptedFileDialog.h"
#include "tests/support/TempDatabase.h"
#include "tests/support/TestComponents.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

struct DataSetEditors : ::testing::Test {
    DataSetEditors() { RegisterDesignClasses(); }
    std::unique_ptr<TPropertyEditor> Editor(const char* property)
    {
        return CreatePropertyEditor(&Designer, {&DataSet}, TSQLiteDataSet::StaticClass()->FindProperty(property));
    }
    TempDatabase Database{"CREATE TABLE Rooms (Id INTEGER);"
                          "CREATE TABLE Appointments (Id INTEGER PRIMARY KEY AUTOINCREMENT);"
                          "CREATE VIEW Busy AS SELECT Id FROM Rooms;"};
    CountingDesigner Designer;
    TSQLiteDataSet DataSet{nullptr};
};

TEST_F(DataSetEditors, TableNameOffersTheDatabasesTablesAndViewsButNotItsOwn)
{
    DataSet.DatabaseName = Database.FileName();
    const auto editor = Editor("TableName");
    ASSERT_EQ(editor->ClassName(), "TTableNameProperty");
    EXPECT_TRUE(editor->GetAttributes().Contains(TPropertyAttribute::paValueList));
    QStringList offered;
    editor->GetValues([&offered](const String& s) { offered << s; });
    // AUTOINCREMENT makes SQLite's own sqlite_sequence, which is no table of the user's.
    EXPECT_EQ(offered, QStringList({"Appointments", "Busy", "Rooms"}));
    // Without a database there is nothing to offer, and no error.
    DataSet.DatabaseName.clear();
    offered.clear();
    editor->GetValues([&offered](const String& s) { offered << s; });
    EXPECT_TRUE(offered.isEmpty());
}

TEST_F(DataSetEditors, DatabaseNameChoosesAFileNamedRelativeToTheFormsFolderWhenInsideIt)
{
    DataSet.BaseDirectory = Database.Dir();
    const auto editor = Editor("DatabaseName");
    ASSERT_EQ(editor->ClassName(), "TDatabaseNameProperty");
    EXPECT_TRUE(editor->GetAttributes().Contains(TPropertyAttribute::paDialog));
    {
        ScriptedFileDialog user(Database.FileName());
        editor->Edit();
        ASSERT_EQ(user.Requests.size(), 1u);
        EXPECT_TRUE(user.Requests.front().NameFilters.front().contains("*.db"));
    }
    EXPECT_EQ(DataSet.DatabaseName, QFileInfo(Database.FileName()).fileName());
    // A file elsewhere keeps its whole name; a cancelled dialog changes nothing.
    DataSet.BaseDirectory = QDir(Database.Dir()).filePath("forms");
    {
        ScriptedFileDialog user(Database.FileName());
        editor->Edit();
    }
    EXPECT_EQ(DataSet.DatabaseName, QFileInfo(Database.FileName()).absoluteFilePath());
    {
        ScriptedFileDialog user(std::nullopt);
        editor->Edit();
    }
    EXPECT_EQ(DataSet.DatabaseName, QFileInfo(Database.FileName()).absoluteFilePath());
    EXPECT_EQ(Designer.ModifiedCount, 2);
}

} // namespace
