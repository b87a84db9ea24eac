#pragma once
// Loads design-time packages from their library files and unloads them.

#include "host/design/PackageInfo.h"
#include "host/rtl/SysUtils.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

struct TPackageDescription {
    QStringList Requires;
    QStringList Contains;
};

// "[Requires]" and "[Contains]" sections, one name per line.
TPackageDescription ParsePackageInfo(const QByteArray& text);

class TPackage {
public:
    const String& Name() const { return FName; }
    const String& FileName() const { return FFileName; }
    const String& Description() const { return FDescription; }
    const TPackageDescription& Info() const { return FInfo; }
    const TPackageInfoTable* InfoTable() const { return FTable; }
    // A resource of the package by name (DESCRIPTION, PACKAGEINFO, ...); empty when missing.
    QByteArray Resource(const String& name) const;
    // An exported symbol, or null.
    void* Symbol(const char* name) const;

private:
    friend class TPackageLoader;
    friend TPackage* ReloadPackage(TPackage* package);
    friend void UnloadPackage(TPackage* package);
    String FName, FFileName, FDescription;
    String FCopyFile;
    TPackageDescription FInfo;
    // The library is loaded from a copy of its own, so that rebuilding or
    // truncating the file meanwhile cannot touch the code in use.
    std::unique_ptr<QTemporaryDir> FCopy;
    void* FHandle = nullptr;
    const TPackageInfoTable* FTable = nullptr;
    TUnitProc FFinalize = nullptr;
};

// Checks the library file, makes a private copy of it, proves in a test
// process that the copy loads, opens it, checks that it is a package whose
// required packages are present, initialises it and calls the Register
// procedures of its units, recording their registrations under the
// package's name. Any failure, also an error of the package's own code of
// whatever kind, raises EPackageError naming the file and leaves the host as
// it was.
TPackage* LoadPackage(const String& fileName);
// Loads the package's file again in its place. Everything that can be found
// wrong with the file is found while the package is still loaded, which then
// stays as it was (its registrations and its state); should the new code
// fail in its own start-up, the old code is loaded again and EPackageError
// says so (find it with FindPackage).
TPackage* ReloadPackage(TPackage* package);
// Takes back the package's registrations, finalises it, closes the library
// and removes its private copy. Raises EPackageError while another loaded
// package requires it, or after unloading it when its finalisation failed.
void UnloadPackage(TPackage* package);
std::vector<TPackage*> LoadedPackages();
TPackage* FindPackage(const String& name);

// The packages the host itself provides.
const QStringList& HostPackages();
