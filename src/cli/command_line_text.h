#pragma once
// The command line's texts share one translation context, "CommandLine", whichever file says them.
#include <QCommandLineParser>
#include <QCoreApplication>

namespace veltrano {

struct CommandLineText {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

// A command's option with its description in the command line's language; `value` names the
// value it takes, if any.
inline void addCommandOption(QCommandLineParser &parser, const char *name, const char *description,
                             const char *value = nullptr)
{
    QCommandLineOption o(QString::fromLatin1(name), CommandLineText::tr(description));
    if (value)
        o.setValueName(QString::fromLatin1(value));
    parser.addOption(o);
}

} // namespace veltrano
