// A package that the loader must refuse: its PACKAGEINFO requires a package
// nobody has, or its Register fails after a first registration.

#include "host/design/EditorRegistry.h"
#include "host/design/PackageInfo.h"

namespace {
const TPackageUnitEntry Units[] = {{"TestPackageUnit", nullptr, nullptr}};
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
    throw EInvalidOperation(QStringLiteral("the test package refuses to register"));
}

} // extern "C"
