// The runtime planner package enters the module list while it is loaded, so
// that design-time packages that require it find it present.
#include "host/rtl/ModuleList.h"

namespace {
const TModuleEntry ThisModule("iw14zyrpland2011", &ThisModule);
} // namespace
