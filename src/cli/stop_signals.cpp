#include "cli/stop_signals.h"

#include <QDir>
#include <QSet>

#include <atomic>
#include <csignal>
#include <mutex>
#include <thread>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace veltrano {

namespace {

// Set by the handler, read by the command: lock-free, so safe in a handler on any thread.
std::atomic<int> g_first{0};
static_assert(std::atomic<int>::is_always_lock_free);

#if defined(Q_OS_UNIX)
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction g_previous[std::size(kSignals)];
// A second signal wakes the clean-up thread through this pipe: a handler may only write.
int g_wake[2] = {-1, -1};

// The atomic writer's temporary files: ".NAME.XXXXXXXX.part" beside the file they become.
QStringList temporaries(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral(".*.part")}, QDir::Files | QDir::Hidden | QDir::System);
}

std::mutex g_foldersLock;
QStringList g_folders;
QSet<QString> g_before; // folder + name of each temporary file there before the run
std::thread g_cleaner;

extern "C" void onStopSignal(int signal)
{
    int none = 0;
    if (g_first.compare_exchange_strong(none, signal))
        return;
    const int saved = errno;
    const unsigned char s = static_cast<unsigned char>(signal);
    if (::write(g_wake[1], &s, 1) != 1)
        ::_exit(128 + signal);
    errno = saved;
}

void cleanUpAndEnd()
{
    unsigned char s = 0;
    ssize_t got;
    while ((got = ::read(g_wake[0], &s, 1)) < 0 && errno == EINTR) {
    }
    if (got != 1)
        return; // the run ended: the pipe was closed
    {
        std::lock_guard lock(g_foldersLock);
        for (const QString &folder : g_folders)
            for (const QString &name : temporaries(folder))
                if (!g_before.contains(folder + u'/' + name))
                    QFile::remove(QDir(folder).filePath(name));
    }
    ::_exit(128 + s);
}
#endif
} // namespace

StopSignals::StopSignals()
{
    g_first = 0;
#if defined(Q_OS_UNIX)
    if (::pipe(g_wake) == 0) {
        ::fcntl(g_wake[0], F_SETFD, FD_CLOEXEC);
        ::fcntl(g_wake[1], F_SETFD, FD_CLOEXEC);
        g_cleaner = std::thread(cleanUpAndEnd);
    }
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART; // the file being written goes on being written
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &action, &g_previous[i]);
#endif
}

StopSignals::~StopSignals()
{
#if defined(Q_OS_UNIX)
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
    if (g_wake[1] >= 0) {
        ::close(g_wake[1]);
        g_cleaner.join();
        ::close(g_wake[0]);
        g_wake[0] = g_wake[1] = -1;
    }
    std::lock_guard lock(g_foldersLock);
    g_folders.clear();
    g_before.clear();
#endif
}

void StopSignals::setFolders(const QStringList &folders)
{
#if defined(Q_OS_UNIX)
    std::lock_guard lock(g_foldersLock);
    g_folders.clear();
    g_before.clear();
    for (const QString &f : folders) {
        if (f.isEmpty())
            continue;
        const QString folder = QDir(f).absolutePath();
        if (g_folders.contains(folder))
            continue;
        g_folders << folder;
        for (const QString &name : temporaries(folder))
            g_before.insert(folder + u'/' + name);
    }
#else
    Q_UNUSED(folders);
#endif
}

int StopSignals::signalNumber() { return g_first.load(); }

QString StopSignals::signalName() const
{
    switch (signalNumber()) {
    case SIGINT: return QStringLiteral("SIGINT");
    case SIGTERM: return QStringLiteral("SIGTERM");
#if defined(Q_OS_UNIX)
    case SIGHUP: return QStringLiteral("SIGHUP");
#endif
    default: return QString::number(signalNumber());
    }
}

} // namespace veltrano
