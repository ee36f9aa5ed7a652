/*
 * Writes what the commands print: text in the system's 8-bit encoding, failure lines that carry
 * the program's name and return exit status 2, and a progress reporter that drops updates coming
 * too often. Progress keeps the last count it printed and a timer that restarts at each print, so
 * a repeated count or an early call prints nothing.
 */
#include "cli/console.h"

#include "cli/command_line_text.h"

#include "core/platform/platform.h"

#include <QDir>

namespace veltrano {

void say(std::FILE *to, const QString &text) { std::fputs(text.toLocal8Bit().constData(), to); }

int fail(const QString &text)
{
    say(stderr, QStringLiteral("veltrano: %1\n").arg(text));
    return 2;
}

QString native(const QString &path) { return QDir::toNativeSeparators(path); }

Progress::Progress(const char *what) : m_what(what), m_tty(platform::isTerminal(stderr)) { m_clock.start(); }

bool Progress::operator()(qint64 done, qint64 total)
{
    if (total <= 0 || done == m_shown)
        return true;
    const bool last = done >= total;
    // A terminal is redrawn every 200 ms. Elsewhere a line is printed after 2 s, on the first call
    // (m_shown is still -1), or when the whole percent changes. With total 1000 and 9 shown, done
    // 15 prints, because 1500/1000 = 1 is more than 900/1000 = 0.
    const bool due = m_tty ? m_clock.elapsed() >= 200
                           : m_clock.elapsed() >= 2000 || m_shown < 0 || done * 100 / total > m_shown * 100 / total;
    if (!last && !due)
        return true;
    m_clock.restart();
    m_shown = done;
    const QString line = CommandLineText::tr("%1 %2 из %3").arg(CommandLineText::tr(m_what)).arg(done).arg(total);
    say(stderr, m_tty ? QStringLiteral("\r") + line + (last ? QStringLiteral("\n") : QString()) : line + u'\n');
    m_open = m_tty && !last;
    return true;
}

void Progress::endLine()
{
    if (m_open)
        say(stderr, QStringLiteral("\n"));
    m_open = false;
}

} // namespace veltrano
