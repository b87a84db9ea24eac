// zyrplan-package-probe LIBRARY NAME: loads a package library in a process of
// its own, so that a library that crashes the system loader (a half-written
// file, a damaged header) takes down this process instead of the host.
// Exit 0: it loads, exports what a package exports and carries its package
// information; exit 2 with the reason on standard error: it is no package.
// Dying by a signal is the host's sign of a library that cannot be loaded.

#include "host/design/PackageInfo.h"

#include <QByteArray>
#include <QFile>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>

namespace {

[[noreturn]] void Refuse(const char* reason)
{
    std::fprintf(stderr, "%s\n", reason);
    std::fflush(stderr);
    _exit(2);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) Refuse("usage: zyrplan-package-probe LIBRARY NAME");
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) Refuse(dlerror());
    const auto getTable = reinterpret_cast<const TPackageInfoTable* (*)()>(dlsym(library, "GetPackageInfoTable"));
    QFile info(QStringLiteral(":/%1/PACKAGEINFO").arg(QString::fromLocal8Bit(argv[2])));
    const bool isPackage = dlsym(library, "Initialize") && dlsym(library, "Finalize") && getTable &&
                           info.open(QIODevice::ReadOnly) && !info.readAll().isEmpty();
    if (!isPackage) Refuse("the library is not a package of this host");
    const TPackageInfoTable* table = getTable();
    if (!table || table->UnitCount < 0 || (table->UnitCount > 0 && !table->Units))
        Refuse("the library's package information table is damaged");
    for (int i = 0; i < table->UnitCount; ++i)
        if (!table->Units[i].UnitName) Refuse("the library's package information table is damaged");
    // What the library's code does when it is unloaded is not this proof's
    // business: the host finalises a package before it unloads it.
    std::fflush(stdout);
    _exit(0);
}
