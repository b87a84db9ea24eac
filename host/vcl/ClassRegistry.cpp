/*
 * Keeps the table that turns a class name into a factory for its component. The table fills itself
 * with the standard controls on first use; registering and unregistering edit it, and lookup scans
 * it in order.
 */
#include "host/vcl/ClassRegistry.h"

#include "host/vcl/ComCtrls.h"
#include "host/vcl/ExtCtrls.h"
#include "host/vcl/Forms.h"
#include "host/vcl/Grids.h"
#include "host/vcl/StdCtrls.h"

#include <type_traits>
#include <vector>

namespace {

std::vector<TRegisteredClass>& Classes()
{
    // Built on the first call, so code that registers a class during static initialisation finds
    // the table ready.
    static std::vector<TRegisteredClass> classes = [] {
        std::vector<TRegisteredClass> standard;
        // The null pointers passed below only carry the type T and are never dereferenced.
        const auto add = [&standard]<class T>(T*) {
            standard.push_back({T::StaticClass(), [](TComponent* owner) -> TComponent* { return new T(owner); },
                                std::is_base_of_v<TForm, T>});
        };
        add(static_cast<TForm*>(nullptr));
        add(static_cast<TLabel*>(nullptr));
        add(static_cast<TButton*>(nullptr));
        add(static_cast<TEdit*>(nullptr));
        add(static_cast<TPaintBox*>(nullptr));
        add(static_cast<TDrawGrid*>(nullptr));
        add(static_cast<TTrackBar*>(nullptr));
        add(static_cast<TPageControl*>(nullptr));
        add(static_cast<TTabSheet*>(nullptr));
        add(static_cast<TStatusBar*>(nullptr));
        return standard;
    }();
    return classes;
}

} // namespace

void RegisterComponentClass(TClass componentClass, TComponentFactory create, bool rootOnly)
{
    // Registering a class again replaces its entry. Entries are matched by class, not name, so of
    // two classes with one name the earlier is found.
    UnregisterComponentClass(componentClass);
    Classes().push_back({componentClass, create, rootOnly});
}

void UnregisterComponentClass(TClass componentClass)
{
    std::erase_if(Classes(), [componentClass](const TRegisteredClass& c) { return c.Class == componentClass; });
}

const TRegisteredClass* FindComponentClass(const String& name)
{
    for (const TRegisteredClass& c : Classes())
        if (SameText(c.Class->ClassName(), name)) return &c;
    return nullptr;
}
