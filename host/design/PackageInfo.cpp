/*
 * Starts and stops the units of packages through use counts shared by unit name. If two packages
 * hold a unit, its count goes 1, 2 on loading and 1, 0 on unloading, and its finalisation runs at
 * 0.
 */
#include "host/design/PackageInfo.h"

#include <QHash>
#include <QString>

namespace {

QHash<QString, int>& Counters()
{
    static QHash<QString, int> counters;
    return counters;
}

void FinalizeUnit(const TPackageUnitEntry& unit)
{
    int& count = Counters()[QString::fromUtf8(unit.UnitName)];
    if (count == 0) return;
    if (--count == 0 && unit.Finalization) unit.Finalization();
}

} // namespace

void InitializePackage(const TPackageInfoTable* table)
{
    for (int i = 0; i < table->UnitCount; ++i) {
        const TPackageUnitEntry& unit = table->Units[i];
        int& count = Counters()[QString::fromUtf8(unit.UnitName)];
        if (count > 0) {
            ++count;
            continue;
        }
        try {
            if (unit.Initialization) unit.Initialization();
        } catch (...) {
            // Unit i was never counted, so the undo starts at the one before it.
            for (int j = i - 1; j >= 0; --j) FinalizeUnit(table->Units[j]);
            throw;
        }
        // The counter is looked up again because the initialisation may have added others, which
        // can invalidate the earlier reference.
        Counters()[QString::fromUtf8(unit.UnitName)] = 1;
    }
}

void FinalizePackage(const TPackageInfoTable* table)
{
    for (int i = table->UnitCount - 1; i >= 0; --i) FinalizeUnit(table->Units[i]);
}

int UnitInitCount(const char* unitName) { return Counters().value(QString::fromUtf8(unitName)); }
