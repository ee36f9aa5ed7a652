#include "ui/batch/sent_adif_path.h"

#include "ui/common/prompts.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace veltrano {

namespace {
QString tr(const char *text) { return QCoreApplication::translate("SentAdifPath", text); }

bool isTheLog(const QString &chosen, const QString &logPath)
{
    const QFileInfo a(chosen), b(logPath);
    // The same path, or another name of the same file (a link, "..").
    return a.absoluteFilePath() == b.absoluteFilePath()
           || (a.exists() && b.exists() && a.canonicalFilePath() == b.canonicalFilePath());
}
} // namespace

QString askSentAdifPath(QWidget *parent, Prompts &prompts, const QString &logPath, const QString &windowTitle)
{
    for (;;) {
        const QString sent = prompts.saveFile(parent, {tr("ADIF отправленных QSL"), tr("Файл ADIF (*.adi)|*.adi"),
                                                       QStringLiteral("adi"), {}, 0, FileKind::Logs});
        if (sent.isEmpty() || !isTheLog(sent, logPath))
            return sent;
        prompts.message(parent, windowTitle,
                        tr("Это файл самого лога. Отправленные QSL записываются в новый файл: выберите другое имя."),
                        MessageIcon::Information, MessageButtons::Ok);
    }
}

} // namespace veltrano
