#pragma once
// The host's editors of the SQLite data set's properties: TableName offers
// the database's tables, DatabaseName has a "..." that chooses the file.

#include "host/design/PropertyEditors.h"

class TTableNameProperty : public TStringProperty {
    ZYRPLAN_DECLARE_CLASS(TTableNameProperty)

public:
    using TStringProperty::TStringProperty;
    TPropertyAttributes GetAttributes() override;
    // The tables and views of the first selected data set's database.
    void GetValues(const TGetStrProc& proc) override;
};

class TDatabaseNameProperty : public TStringProperty {
    ZYRPLAN_DECLARE_CLASS(TDatabaseNameProperty)

public:
    using TStringProperty::TStringProperty;
    TPropertyAttributes GetAttributes() override;
    // Chooses a database file; one inside the form's folder is named relative to it.
    void Edit() override;
};

// Registers both for TSQLiteDataSet, as the host's own.
void RegisterDataSetEditors();
