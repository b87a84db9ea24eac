#pragma once
// Whether the designer can show windows, found out before Qt starts: Qt
// aborts on a display that refuses it.

#include <string>

// Why no window can be shown, or empty text when one can (or another
// platform than X is named, by QT_QPA_PLATFORM or `-platform`). A DISPLAY
// with no server, or one that refuses the connection (an X server that
// wants authorisation the designer lacks), counts as no display.
std::string DisplayProblem(int argc, char** argv);
