#pragma once
// Binds the package's editors to the runtime planner's classes.

namespace IWWebPlannerDEReg {

// Fifteen registrations in a fixed order; an error from the host ends it and
// leaves the earlier ones in place.
void Register();

} // namespace IWWebPlannerDEReg
