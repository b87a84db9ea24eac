/*
 * Settles the cheap questions first: a platform named on the command line or in the environment
 * ends the check, then an empty DISPLAY does, and only then is a connection tried and closed
 * again.
 */
#include "designer/DisplayProbe.h"

#include <QByteArray>
#include <QtGlobal>

#include <xcb/xcb.h>

#include <cstring>

namespace {

bool PlatformNamed(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0 ||
            std::strncmp(argv[i], "-platform=", 10) == 0)
            return true;
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// A real connection, as Qt's will be: a refusal shows as its error.
bool CanConnect(const QByteArray& display)
{
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    // xcb_connect returns an object even when it fails, so the error must be asked for and the
    // object released either way.
    const bool connected = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return connected;
}

} // namespace

std::string DisplayProblem(int argc, char** argv)
{
    if (PlatformNamed(argc, argv)) return {};
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty()) return "No display found";
    if (CanConnect(display)) return {};
    return "Cannot open the display " + display.toStdString();
}
