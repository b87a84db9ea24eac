/*
 * Creates a temporary folder whose name carries this process's id, after deleting matching folders
 * whose process no longer exists.
 */
#include "host/design/PrivateCopies.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace {

const QLatin1String Prefix("zyrplan-package-");

// Signal 0 only tests for existence. Another error, such as EPERM, means the process is there; ids
// of 0 or below would address process groups.
bool ProcessIsGone(pid_t pid) { return pid > 0 && kill(pid, 0) != 0 && errno == ESRCH; }

void SweepStaleFolders()
{
    // The capture is the owner's process id: "zyrplan-package-4711-aB3xYz" gives 4711.
    static const QRegularExpression name(QStringLiteral("^zyrplan-package-(\\d+)-\\w+$"));
    const QDir temp(QDir::tempPath());
    for (const QFileInfo& entry : temp.entryInfoList({Prefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch m = name.match(entry.fileName());
        // Only real folders of this user: a link would lead the removal elsewhere.
        if (!m.hasMatch() || entry.isSymLink() || entry.ownerId() != getuid()) continue;
        if (ProcessIsGone(pid_t(m.captured(1).toLongLong()))) QDir(entry.absoluteFilePath()).removeRecursively();
    }
}

} // namespace

std::unique_ptr<QTemporaryDir> NewPrivateCopyFolder()
{
    SweepStaleFolders();
    return std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath(Prefix + QString::number(getpid()) +
                                                                            QStringLiteral("-XXXXXX")));
}
