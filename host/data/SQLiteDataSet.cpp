/*
 * Reads table and column names out of a SQLite file, and creates such a file from a script. Both
 * readers take the same path: DatabaseFile gives the name, Open connects read-only, Prepare
 * compiles one checked statement, and the names come from that. Each call has its own connection,
 * closed on return or throw, so none stays open between calls.
 */
#include "host/data/SQLiteDataSet.h"

#include "host/vcl/Published.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <sqlite3.h>

#include <cctype>
#include <memory>

namespace {

void PublishSQLiteDataSet(TMetaClass& meta)
{
    meta.Publish(PublishedStr("DatabaseName", &TSQLiteDataSet::DatabaseName));
    meta.Publish(PublishedStr("TableName", &TSQLiteDataSet::TableName));
    meta.Publish(PublishedStr("SQL", &TSQLiteDataSet::SQL));
}

// SQLite refuses to close a connection that still has statements. Callers therefore declare the
// Statement after the Database, so that it is destroyed first.
struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Opened to read only, writing nothing next to the file: without a writer at
// work (no "-wal" file) as immutable, which makes no "-shm" or "-wal" files
// and works in a read-only folder.
Database Open(const String& fileName)
{
    if (fileName.isEmpty()) throw EDatabaseError(QStringLiteral("No database file is named"));
    // A pipe would block the reader for ever, a device stream without end.
    if (QFileInfo::exists(fileName) && !QFileInfo(fileName).isFile())
        throw EDatabaseError(QStringLiteral("Cannot open database '%1': it is not a regular file").arg(fileName));
    // A "-wal" file can hold changes that are not yet in the main file, and an immutable
    // connection would not see them.
    const bool writerAtWork = QFile::exists(fileName + QStringLiteral("-wal"));
    // Encoding keeps a question mark in a file name from starting the URI's parameters: "a?b.db"
    // becomes "a%3Fb.db".
    QByteArray uri = QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()).toEncoded();
    if (!writerAtWork) uri += "?immutable=1";
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(uri.constData(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    // SQLite can hand out a connection even when opening fails. Owning it before the check lets
    // the throw read its message and still close it.
    Database db(raw);
    if (rc != SQLITE_OK)
        throw EDatabaseError(QStringLiteral("Cannot open database '%1': %2")
                                 .arg(fileName, QString::fromUtf8(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc))));
    return db;
}

// Whether the statement is a SELECT, perhaps after WITH and its common table
// expressions: BEGIN, ATTACH, PRAGMA and the like also count as read-only.
bool IsQuery(const QByteArray& sql)
{
    qsizetype at = 0;
    for (;;) {
        while (at < sql.size() && std::isspace(uchar(sql[at]))) ++at;
        if (sql.mid(at, 2) == "--") {
            const qsizetype end = sql.indexOf('\n', at);
            at = end < 0 ? sql.size() : end + 1;
        } else if (sql.mid(at, 2) == "/*") {
            const qsizetype end = sql.indexOf("*/", at + 2);
            // A comment that is never closed runs to the end of the text, which leaves an empty
            // keyword and the answer false.
            at = end < 0 ? sql.size() : end + 2;
        } else {
            break;
        }
    }
    qsizetype end = at;
    while (end < sql.size() && std::isalpha(uchar(sql[end]))) ++end;
    const QByteArray keyword = sql.mid(at, end - at).toUpper();
    // WITH can also lead an INSERT, UPDATE or DELETE, so Prepare asks SQLite as well whether the
    // statement is read-only.
    return keyword == "SELECT" || keyword == "WITH";
}

Statement Prepare(sqlite3* db, const String& sql, const String& what)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &raw, &tail);
    Statement stmt(raw);
    if (rc != SQLITE_OK)
        throw EDatabaseError(QStringLiteral("Cannot describe %1: %2").arg(what, QString::fromUtf8(sqlite3_errmsg(db))));
    // Blank or comment-only text compiles without an error but yields no statement.
    if (!stmt) throw EDatabaseError(QStringLiteral("Cannot describe %1: the SQL text is empty").arg(what));
    // What follows the statement may be blanks and comments, but no second statement.
    sqlite3_stmt* next = nullptr;
    // The bytes left after the first statement: "SELECT 1; -- x" has 14, of which 9 are used, so
    // the 5 left compile to nothing and pass.
    const int tailLength = int(text.constData() + text.size() - tail);
    const int nextRc = sqlite3_prepare_v2(db, tail, tailLength, &next, nullptr);
    const Statement second(next);
    // A rest that does not compile is refused too, under the same message.
    if (nextRc != SQLITE_OK || second)
        throw EDatabaseError(QStringLiteral("Cannot describe %1: the SQL text holds more than one statement").arg(what));
    if (!IsQuery(text) || !sqlite3_stmt_readonly(stmt.get()))
        throw EDatabaseError(QStringLiteral("Cannot describe %1: the SQL text is not a query").arg(what));
    return stmt;
}

} // namespace

