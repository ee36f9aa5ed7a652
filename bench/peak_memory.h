#pragma once
// The benchmarks' memory figures, from the kernel: the process's peak resident size so far, and
// its resident size now.
#include <QByteArray>
#include <QFile>

// A "Vm...:" line of /proc/self/status in kilobytes, or -1 where /proc cannot tell.
inline long statusKb(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toLong();
    return -1;
}

inline long peakKb() { return statusKb("VmHWM:"); }
inline long residentKb() { return statusKb("VmRSS:"); }

// The peak so far is forgotten: from here on peakKb() is the peak of what follows.
inline void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}
