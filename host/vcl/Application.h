#pragma once
// The application object: owner of the forms the package shows, and where an
// error that reaches the event loop ends up. Every place where Qt calls our
// code goes through Dispatch, so no exception ever crosses Qt.

#include "host/vcl/Components.h"

#include <functional>

class TApplication : public TComponent {
    ZYRPLAN_DECLARE_CLASS(TApplication)

public:
    TApplication() : TComponent(nullptr) {}
    using TExceptionEvent = std::function<void(const String& message)>;

    // Shows the error in a message box, or hands it to OnException when set
    // (tests record errors there; a headless run prints them).
    void HandleException(const std::exception& error);
    TExceptionEvent OnException;
    // The caption of the application's message boxes; the forms' windows
    // are titled by their own captions alone.
    String Title;
};

extern TApplication* const Application;

// Runs the handler; an error it raises goes to Application->HandleException.
void Dispatch(const std::function<void()>& handler);
