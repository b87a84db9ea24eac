#pragma once
// What a package library hands the host: its information table, the units'
// start-up and shut-down entries, and the names the host looks up in it.
//
// A package exports, with C linkage:
//   Initialize()          runs InitializePackage(GetPackageInfoTable())
//   Finalize()            runs FinalizePackage(GetPackageInfoTable())
//   GetPackageInfoTable() returns its table
//   <Unit>_Register()     for each contained unit that registers editors;
//                         the host calls them in the order of the units.
// Its identity is in Qt resources under ":/<package name>/": DESCRIPTION,
// PACKAGEINFO (required packages and contained units) and PACKAGEOPTIONS.

// Marks what a package library exports; everything else stays inside it.
#define ZYRPLAN_PACKAGE_EXPORT __attribute__((visibility("default")))

using TUnitProc = void (*)();

// One unit the package uses. Either procedure may be null (no work).
struct TPackageUnitEntry {
    const char* UnitName;
    TUnitProc Initialization;
    TUnitProc Finalization;
};

struct TPackageTypeInfo {
    int UnitCount;
    const char* const* UnitNames;
};

struct TPackageInfoTable {
    int UnitCount;
    const TPackageUnitEntry* Units;
    TPackageTypeInfo TypeInfo;
};

// Run each unit's initialisation in table order, and finalisation in reverse.
// Counters per unit name are shared by every package: only the first
// initialisation of a name runs, and only the finalisation that balances it.
// When an initialisation raises, the units already started are finalised again
// and the error goes on to the caller.
void InitializePackage(const TPackageInfoTable* table);
void FinalizePackage(const TPackageInfoTable* table);
// How many packages currently hold the unit initialised.
int UnitInitCount(const char* unitName);
