#pragma once
// A data set over a SQLite database file: a table, or the result of a SELECT.

#include "host/data/DB.h"

class TSQLiteDataSet : public TDataSet {
    ZYRPLAN_DECLARE_CLASS(TSQLiteDataSet)

public:
    using TDataSet::TDataSet;

    // The database file; it is opened read-only and never created. A relative
    // name is taken from BaseDirectory (the folder of the form file), or
    // from the working directory while that is empty.
    String DatabaseName;
    String BaseDirectory;
    // Either a table name, or, when empty, one SELECT statement in SQL.
    String TableName;
    String SQL;

    // Prepares the statement and reads its column names; no row is read.
    void GetFieldNames(TStringList* list) override;
    // The tables and views of the database, by name.
    QStringList TableNames() const;
    // The database file as it is opened: a relative name taken from BaseDirectory.
    String DatabaseFile() const;
};

// Creates the database file from an SQL script; raises EDatabaseError with
// SQLite's message, leaving no half-made file behind.
void CreateDatabase(const String& fileName, const QByteArray& script);

// A name as an SQL identifier: in double quotes, inner quotes doubled.
String QuoteIdentifier(const String& name);
