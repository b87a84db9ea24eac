/*
 * Checks that a package's units start in table order, stop in reverse, and are counted when
 * packages share them, and that the text form of a package description is parsed. The unit
 * functions append to one global log, which the tests compare as a whole; the fixture resets it
 * before each test.
 */
#include "host/design/PackageInfo.h"

#include "host/design/PackageLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Calls;
bool FailSecondInit = false;

void InitA() { Calls.push_back("init A"); }
void FinalA() { Calls.push_back("final A"); }
void InitB()
{
    // Logged before the throw, so a failed start still shows in Calls.
    Calls.push_back("init B");
    if (FailSecondInit) throw EInvalidOperation("B cannot start");
}
void FinalB() { Calls.push_back("final B"); }

const TPackageUnitEntry TwoUnits[] = {{"PkgTestA", InitA, FinalA}, {"PkgTestB", InitB, FinalB}};
const TPackageInfoTable First = {2, TwoUnits, {0, nullptr}};
// Names the same unit as the first table, so both packages count towards PkgTestA.
const TPackageUnitEntry SharedUnit[] = {{"PkgTestA", InitA, FinalA}};
const TPackageInfoTable Second = {1, SharedUnit, {0, nullptr}};

struct PackageUnits : ::testing::Test {
    void SetUp() override
    {
        Calls.clear();
        FailSecondInit = false;
    }
};

TEST_F(PackageUnits, StartInTableOrderStopInReverseAndCountSharedUnits)
{
    InitializePackage(&First);
    InitializePackage(&Second);
    EXPECT_EQ(UnitInitCount("PkgTestA"), 2);
    FinalizePackage(&First);
    EXPECT_EQ(UnitInitCount("PkgTestA"), 1);
    FinalizePackage(&Second);
    // PkgTestA goes 1, 2, 1, 0: it starts only on the first count and stops only on the last,
    // after PkgTestB.
    EXPECT_EQ(Calls, (std::vector<std::string>{"init A", "init B", "final B", "final A"}));
    EXPECT_EQ(UnitInitCount("PkgTestA"), 0);
}

TEST_F(PackageUnits, AFailingInitialisationStopsTheUnitsAlreadyStarted)
{
    FailSecondInit = true;
    EXPECT_THROW(InitializePackage(&First), EInvalidOperation);
    // B never finished starting, so it gets no final call.
    EXPECT_EQ(Calls, (std::vector<std::string>{"init A", "init B", "final A"}));
    EXPECT_EQ(UnitInitCount("PkgTestA"), 0);
    EXPECT_EQ(UnitInitCount("PkgTestB"), 0);
}

TEST(ParsePackageInfo, ReadsBothSectionsInOrder)
{
    const TPackageDescription info = ParsePackageInfo("[Requires]\nrtl150\n vcl150 \n\n[Contains]\nUnitA\r\nUnitB\n");
    EXPECT_EQ(info.Requires, QStringList({"rtl150", "vcl150"}));
    EXPECT_EQ(info.Contains, QStringList({"UnitA", "UnitB"}));
}

} // namespace
