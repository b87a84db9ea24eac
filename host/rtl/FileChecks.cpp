/*
 * Decides from file system data alone, without opening the file, whether it can be read whole.
 */
#include "host/rtl/FileChecks.h"

#include <QFileInfo>

String FileReadProblem(const String& fileName, qint64 maxBytes)
{
    const QFileInfo info(fileName);
    if (!info.exists()) return QStringLiteral("the file does not exist");
    if (!info.isFile()) return QStringLiteral("it is not a regular file");
    // A file of exactly maxBytes still passes.
    if (maxBytes > 0 && info.size() > maxBytes) {
        // Whole megabytes: 64 << 20 gives 64.
        const qint64 mb = maxBytes >> 20;
        return mb > 0 ? QStringLiteral("the file is larger than %1 MB").arg(mb)
                      : QStringLiteral("the file is larger than %1 bytes").arg(maxBytes);
    }
    return {};
}
