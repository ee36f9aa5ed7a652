/*
 * Prints a sheet of composed cards. printSheet lays out the page, checks whether the sheet's cards
 * fit the printable area, settles a misfit through a SheetFitQuestion and then draws one sheet per
 * copy. askSheetFit builds that question over Prompts, and printOnDefaultPrinter finds the system
 * default printer and hands it to printSheet in landscape.
 */
#include "ui/output/sheet_printer.h"

#include "core/render/card_export.h"
#include "core/render/sheet.h"
#include "ui/common/prompts.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

namespace veltrano {

namespace {
// The context "SheetPrinter" matches the one in each QT_TRANSLATE_NOOP below, so the marked
// strings are found at translation time.
QString say(const char *text) { return QCoreApplication::translate("SheetPrinter", text); }
} // namespace

// A4 and Letter get fixed short names; any other size falls back to QPageSize::name().
QString paperName(const QPageLayout &layout)
{
    const QPageSize size = layout.pageSize();
    if (size.id() == QPageSize::A4)
        return QStringLiteral("A4");
    if (size.id() == QPageSize::Letter)
        return QStringLiteral("Letter");
    return size.name();
}

SheetFitQuestion askSheetFit(QWidget *parent, Prompts &prompts)
{
    return [parent, &prompts](const SheetFit &fit, const QString &paper) -> std::optional<SheetChoice> {
        const QString title = say(QT_TRANSLATE_NOOP("SheetPrinter", "Лист не помещается на бумаге"));
        // When neither whole cards nor a scaled sheet can be printed, the user is only told so,
        // and nullopt cancels the print.
        if (fit.whole < 1 && fit.scalePercent < 1) {
            prompts.message(parent, title,
                            say(QT_TRANSLATE_NOOP("SheetPrinter", "На бумаге %1 не помещается ни одна карточка. Выберите бумагу больше."))
                                .arg(paper),
                            MessageIcon::Warning, MessageButtons::Ok);
            return std::nullopt;
        }
        // Items and choices are appended in step, so a picked text's index is its SheetChoice.
        // With whole 4, asked 6 and scale 70, index 0 gives {4, 100} and index 1 gives {6, 70}.
        QStringList items;
        QVector<SheetChoice> choices;
        if (fit.whole > 0) {
            items << say(QT_TRANSLATE_NOOP("SheetPrinter", "Карточек на листе: %1, в натуральную величину")).arg(fit.whole);
            choices.append({fit.whole, 100});
        }
        if (fit.scalePercent > 0) {
            items << say(QT_TRANSLATE_NOOP("SheetPrinter", "Карточек на листе: %1, лист в масштабе %2 %"))
                         .arg(fit.asked)
                         .arg(fit.scalePercent);
            choices.append({fit.asked, fit.scalePercent});
        }
        const std::optional<QString> item = prompts.chooseItem(
            parent, title,
            say(QT_TRANSLATE_NOOP("SheetPrinter", "На бумаге %1 карточки листа (%2) целиком не помещаются. Как печатать?"))
                .arg(paper)
                .arg(fit.asked),
            items, 0);
        // A cancelled prompt, or a text that is not one of the items, gives nullopt.
        if (!item || !items.contains(*item))
            return std::nullopt;
        return choices[items.indexOf(*item)];
    };
}

QString printSheet(QPrinter &printer, const PrintedSheet &sheet, PrintLayout layout, const SheetFitQuestion &ask,
                   bool *cancelled)
{
    if (cancelled)
        *cancelled = false;
    const QString refused = say(QT_TRANSLATE_NOOP("SheetPrinter", "Принтер не принял задание."));
    // The page is set to landscape only for PrintLayout::Landscape; AsChosen keeps what the print
    // dialog set.
    PageWriter page(printer, printer.resolution(), layout == PrintLayout::Landscape);
    // The printable area is the printer's own, known once the orientation is set.
    QString cards = sheet.cardsPerSheet;
    // toInt gives 0 for text that is not a number, and an asked count of 0 skips the question.
    const SheetFit fit = fitSheet(page.printablePt(), cards.toInt());
    // Without a question, the scale that fits is taken when there is one; otherwise the print
    // counts as cancelled.
    if (fit.asked > 0 && !fit.fits()) {
        const std::optional<SheetChoice> choice =
            ask ? ask(fit, paperName(printer.pageLayout()))
                : fit.scalePercent > 0 ? std::optional<SheetChoice>(SheetChoice{fit.asked, fit.scalePercent}) : std::nullopt;
        if (!choice) {
            if (cancelled)
                *cancelled = true;
            return {};
        }
        // The chosen count replaces the sheet's own count, and the scale is applied before begin()
        // opens the page.
        cards = QString::number(choice->cards);
        page.scaleSheet(choice->percent);
    }
    // A failure at begin, newPage or finish returns the same refusal text.
    if (page.begin() != PageError::None)
        return refused;
    // A PDF file or a printer without copies of its own gets each copy as a page.
    const int copies = printer.supportsMultipleCopies() ? 1 : qMax(1, printer.copyCount());
    // The printer goes through a PDF of its own: a small picture is smoothed first, as for one.
    const CardComposition card = withSmoothPicture(sheet.card);
    for (int i = 0; i < copies; ++i) {
        // Each copy after the first starts on a new page, so N copies give N pages.
        if (i > 0 && page.newPage() != PageError::None)
            return refused;
        drawSheet(page.painter(), card, cards, page.target());
    }
    if (page.finish() != PageError::None)
        return refused;
    return {};
}

QString printOnDefaultPrinter(const PrintedSheet &sheet, QString *printerName, const SheetFitQuestion &ask,
                              bool *cancelled)
{
    if (cancelled)
        *cancelled = false;
    // The printer is looked up only when the user prints.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // A null info means no default printer is set up.
    if (info.isNull())
        return say(QT_TRANSLATE_NOOP("SheetPrinter", "Принтер по умолчанию не найден. Установите принтер и повторите печать."));
    QPrinter printer(info, QPrinter::HighResolution);
    if (!printer.isValid())
        return say(QT_TRANSLATE_NOOP("SheetPrinter", "Принтер по умолчанию недоступен."));
    if (printerName)
        *printerName = info.description().isEmpty() ? info.printerName() : info.description();
    return printSheet(printer, sheet, PrintLayout::Landscape, ask, cancelled);
}

} // namespace veltrano
