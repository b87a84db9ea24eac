#pragma once
// A SQLite database file in a temporary directory, built from SQL for a test.

#include <QString>
#include <QTemporaryDir>

class TempDatabase {
public:
    // Runs the SQL script on a new database file; fails the test on an error.
    explicit TempDatabase(const char* script);
    QString FileName() const { return FDir.filePath(QStringLiteral("test.db")); }
    QString Dir() const { return FDir.path(); }

private:
    QTemporaryDir FDir;
};
