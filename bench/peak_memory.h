#pragma once
// The benchmarks' one memory figure: the process's peak resident size so far, from the kernel.
#include <QByteArray>
#include <QFile>

// Kilobytes, or -1 where /proc cannot tell.
inline long peakKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}
