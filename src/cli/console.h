#pragma once
// How the commands talk: lines on stdout and stderr in the system's encoding, failures with the
// program's name and exit status 2, paths as the system writes them, and a progress line.
#include <QElapsedTimer>
#include <QString>

#include <cstdio>

namespace veltrano {

void say(std::FILE *to, const QString &text);
// "veltrano: text" on stderr; returns the exit status of a command that could not run.
int fail(const QString &text);
QString native(const QString &path);

// The progress line on stderr: rewritten in place on a terminal; otherwise (a log file, a pipe)
// a line each time another 1 % is done or 2 seconds have passed, whichever comes first, and the
// last one, each only once.
class Progress {
public:
    // `what`: the line's start, as QT_TRANSLATE_NOOP("CommandLine", ...) marks it.
    explicit Progress(const char *what);
    // Always true: a command stops for its own reasons.
    bool operator()(qint64 done, qint64 total);
    // Ends a line left open on a terminal (a run stopped half-way), so what follows starts a line.
    void endLine();

private:
    const char *m_what;
    bool m_tty;
    bool m_open = false;
    qint64 m_shown = -1;
    QElapsedTimer m_clock;
};

} // namespace veltrano
