#pragma once
// The form as the browser shows it: the page of its planners.

#include "designer/Document.h"

// The page of the form as it is now.
QByteArray PreviewPage(const TDesignDocument& document);
// Writes the page to the file whole or not at all; raises EWriteError naming
// the file.
void WritePreview(const TDesignDocument& document, const String& fileName);
// Writes the page to a new file of the system's temporary folder and returns
// its name.
String WritePreviewToTemporaryFile(const TDesignDocument& document);
