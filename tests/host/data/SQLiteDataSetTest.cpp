/*
 * Checks which field names a data set lists for a table or a query in a SQLite file, and how it
 * refuses what it cannot list. Most tests share a fixture with one small database, a junk file and
 * a named pipe beside it. They set TableName or SQL and read the names back through GetFieldNames,
 * where a refusal arrives as an EDatabaseError. The write-ahead log test builds a database of its
 * own, and the last test needs none, as it follows only the link from a data source to its data
 * set.
 */
#include "host/data/SQLiteDataSet.h"

#include "tests/support/TempDatabase.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The doubled quotes make the second table's name Odd "Name", with the quotes as part of it.
// Secret is the table an injected statement would try to drop.
const char* const Schema = R"sql(
    CREATE TABLE "Appointments" (Id INTEGER PRIMARY KEY, Subject TEXT, StartTime TEXT, EndTime TEXT, Notes TEXT);
    CREATE TABLE "Odd ""Name""" (A INTEGER, B INTEGER);
    CREATE TABLE Secret (Password TEXT);
    INSERT INTO Appointments (Subject) VALUES ('Review');
)sql";

// Each call fills a new list, so names from an earlier call cannot mix in. Errors pass through to
// the caller, which EXPECT_THROW relies on.
QStringList FieldNames(TSQLiteDataSet& dataSet)
{
    TStringList names;
    dataSet.GetFieldNames(&names);
    return names.Items();
}

struct SQLiteDataSetTest : ::testing::Test {
    TempDatabase Database{Schema};
    TSQLiteDataSet DataSet{nullptr};
    SQLiteDataSetTest()
    {
        DataSet.DatabaseName = Database.FileName();
        QFile junk(Database.Dir() + "/junk.db");
        EXPECT_TRUE(junk.open(QIODevice::WriteOnly));
        // A block of x bytes has no SQLite header, so the file exists and can be opened but is no
        // database.
        junk.write(QByteArray(4096, 'x'));
        // Opening a pipe for reading normally blocks until a writer comes, so a data set that did
        // not look at the kind of file first could hang the test.
        EXPECT_EQ(mkfifo(QFile::encodeName(Database.Dir() + "/pipe.db").constData(), 0600), 0);
    }
};

TEST_F(SQLiteDataSetTest, TableFieldsComeInTheTablesOrder)
{
    DataSet.TableName = "Appointments";
    EXPECT_EQ(FieldNames(DataSet), QStringList({"Id", "Subject", "StartTime", "EndTime", "Notes"}));
}

TEST_F(SQLiteDataSetTest, TableNameIsQuotedAsAnIdentifier)
{
    DataSet.TableName = "Odd \"Name\"";
    EXPECT_EQ(FieldNames(DataSet), QStringList({"A", "B"}));
    EXPECT_EQ(QuoteIdentifier("Odd \"Name\""), "\"Odd \"\"Name\"\"\"");
    // Text that would be SQL if pasted in is only a name that does not exist.
    DataSet.TableName = "Appointments; DROP TABLE Secret";
    EXPECT_THROW(FieldNames(DataSet), EDatabaseError);
    // Secret still lists its column, which shows that the DROP in the name above was not run.
    DataSet.TableName = "Secret";
    EXPECT_EQ(FieldNames(DataSet), QStringList({"Password"}));
}

TEST_F(SQLiteDataSetTest, QueryFieldsKeepDuplicates)
{
    // TableName stays empty here, so the names come from the query: in the order selected, with
    // the repeated Subject neither dropped nor renamed.
    DataSet.SQL = "SELECT Subject, Id, Subject FROM Appointments";
    EXPECT_EQ(FieldNames(DataSet), QStringList({"Subject", "Id", "Subject"}));
}

TEST_F(SQLiteDataSetTest, BlanksAndCommentsAroundTheQueryAreNoSecondStatement)
{
    // The queries put blanks and comments before, inside and after the statement, and also start
    // with a lower-case select and with WITH.
    for (const char* sql : {"SELECT Id FROM Appointments;  \n", "SELECT Id FROM Appointments; -- the keys\n",
                            "SELECT Id FROM Appointments /* keys */ ; /* done */",
                            "  -- the keys\n/* all */ select Id FROM Appointments",
                            "WITH k AS (SELECT Id FROM Appointments) SELECT Id FROM k"}) {
        DataSet.SQL = sql;
        EXPECT_EQ(FieldNames(DataSet), QStringList({"Id"})) << sql;
    }
}

