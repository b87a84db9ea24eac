/*
 * Keeps one shared list of loaded libraries in order of registration, searched by name.
 */
#include "host/rtl/ModuleList.h"

#include <dlfcn.h>

#include <algorithm>

namespace {
// Built on first use, so registration from static constructors finds it ready.
std::vector<TLibModule>& List()
{
    static std::vector<TLibModule> modules;
    return modules;
}
} // namespace

void RegisterModule(const String& name, const void* anySymbol)
{
    Dl_info info{};
    dladdr(anySymbol, &info);
    List().push_back({name, QString::fromLocal8Bit(info.dli_fname), info.dli_fbase});
}

void UnregisterModule(const String& name)
{
    auto& modules = List();
    const auto it = std::find_if(modules.rbegin(), modules.rend(), [&](const TLibModule& m) { return m.Name == name; });
    // The latest entry of that name goes; next() is needed because base() points one past it.
    if (it != modules.rend()) modules.erase(std::next(it).base());
}

std::vector<TLibModule> Modules() { return List(); }

bool IsModuleLoaded(const String& name)
{
    return std::any_of(List().begin(), List().end(), [&](const TLibModule& m) { return m.Name == name; });
}
