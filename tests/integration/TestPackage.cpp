// Packages that the loader must refuse: their PACKAGEINFO requires a package
// nobody has, or their Register fails after a first registration, with a
// platform error or (THROWS_UNKNOWN) with something that is no exception
// class at all, or their unit initialisation throws such a thing
// (INIT_THROWS_UNKNOWN).

#include "host/design/EditorRegistry.h"
#include "host/design/PackageInfo.h"

namespace {
void InitializeUnit()
{
#ifdef INIT_THROWS_UNKNOWN
    throw 42;
#endif
}
const TPackageUnitEntry Units[] = {{"TestPackageUnit", &InitializeUnit, nullptr}};
const TPackageInfoTable Table = {1, Units, {0, nullptr}};
} // namespace

extern "C" {

ZYRPLAN_PACKAGE_EXPORT const TPackageInfoTable* GetPackageInfoTable() { return &Table; }
ZYRPLAN_PACKAGE_EXPORT void Initialize() { InitializePackage(&Table); }
ZYRPLAN_PACKAGE_EXPORT void Finalize() { FinalizePackage(&Table); }
ZYRPLAN_PACKAGE_EXPORT void TestPackageUnit_Register()
{
    RegisterPropertyEditor(TypeInfoString(), TComponent::StaticClass(), QStringLiteral("Name"),
                           PropertyEditorClass<TStringProperty>());
#ifdef THROWS_UNKNOWN
    throw 42;
#else
    throw EInvalidOperation(QStringLiteral("the test package refuses to register"));
#endif
}

} // extern "C"