TEST(SQLiteDataSetFiles, ListingFieldsOfAWalDatabaseWritesNothingBesideIt)
{
    TempDatabase database("PRAGMA journal_mode=WAL; CREATE TABLE T (A INTEGER, B TEXT);");
    // The files are listed before the data set opens the database, so any file that reading adds
    // would show up as a difference.
    const QStringList before = QDir(database.Dir()).entryList(QDir::Files);
    TSQLiteDataSet dataSet(nullptr);
    dataSet.DatabaseName = database.FileName();
    dataSet.TableName = "T";
    EXPECT_EQ(FieldNames(dataSet), QStringList({"A", "B"}));
    EXPECT_EQ(QDir(database.Dir()).entryList(QDir::Files), before);
    // If the shared-memory file had been there from the start, the equal lists above would not
    // show that reading creates none.
    EXPECT_FALSE(before.contains("test.db-shm"));
}

TEST_F(SQLiteDataSetTest, ErrorsNameTheCauseAndAddNothing)
{
    // A null Database means the fixture's own file, and an empty one leaves DatabaseName unset. A
    // leading slash marks a full path, and any other name is looked for in the fixture's folder.
    struct Case {
        const char* Database;
        const char* Table;
        const char* Sql;
        const char* Message;
    };
    const Case cases[] = {
        {"missing.db", "Appointments", "", "Cannot open database"},
        {"junk.db", "Appointments", "", "file is not a database"},
        {nullptr, "NoSuchTable", "", "no such table: NoSuchTable"},
        {nullptr, "", "SELEC 1", "syntax error"},
        {nullptr, "", "", "the SQL text is empty"},
        {"pipe.db", "Appointments", "", "it is not a regular file"},
        {"/dev/zero", "Appointments", "", "it is not a regular file"},
        {nullptr, "", "DELETE FROM Appointments", "not a query"},
        {nullptr, "", "BEGIN", "not a query"},
        {nullptr, "", "ATTACH 'other.db' AS other", "not a query"},
        {nullptr, "", "REINDEX", "not a query"},
        {nullptr, "", "PRAGMA table_info(Appointments)", "not a query"},
        {nullptr, "", "EXPLAIN SELECT 1", "not a query"},
        {nullptr, "", "SELECT 1; DELETE FROM Appointments", "more than one statement"},
        {"", "Appointments", "", "No database file is named"},
    };
    for (const Case& c : cases) {
        TSQLiteDataSet dataSet(nullptr);
        if (!c.Database)
            dataSet.DatabaseName = Database.FileName();
        else if (*c.Database)
            dataSet.DatabaseName = c.Database[0] == '/' ? QString(c.Database) : Database.Dir() + "/" + c.Database;
        dataSet.TableName = c.Table;
        dataSet.SQL = c.Sql;
        TStringList names;
        try {
            dataSet.GetFieldNames(&names);
            ADD_FAILURE() << "no error for " << c.Message;
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.Message().contains(c.Message)) << e.Message().toStdString();
        }
        // A refused call must leave the list empty, with no names added before the error was
        // raised.
        EXPECT_EQ(names.Count(), 0);
    }
    // The refused statement ran nowhere.
    DataSet.SQL = "SELECT COUNT(*) AS N FROM Appointments";
    EXPECT_EQ(FieldNames(DataSet), QStringList({"N"}));
}

TEST(DataSource, ForgetsADataSetThatGoesAway)
{
    TDataSource source(nullptr);
    auto dataSet = std::make_unique<TSQLiteDataSet>(nullptr);
    source.SetDataSet(dataSet.get());
    EXPECT_EQ(source.DataSet(), dataSet.get());
    // The data set is destroyed while the source still refers to it. The source has to drop the
    // pointer by then, or it would hand out a dangling one.
    dataSet.reset();
    EXPECT_EQ(source.DataSet(), nullptr);
}

} // namespace
