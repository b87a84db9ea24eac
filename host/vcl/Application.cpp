/*
 * Defines the single application object and takes errors raised in event handlers to its handler
 * or a message box.
 */
#include "host/vcl/Application.h"

#include <QApplication>
#include <QMessageBox>

ZYRPLAN_IMPLEMENT_CLASS(TApplication, TComponent, nullptr)

namespace {
TApplication TheApplication;
} // namespace

TApplication* const Application = &TheApplication;

void TApplication::HandleException(const std::exception& error)
{
    // The program's own exceptions carry a String; the text of others is read as UTF-8.
    const auto* platformError = dynamic_cast<const Exception*>(&error);
    const String message = platformError ? platformError->Message() : QString::fromUtf8(error.what());
    // A set handler replaces the message box entirely.
    if (OnException) {
        OnException(message);
        return;
    }
    const String title = Title.isEmpty() ? QApplication::applicationName() : Title;
    QMessageBox::critical(QApplication::activeWindow(), title, message);
}

void Dispatch(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        Application->HandleException(error);
    }
}
