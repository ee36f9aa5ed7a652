/*
 * Asks for the sent-ADIF's file with the save dialog in a loop. A cancel, which gives an empty
 * name, or any file other than the log ends the loop. Picking the log shows a note and asks again.
 */
#include "ui/batch/sent_adif_path.h"

#include "ui/common/prompts.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace veltrano {

namespace {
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
        const QString sent = prompts.saveFile(parent, {QCoreApplication::translate("SentAdifPath", "ADIF отправленных QSL"),
                                                       QCoreApplication::translate("SentAdifPath", "Файл ADIF (*.adi)|*.adi"),
                                                       QStringLiteral("adi"), {}, 0, FileKind::Logs});
        if (sent.isEmpty() || !isTheLog(sent, logPath))
            return sent;
        prompts.message(parent, windowTitle,
                        QCoreApplication::translate(
                            "SentAdifPath", "Это файл самого лога. Отправленные QSL записываются в новый файл: выберите другое имя."),
                        MessageIcon::Information, MessageButtons::Ok);
    }
}

} // namespace veltrano
