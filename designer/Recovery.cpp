/*
 * Mirrors a modified document into a file named after the process, and finds such files whose
 * process no longer runs. Changed either writes at once or starts a timer that ends in KeepNow;
 * both delete the copy once the document is unmodified. The destructor deletes it too, so what
 * stays behind comes from a run that never got that far.
 */
#include "designer/Recovery.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>

namespace {

// A copy is a line naming the form's file, then the form's text.
QByteArray CopyText(const String& formFile, const QByteArray& form)
{
    return QFile::encodeName(formFile) + '\n' + form;
}

constexpr int MinWriteInterval = 1000;

// Signal 0 sends nothing and only tests for the process. Another error, such as EPERM, means it
// exists. Zero and negative numbers would address process groups, and zero is also what a failed
// number conversion gives.
bool ProcessIsGone(qint64 pid) { return pid > 0 && kill(pid_t(pid), 0) != 0 && errno == ESRCH; }

} // namespace

TRecovery::TRecovery(const TDesignDocument& document, String folder)
    : FDocument(document),
      FFolder(std::move(folder)),
      FCopyFile(QDir(FFolder).filePath(
          QStringLiteral("designer-%1.recovery").arg(QCoreApplication::applicationPid())))
{
    FLater.setSingleShot(true);
    QObject::connect(&FLater, &QTimer::timeout, [this] { KeepNow(); });
}

TRecovery::~TRecovery() { Remove(); }

String TRecovery::DefaultFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("recovery"));
}

void TRecovery::Changed()
{
    if (!FDocument.IsModified()) return Remove();
    if (!FSinceWrite.isValid() || FSinceWrite.elapsed() >= MinWriteInterval) return Write();
    // With the last write 300 ms ago the timer gets 700 ms. Later changes do not restart it, so
    // steady editing cannot put the write off.
    if (!FLater.isActive()) FLater.start(int(MinWriteInterval - FSinceWrite.elapsed()));
}

void TRecovery::KeepNow()
{
    if (FDocument.IsModified())
        Write();
    else
        Remove();
}

void TRecovery::WritePending()
{
    if (FLater.isActive()) KeepNow();
}

void TRecovery::Write()
{
    FLater.stop();
    // Started before the outcome is known, so a failed attempt also holds back the next one.
    FSinceWrite.start();
    QDir().mkpath(FFolder);
    // Whole or not at all: a crash while writing leaves the last copy.
    QSaveFile file(FCopyFile);
    if (!file.open(QIODevice::WriteOnly)) return;
    // Narrowed before any of the form's text goes in.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A later run may start in another working directory, so the path is made absolute; an unnamed
    // form leaves the first line empty.
    const String form = FDocument.FileName().isEmpty() ? String() : QFileInfo(FDocument.FileName()).absoluteFilePath();
    const QByteArray text = CopyText(form, FDocument.StateText());
    if (file.write(text) == text.size()) file.commit();
}

void TRecovery::Remove()
{
    FLater.stop();
    // Makes the next change write at once.
    FSinceWrite.invalidate();
    QFile::remove(FCopyFile);
}

std::optional<TRecovery::TLeftBehind> TRecovery::LeftBehind() const
{
    static const QRegularExpression name(QStringLiteral("^designer-(\\d+)\\.recovery$"));
    std::optional<TLeftBehind> newest;
    QDateTime newestTime;
    for (const QFileInfo& entry : QDir(FFolder).entryInfoList({QStringLiteral("designer-*.recovery")}, QDir::Files)) {
        const QRegularExpressionMatch m = name.match(entry.fileName());
        if (!m.hasMatch() || entry.absoluteFilePath() == QFileInfo(FCopyFile).absoluteFilePath()) continue;
        if (!ProcessIsGone(m.captured(1).toLongLong())) continue;
        // newestTime moves only after a copy was read and split, so an unreadable newer file does
        // not hide an older usable one.
        if (newest && entry.lastModified() <= newestTime) continue;
        QFile file(entry.absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QByteArray text = file.readAll();
        const qsizetype end = text.indexOf('\n');
        if (end < 0) continue;
        newest = TLeftBehind{entry.absoluteFilePath(), QFile::decodeName(text.left(end)), text.mid(end + 1)};
        newestTime = entry.lastModified();
    }
    return newest;
}

void TRecovery::Restore(const TLeftBehind& copy, TDesignDocument& document)
{
    document.Recover(copy.Text, copy.FormFile);
    // The restored work gets a copy under this process before the old one goes, so a crash in
    // between still leaves one.
    KeepNow();
    Discard(copy);
}

void TRecovery::Discard(const TLeftBehind& copy) { QFile::remove(copy.CopyFile); }
