/*
 * Builds the planner page from the document's root component and puts it on disk, either under a
 * given name or under a fresh temporary one. Both writers take their bytes from PreviewPage and
 * turn a failed open or write into an EWriteError from CannotWrite.
 */
#include "designer/Preview.h"

#include "designer/DesignRoot.h"
#include "host/runtime/PlannerPage.h"

#include <QDir>
#include <QSaveFile>
#include <QTemporaryFile>

namespace {

EWriteError CannotWrite(const String& fileName, const String& why)
{
    return EWriteError(QStringLiteral("Cannot write the preview %1: %2").arg(fileName, why));
}

} // namespace

QByteArray PreviewPage(const TDesignDocument& document)
{
    const TComponent& root = *document.Root();
    const auto* form = dynamic_cast<const TIWAppForm*>(&root);
    const String title = form && !form->Caption.isEmpty() ? form->Caption : root.Name();
    // A root that is not a TIWAppForm has no size to read here, so it gets 640 by 480.
    return WritePlannerPage(root, title, form ? QSize(form->Width, form->Height) : QSize(640, 480));
}

void WritePreview(const TDesignDocument& document, const String& fileName)
{
    const QByteArray page = PreviewPage(document);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) throw CannotWrite(fileName, file.errorString());
    // Until commit succeeds the bytes sit in a separate file, so a short write leaves an existing
    // preview as it was.
    if (file.write(page) != page.size() || !file.commit()) throw CannotWrite(fileName, file.errorString());
}

String WritePreviewToTemporaryFile(const TDesignDocument& document)
{
    // A name nobody can guess or have put a link at beforehand.
    QTemporaryFile file(QDir(QDir::tempPath()).filePath(QStringLiteral("zyrplan-preview-XXXXXX.html")));
    // The file has to outlive this function, since the caller gets only its name.
    file.setAutoRemove(false);
    if (!file.open()) throw CannotWrite(file.fileTemplate(), file.errorString());
    const QByteArray page = PreviewPage(document);
    // The flush brings out errors on buffered bytes while they can still be reported.
    if (file.write(page) != page.size() || !file.flush()) {
        file.remove();
        throw CannotWrite(file.fileName(), file.errorString());
    }
    return file.fileName();
}
