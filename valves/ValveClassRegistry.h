#pragma once

namespace trellisor {
// The valve library's kinds of line component in the line-component class registry. The registry
// itself and the classes of the line-component library live in linecomponents/LineComponentClasses.h;
// the program registers these once at start-up, before any catalogue or storage is read.

class TLineComponentClasses;

// Adds every line-component class of this library under its class name. A name that is there already
// raises std::invalid_argument.
void RegisterValveClasses(TLineComponentClasses& AClasses);

// Adds them to the process-wide registry on the first call; later calls change nothing.
void RegisterValveClasses();

}  // namespace trellisor
