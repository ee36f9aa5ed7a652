/*
 * Turns the core's export and batch error values into sentences in the program's language.
 * failedCardText and batchErrorText both build on exportErrorText, so a PDF that could not be
 * started reads the same from either.
 */
#include "ui/common/error_texts.h"

#include <QCoreApplication>

namespace veltrano {

namespace {
// Translates at run time under the "ErrorTexts" context; QT_TRANSLATE_NOOP at each call site only
// marks the literal for extraction and passes it through unchanged.
QString u8(const char *s) { return QCoreApplication::translate("ErrorTexts", s); }
} // namespace

QString exportErrorText(ExportError error, const QString &detail)
{
    switch (error) {
    case ExportError::None: return {};
    case ExportError::PdfNotStarted: return u8(QT_TRANSLATE_NOOP("ErrorTexts", "файл PDF не удалось начать"));
    // The detail fills %1, so the message names the encoder that was missing.
    case ExportError::NoEncoder: return u8(QT_TRANSLATE_NOOP("ErrorTexts", "нет кодировщика %1")).arg(detail);
    // The detail already is the encoder's own sentence and is shown as it came.
    case ExportError::EncoderFailed: return detail;
    case ExportError::NothingOnCard: return u8(QT_TRANSLATE_NOOP("ErrorTexts", "ни один отмеченный текст не попадает на карточку"));
    }
    // A value outside the enumerators falls back to the detail text.
    return detail;
}

QString failedCardText(const FailedCard &card)
{
    // With no error code, the card's reason is shown verbatim. Otherwise the reason becomes the
    // detail, so a NoEncoder card with reason "X" reads "name: " followed by the encoder message
    // with "X".
    return QStringLiteral("%1: %2").arg(card.name,
                                        card.error == ExportError::None ? card.reason : exportErrorText(card.error, card.reason));
}

QString batchErrorText(const BatchResult &r)
{
    switch (r.error) {
    case BatchError::None: return {};
    case BatchError::PdfNotStarted: return exportErrorText(ExportError::PdfNotStarted, {});
    case BatchError::JobRefused: return u8(QT_TRANSLATE_NOOP("ErrorTexts", "Принтер не принял задание."));
    case BatchError::PageRefused: return u8(QT_TRANSLATE_NOOP("ErrorTexts", "принтер не принял следующую страницу"));
    // The batch carries its own reason for a file not written.
    case BatchError::NotWritten: return r.errorReason;
    }
    return r.errorReason;
}

} // namespace veltrano
