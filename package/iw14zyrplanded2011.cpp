// The package library: its entry in the module list, its information table
// and the procedures the host calls.

#include "colour/IWZYRPLANDsnColor.h"
#include "host/design/PackageInfo.h"
#include "host/rtl/ModuleList.h"
#include "package/IWWebPlannerDEReg.h"

#include <iterator>

namespace {

// Entered on load, removed on unload.
const TModuleEntry ThisModule("iw14zyrplanded2011", &ThisModule);

// The platform's units first, then the package's own, each after the units it
// uses. Only IWZYRPLANDsnColor has work to do.
const TPackageUnitEntry Units[] = {
    {"System", nullptr, nullptr},
    {"SysInit", nullptr, nullptr},
    {"SysUtils", nullptr, nullptr},
    {"Classes", nullptr, nullptr},
    {"Graphics", nullptr, nullptr},
    {"Controls", nullptr, nullptr},
    {"Forms", nullptr, nullptr},
    {"Dialogs", nullptr, nullptr},
    {"ExtDlgs", nullptr, nullptr},
    {"DB", nullptr, nullptr},
    {"IWColor", nullptr, nullptr},
    {"KOBDBItemSource", nullptr, nullptr},
    {"KOBWebPlanner", nullptr, nullptr},
    {"DesignIntf", nullptr, nullptr},
    {"DesignEditors", nullptr, nullptr},
    {"VCLEditors", nullptr, nullptr},
    {"IWZYRPLANDsnColorDialog", nullptr, nullptr},
    {"IWZYRPLANDsnColor", &IWZYRPLANDsnColor::Initialization, &IWZYRPLANDsnColor::Finalization},
    {"IWWebPlannerDE", nullptr, nullptr},
    {"IWWebPlannerDEReg", nullptr, nullptr},
    {"iw14zyrplanded2011", nullptr, nullptr},
};

const char* const TypeInfoUnits[] = {"IWWebPlannerDEReg", "IWZYRPLANDsnColor", "IWZYRPLANDsnColorDialog", "SysInit",
                                     "IWWebPlannerDE"};

const TPackageInfoTable PackageInfoTable = {
    int(std::size(Units)),
    Units,
    {int(std::size(TypeInfoUnits)), TypeInfoUnits},
};

} // namespace

extern "C" {

ZYRPLAN_PACKAGE_EXPORT const TPackageInfoTable* GetPackageInfoTable() { return &PackageInfoTable; }
ZYRPLAN_PACKAGE_EXPORT void Initialize() { InitializePackage(&PackageInfoTable); }
ZYRPLAN_PACKAGE_EXPORT void Finalize() { FinalizePackage(&PackageInfoTable); }
ZYRPLAN_PACKAGE_EXPORT void IWWebPlannerDEReg_Register() { IWWebPlannerDEReg::Register(); }

} // extern "C"
