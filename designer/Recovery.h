#pragma once
// Unsaved work outlives a crash: while the form has unsaved changes, a copy
// of it is kept in the user's cache folder (never beside the user's files),
// written whole or not at all and at most about a second old. A clean end
// removes it, and so does a save; the next designer finds the copy that a
// crashed or killed one left and offers it back.

#include "designer/Document.h"

#include <QElapsedTimer>
#include <QTimer>

#include <optional>

class TRecovery {
public:
    // Keeps the copies of `document` in `folder`.
    explicit TRecovery(const TDesignDocument& document, String folder = DefaultFolder());
    // A clean end: the copy goes.
    ~TRecovery();
    TRecovery(const TRecovery&) = delete;
    TRecovery& operator=(const TRecovery&) = delete;

    // The recovery folder in the user's cache folder.
    static String DefaultFolder();

    // After each change of the document: a copy at once, unless one was
    // written within the last second (then when it is a second old); none
    // when nothing is unsaved.
    void Changed();
    // A copy now, before what might crash (loading a package's code).
    void KeepNow();
    // The copy a change is waiting for, now: before a wait that runs no
    // timers (a script reading its next line).
    void WritePending();
    // This designer's copy, whether it exists or not.
    const String& CopyFile() const { return FCopyFile; }

    // A copy that a designer which ended without a clean exit left behind.
    struct TLeftBehind {
        String CopyFile;
        // The form file it is a copy of; empty for a form never saved.
        String FormFile;
        QByteArray Text;
    };
    // The newest one, if any.
    std::optional<TLeftBehind> LeftBehind() const;
    // Its form into the document, as changed since it was saved; the copy
    // becomes this designer's own.
    void Restore(const TLeftBehind& copy, TDesignDocument& document);
    static void Discard(const TLeftBehind& copy);

private:
    void Write();
    void Remove();

    const TDesignDocument& FDocument;
    String FFolder;
    String FCopyFile;
    QElapsedTimer FSinceWrite;
    QTimer FLater;
};
