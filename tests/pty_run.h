#pragma once
// The program run in a pseudo-terminal, as a user runs it from a terminal: its output read as the
// terminal shows it, Ctrl+C typed as the key (the terminal sends SIGINT to the program), other
// signals sent as a system sends them.
#include <QByteArray>
#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

namespace veltrano::test {

class PtyRun {
public:
    // Started with the system's environment less any display, in the given locale.
    PtyRun(const QString &exe, const QStringList &args, const QString &lang = QStringLiteral("en_US.UTF-8"))
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL", "LC_MESSAGES", "LANGUAGE"})
            env.remove(QString::fromLatin1(v));
        env.insert(QStringLiteral("LANG"), lang);
        // Everything the child needs is made before the fork: after it, only exec.
        std::vector<QByteArray> argBytes{exe.toLocal8Bit()}, envBytes;
        for (const QString &a : args)
            argBytes.push_back(a.toLocal8Bit());
        for (const QString &e : env.toStringList())
            envBytes.push_back(e.toLocal8Bit());
        std::vector<char *> argv, envp;
        for (QByteArray &a : argBytes)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        for (QByteArray &e : envBytes)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        m_pid = forkpty(&m_master, nullptr, nullptr, nullptr);
        if (m_pid == 0) {
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
    }
    ~PtyRun()
    {
        if (m_pid > 0 && m_status == kRunning) {
            ::kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_master >= 0)
            ::close(m_master);
    }
    bool started() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }

    // Reads what the terminal shows until `done` holds or `ms` pass; true when it held.
    bool waitUntil(const std::function<bool()> &done, int ms)
    {
        QElapsedTimer t;
        t.start();
        while (!done()) {
            if (t.elapsed() > ms || !pump(50))
                return done();
        }
        return true;
    }
    // The user's key on the terminal: Ctrl+C is "\x03".
    void type(const QByteArray &keys) { (void)!::write(m_master, keys.constData(), size_t(keys.size())); }
    void signal(int sig) { ::kill(m_pid, sig); }

    // Waits for the end: the exit status, or -1 for a program a signal killed, -2 for one still
    // going after `ms`.
    int finish(int ms)
    {
        QElapsedTimer t;
        t.start();
        while (m_status == kRunning && t.elapsed() < ms)
            pump(50);
        if (m_status == kRunning)
            return -2;
        while (pump(0)) {
        }
        return m_status;
    }
    // Everything the terminal showed.
    QString shown() const { return QString::fromLocal8Bit(m_shown); }

private:
    static constexpr int kRunning = -3;
    // Reads for up to `ms`; false once the program ended and nothing is left to read.
    bool pump(int ms)
    {
        pollfd p{m_master, POLLIN, 0};
        if (::poll(&p, 1, ms) > 0) {
            char buf[4096];
            const ssize_t n = ::read(m_master, buf, sizeof buf);
            if (n > 0) {
                m_shown.append(buf, n);
                return true;
            }
        }
        if (m_status == kRunning) {
            int st = 0;
            if (waitpid(m_pid, &st, WNOHANG) == m_pid)
                m_status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
            return true;
        }
        return false;
    }

    pid_t m_pid = -1;
    int m_master = -1;
    int m_status = kRunning;
    QByteArray m_shown;
};

} // namespace veltrano::test
