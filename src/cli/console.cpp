#include "cli/console.h"

#include <QDir>

namespace veltrano {

void say(std::FILE *to, const QString &text) { std::fputs(text.toLocal8Bit().constData(), to); }

int fail(const QString &text)
{
    say(stderr, QStringLiteral("veltrano: %1\n").arg(text));
    return 2;
}

QString native(const QString &path) { return QDir::toNativeSeparators(path); }

} // namespace veltrano
