#pragma once
// A data set over a SQLite database file: a table, or the result of a SELECT.

#include "host/data/DB.h"

class TSQLiteDataSet : public TDataSet {
    ZYRPLAN_DECLARE_CLASS(TSQLiteDataSet)

public:
    using TDataSet::TDataSet;

    // The database file; it is opened read-only and never created.
    String DatabaseName;
    // Either a table name, or, when empty, one SELECT statement in SQL.
    String TableName;
    String SQL;

    // Prepares the statement and reads its column names; no row is read.
    void GetFieldNames(TStringList* list) override;
};

// A name as an SQL identifier: in double quotes, inner quotes doubled.
String QuoteIdentifier(const String& name);