ZYRPLAN_IMPLEMENT_CLASS(TSQLiteDataSet, TDataSet, &PublishSQLiteDataSet)

void CreateDatabase(const String& fileName, const QByteArray& script)
{
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(fileName.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw);
    if (rc != SQLITE_OK)
        throw EDatabaseError(QStringLiteral("Cannot create database '%1': %2")
                                 .arg(fileName, QString::fromUtf8(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc))));
    char* error = nullptr;
    if (sqlite3_exec(db.get(), script.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        // SQLite allocates the message, so it is copied before being freed.
        const String message = QString::fromUtf8(error ? error : "unknown error");
        sqlite3_free(error);
        // The connection is closed before the file is removed, as some platforms do not delete an
        // open file.
        db.reset();
        QFile::remove(fileName);
        throw EDatabaseError(QStringLiteral("Cannot create database '%1': %2").arg(fileName, message));
    }
}

String QuoteIdentifier(const String& name)
{
    String quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

String TSQLiteDataSet::DatabaseFile() const
{
    // "demo.db" with the base "/forms" gives "/forms/demo.db". An empty name stays empty, so that
    // Open reports it instead of trying the folder.
    const bool relative = !DatabaseName.isEmpty() && QDir::isRelativePath(DatabaseName) && !BaseDirectory.isEmpty();
    return relative ? QDir(BaseDirectory).filePath(DatabaseName) : DatabaseName;
}

QStringList TSQLiteDataSet::TableNames() const
{
    const Database db = Open(DatabaseFile());
    // An underscore matches any character in LIKE, so it is escaped; otherwise a user's table
    // called "sqlites" would be left out along with SQLite's own.
    const Statement stmt = Prepare(db.get(),
                                   QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') "
                                                  "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name"),
                                   QStringLiteral("the tables"));
    QStringList names;
    while (sqlite3_step(stmt.get()) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)));
    return names;
}

void TSQLiteDataSet::GetFieldNames(TStringList* list)
{
    const Database db = Open(DatabaseFile());
    const bool isTable = !TableName.isEmpty();
    // A table name wins over SQL when both are set. Quoting keeps it one identifier even with
    // blanks or keywords in it.
    const String sql = isTable ? QStringLiteral("SELECT * FROM ") + QuoteIdentifier(TableName) : SQL;
    const String what = isTable ? QStringLiteral("table '%1'").arg(TableName) : QStringLiteral("the query");
    const Statement stmt = Prepare(db.get(), sql, what);
    const int columns = sqlite3_column_count(stmt.get());
    // Reached only after the statement has compiled, so a failure leaves the list as it was. Names
    // are added to what the list already holds.
    for (int i = 0; i < columns; ++i) list->Add(QString::fromUtf8(sqlite3_column_name(stmt.get(), i)));
}
