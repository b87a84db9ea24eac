// The designer as a process: unsaved work outlives a designer killed after
// an edit (the next start offers it back, and saved it is the very file the
// killed one would have saved), and the demo folder keeps the user's files.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

struct Designer {
    QProcess Process;
    Designer(const QString& folder, const QString& cache)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CACHE_HOME", cache);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        Process.setProcessEnvironment(env);
        Process.setWorkingDirectory(folder);
        Process.start(ZYRPLAN_DESIGNER, {"--demo", ".", "--script", "-"});
        EXPECT_TRUE(Process.waitForStarted());
    }
    // Runs the lines to the end of the script; what it printed.
    std::string Finish(const QByteArray& lines)
    {
        Process.write(lines);
        Process.closeWriteChannel();
        EXPECT_TRUE(Process.waitForFinished(30000));
        EXPECT_EQ(Process.exitCode(), 0) << Process.readAllStandardError().toStdString();
        return Process.readAllStandardOutput().toStdString();
    }
    // Sends the lines, waits until a recovery copy holds `text`, then kills the process.
    void KillOnceKept(const QByteArray& lines, const QString& cache, const QByteArray& text)
    {
        Process.write(lines);
        EXPECT_TRUE(Process.waitForBytesWritten());
        const QString copy = QDir(cache).filePath(
            QStringLiteral("zyrplan-designer/recovery/designer-%1.recovery").arg(Process.processId()));
        bool kept = false;
        for (int i = 0; i < 1000 && !kept; ++i) {
            QFile file(copy);
            kept = file.open(QIODevice::ReadOnly) && file.readAll().contains(text);
            if (!kept) QThread::msleep(10);
        }
        EXPECT_TRUE(kept) << copy.toStdString();
        Process.kill();
        Process.waitForFinished();
    }
};

QByteArray Contents(const QString& fileName)
{
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
    return file.readAll();
}

const QByteArray Edit = "select WebPlanner1.Header\nset Caption Killed week\nselect WebPlanner1\nset Left 24\n";

TEST(Recovery, UnsavedWorkOutlivesAKillAndComesBackByteForByte)
{
    QTemporaryDir work;
    const QString cache = work.filePath("cache");
    ASSERT_TRUE(QDir(work.path()).mkpath("killed") && QDir(work.path()).mkpath("kept"));
    const QString killed = work.filePath("killed"), kept = work.filePath("kept");
    // What a designer that is not killed saves.
    Designer(kept, work.filePath("other-cache")).Finish(Edit + "save saved.dfm\n");

    Designer(killed, cache).KillOnceKept(Edit, cache, "Left = 24");
    const std::string transcript = Designer(killed, cache).Finish("recover\nsave saved.dfm\n");
    const QString form = QDir(killed).filePath("demo.dfm");
    EXPECT_EQ(transcript, QStringLiteral("recovery: %1\nrecovered %1\nsaved saved.dfm\n").arg(form).toStdString());
    EXPECT_EQ(Contents(QDir(killed).filePath("saved.dfm")).toStdString(),
              Contents(QDir(kept).filePath("saved.dfm")).toStdString());
    // Restored and ended cleanly, nothing is left to offer.
    EXPECT_TRUE(QDir(cache).entryList({"zyrplan-designer/recovery/*"}, QDir::Files).isEmpty());
    EXPECT_EQ(Designer(killed, cache).Finish(""), "");

    // Discarded, it is offered no more.
    Designer(killed, cache).KillOnceKept(Edit, cache, "Left = 24");
    EXPECT_EQ(Designer(killed, cache).Finish("recover discard\n"),
              QStringLiteral("recovery: %1\ndiscarded the recovery copy of %1\n").arg(form).toStdString());
    EXPECT_EQ(Designer(killed, cache).Finish("recover\n"), "error: No recovery copy was left behind\n");
}

TEST(DemoFolder, AFormAlreadyThereKeepsItsModeAndItsText)
{
    QTemporaryDir work;
    QFile form(work.filePath("demo.dfm"));
    ASSERT_TRUE(form.open(QIODevice::WriteOnly));
    form.write("object IWForm1: TIWAppForm\n  Caption = 'Mine'\nend\n");
    form.close();
    ASSERT_TRUE(form.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_EQ(Designer(work.path(), work.filePath("cache")).Finish("components\n"), "IWForm1: TIWAppForm\n");
    struct stat status {};
    ASSERT_EQ(stat(QFile::encodeName(form.fileName()).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_EQ(Contents(form.fileName()), "object IWForm1: TIWAppForm\n  Caption = 'Mine'\nend\n");
}

} // namespace
