/*
 * Runs a helper program that loads a library in its own process, and turns the way that process
 * ends into either a plain return or an EPackageError naming the original file. ProvePackageLoads
 * calls RunProbe, which spawns the helper with the library path and package name, gathers its
 * error stream through a pipe and then reaps it. One deadline covers both the reading and the
 * waiting.
 */
#include "host/design/PackageProbe.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <vector>

extern char** environ;

namespace {

constexpr auto ProbeTimeLimit = std::chrono::seconds(5);
// What the test process may say; more is cut.
constexpr qsizetype MaxReport = 64 * 1024;

// The probe program lies beside this library.
QByteArray ProbeProgram()
{
    // The address of a function in this library tells dladdr which loaded image to report, so the
    // folder depends neither on the current directory nor on the main executable.
    Dl_info info{};
    dladdr(reinterpret_cast<const void*>(&ProvePackageLoads), &info);
    const QString folder = QFileInfo(QString::fromLocal8Bit(info.dli_fname ? info.dli_fname : "")).absolutePath();
    return QFile::encodeName(QDir(folder).filePath(QStringLiteral("zyrplan-package-probe")));
}

// The host's environment; a sanitizer build lets the probe die by the
// signal itself instead of reporting it, as a normal build does.
std::vector<QByteArray> ProbeEnvironment()
{
    std::vector<QByteArray> env;
    // The host's own options are joined on behind these: ASAN_OPTIONS=detect_leaks=0 ends up as
    // "...handle_abort=0:detect_leaks=0", in a single entry.
    QByteArray asan = "ASAN_OPTIONS=handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0";
    for (char** e = environ; *e; ++e) {
        const QByteArray entry(*e);
        if (entry.startsWith("ASAN_OPTIONS="))
            asan += ':' + entry.mid(int(std::strlen("ASAN_OPTIONS=")));
        else
            env.push_back(entry);
    }
    env.push_back(asan);
    return env;
}

// Status is the raw wait status and means something only when Finished is true, that is, when the
// process ended before it had to be killed.
struct TProbeOutcome {
    bool Finished = false;
    int Status = 0;
    QByteArray Report;
};

TProbeOutcome RunProbe(const QByteArray& program, const QByteArray& library, const QByteArray& name)
{
    int pipeFds[2];
    // Close-on-exec keeps both pipe ends out of the new program; only the duplicate on descriptor
    // 2 survives there.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) throw EPackageError(QString::fromLocal8Bit(std::strerror(errno)));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    // These arrays own the bytes that envp and argv point into, so they must stay alive and
    // unchanged until posix_spawn returns.
    std::vector<QByteArray> env = ProbeEnvironment();
    std::vector<char*> envp;
    for (QByteArray& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    QByteArray programArg = program, libraryArg = library, nameArg = name;
    char* argv[] = {programArg.data(), libraryArg.data(), nameArg.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.constData(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // While the host held a write end, read would never report the end of the stream and each
    // probe would last until the deadline.
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        throw EPackageError(QStringLiteral("cannot start the test process %1: %2")
                                .arg(QFile::decodeName(program), QString::fromLocal8Bit(std::strerror(spawned))));
    }
    TProbeOutcome outcome;
    const auto deadline = std::chrono::steady_clock::now() + ProbeTimeLimit;
    const auto left = [&deadline] {
        using std::chrono::milliseconds;
        // Clamped at zero because poll takes a negative timeout as "wait forever".
        const auto ms = std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now());
        return int(std::max<long long>(0, ms.count()));
    };
    // Its report ends when it exits (or hands its error stream on: then the deadline ends the wait).
    for (;;) {
        pollfd p{pipeFds[0], POLLIN, 0};
        const int ready = poll(&p, 1, left());
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char buffer[4096];
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        // Output past the limit is still read and dropped, since a full pipe would block the
        // process in its write.
        if (outcome.Report.size() < MaxReport) outcome.Report.append(buffer, int(n));
    }
    close(pipeFds[0]);
    // A closed error stream does not prove that the process has ended, so it is polled without
    // blocking. After a kill the blocking waitpid only removes the zombie, and Finished stays
    // false.
    for (;;) {
        const pid_t done = waitpid(pid, &outcome.Status, WNOHANG);
        if (done == pid) {
            outcome.Finished = true;
            break;
        }
        if (done < 0 && errno != EINTR) break;
        if (left() == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            break;
        }
        usleep(1000);
    }
    return outcome;
}

} // namespace

void ProvePackageLoads(const String& fileName, const String& library, const String& packageName)
{
    const auto fail = [&fileName](const String& why) {
        return EPackageError(QStringLiteral("Cannot load package '%1': %2").arg(fileName, why));
    };
    TProbeOutcome outcome;
    try {
        outcome = RunProbe(ProbeProgram(), QFile::encodeName(library), packageName.toUtf8());
    } catch (const EPackageError& e) {
        throw fail(e.Message());
    }
    // This test comes first: after a timeout Status can still be 0, which the later checks would
    // read as success.
    if (!outcome.Finished)
        throw fail(QStringLiteral("it did not load within %1 seconds in a test process").arg(ProbeTimeLimit.count()));
    if (WIFSIGNALED(outcome.Status)) {
        const int signal = WTERMSIG(outcome.Status);
        throw fail(QStringLiteral("loading it killed a test process with signal %1 (%2)")
                       .arg(signal)
                       .arg(QString::fromLocal8Bit(strsignal(signal))));
    }
    if (WEXITSTATUS(outcome.Status) == 0) return;
    // Its reason is its last line; whatever the library printed comes before.
    QString reason = QString::fromLocal8Bit(outcome.Report).trimmed().section(QLatin1Char('\n'), -1);
    // Loader messages name the private copy, a path the user has never seen.
    reason.replace(library, fileName);
    if (reason.isEmpty())
        reason = QStringLiteral("a test process loading it ended with status %1").arg(WEXITSTATUS(outcome.Status));
    throw fail(reason);
}
