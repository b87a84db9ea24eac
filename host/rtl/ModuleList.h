#pragma once
// The runtime's list of loaded modules: every package library enters itself
// when the system loads it and leaves when it is unloaded.

#include "host/rtl/SysUtils.h"

#include <vector>

struct TLibModule {
    String Name;      // the package name, e.g. "iw14zyrpland2011"
    String FileName;  // the library file it was loaded from
    void* Instance;   // the library's base address
};

// `anySymbol` is any address inside the library; it finds file and base.
void RegisterModule(const String& name, const void* anySymbol);
void UnregisterModule(const String& name);
std::vector<TLibModule> Modules();
bool IsModuleLoaded(const String& name);

// Enters the library into the module list for as long as it is loaded.
class TModuleEntry {
public:
    TModuleEntry(const char* name, const void* anySymbol) : FName(QString::fromUtf8(name))
    {
        RegisterModule(FName, anySymbol);
    }
    ~TModuleEntry() { UnregisterModule(FName); }
    TModuleEntry(const TModuleEntry&) = delete;
    TModuleEntry& operator=(const TModuleEntry&) = delete;

private:
    String FName;
};
