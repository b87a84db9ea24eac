/*
 * Gives the object inspector a list of tables for TableName and a file dialog for DatabaseName.
 * Both editors read the first selected component and cast it to TSQLiteDataSet, which fits because
 * RegisterDataSetEditors ties them to that class.
 */
#include "designer/DataSetEditors.h"

#include "host/data/SQLiteDataSet.h"
#include "host/design/EditorRegistry.h"
#include "host/vcl/Dialogs.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

using enum TPropertyAttribute;

ZYRPLAN_IMPLEMENT_CLASS(TTableNameProperty, TStringProperty, nullptr)
ZYRPLAN_IMPLEMENT_CLASS(TDatabaseNameProperty, TStringProperty, nullptr)

TPropertyAttributes TTableNameProperty::GetAttributes() { return {paValueList, paSortList}; }

void TTableNameProperty::GetValues(const TGetStrProc& proc)
{
    const auto* dataSet = CheckedCast<TSQLiteDataSet>(GetComponent(0));
    // Without a database name there is nothing to list, and the data set is not asked for its
    // tables.
    if (dataSet->DatabaseName.isEmpty()) return;
    for (const String& name : dataSet->TableNames()) proc(name);
}

TPropertyAttributes TDatabaseNameProperty::GetAttributes() { return {paDialog}; }

void TDatabaseNameProperty::Edit()
{
    const auto* dataSet = CheckedCast<TSQLiteDataSet>(GetComponent(0));
    const auto dialog = std::make_unique<TOpenDialog>(nullptr);
    dialog->Title = QStringLiteral("Database file");
    dialog->Filter = QStringLiteral("SQLite databases (*.db;*.sqlite;*.sqlite3)|*.db;*.sqlite;*.sqlite3|All files|*");
    dialog->SetFileName(dataSet->DatabaseFile());
    // Cancelling leaves the property as it was.
    if (!dialog->Execute()) return;
    const String chosen = QFileInfo(dialog->GetFileName()).absoluteFilePath();
    const String folder = dataSet->BaseDirectory;
    const String relative = folder.isEmpty() ? String() : QDir(folder).relativeFilePath(chosen);
    // A path that would climb out of the form's folder stays absolute. With the folder /forms,
    // /forms/data/a.db becomes data/a.db, while /other/a.db would be ../other/a.db and is kept
    // whole. An empty folder also gives the absolute path.
    SetValue(!relative.isEmpty() && !relative.startsWith(QLatin1String("..")) ? relative : chosen);
}

void RegisterDataSetEditors()
{
    const TClass dataSet = TSQLiteDataSet::StaticClass();
    RegisterPropertyEditor(TypeInfoString(), dataSet, QStringLiteral("TableName"),
                           PropertyEditorClass<TTableNameProperty>());
    RegisterPropertyEditor(TypeInfoString(), dataSet, QStringLiteral("DatabaseName"),
                           PropertyEditorClass<TDatabaseNameProperty>());
}
