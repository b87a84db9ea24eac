/*
 * Builds the database in one go and closes its connection before the constructor returns, so tests
 * open the file afresh.
 */
#include "tests/support/TempDatabase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

TempDatabase::TempDatabase(const char* script)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(FileName().toUtf8().constData(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, script, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}
