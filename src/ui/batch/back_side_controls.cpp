/*
 * A panel for printing chosen parts of the design onto cards that are already printed, with a card
 * size, an output target and a list of checkable parts. prepare() checks the choices and asks the
 * user what it needs. It returns a Job, which is a description plus a closure that does the
 * printing later from the plan and a progress sink. restoreChoices and saveChoices keep the
 * choices in QSettings as text keys rather than indexes.
 */
#include "ui/batch/back_side_controls.h"

#include "core/render/page.h"
#include "ui/common/history_keys.h"
#include "ui/common/prompts.h"
#include "ui/batch/print_sheets.h"
#include "ui/output/printer_calibration.h"
#include "ui/output/printer_offsets.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSettings>

#include <memory>

namespace veltrano {

namespace {
// The list's rows: the elements by the element table, the log's fields by the log field table,
// then the log's ruling and captions.
constexpr int kTableRow = kElementCount + kLogCellCount;

enum class Target { DefaultPrinter, ChosenPrinter, Pdf };
// Both key tables follow the order of their combo boxes' items, and the Target order as well,
// because the current index selects the key directly.
constexpr const char *kTargetKeys[] = {"default_printer", "chosen_printer", "pdf"};
constexpr const char *kSizeKeys[] = {"140x90", "iaru", "custom"};
} // namespace

BackSideControls::BackSideControls(AppContext ctx, QWidget *parent) : QWidget(parent), m_ctx(std::move(ctx))
{
    setObjectName(QStringLiteral("back_side"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);

    m_size = new QComboBox;
    m_size->setObjectName(QStringLiteral("card_size"));
    m_size->addItem(tr("140 × 90 мм"));
    m_size->addItem(tr("IARU 139,7 × 88,9 мм"));
    m_size->addItem(tr("Другой размер"));
    m_custom = new QLineEdit;
    m_custom->setObjectName(QStringLiteral("card_size_custom"));
    m_custom->setPlaceholderText(tr("Ш x В, мм: 148x105"));
    m_custom->setToolTip(tr("Ширина и высота карточки в миллиметрах, каждая от %1 до %2")
                             .arg(kMinCardSideMm).arg(kMaxCardSideMm));
    m_target = new QComboBox;
    m_target->setObjectName(QStringLiteral("back_side_output"));
    m_target->addItems({tr("Принтер по умолчанию"), tr("Выбрать принтер…"), tr("Один файл PDF")});
    auto *calibrate = new QPushButton(tr("Калибровка принтера…"));
    calibrate->setObjectName(QStringLiteral("calibrate_printer"));

    m_parts = new QListWidget;
    m_parts->setObjectName(QStringLiteral("back_side_parts"));
    m_parts->setToolTip(tr("Что печатать на готовых карточках; фон и рамка не печатаются"));
    for (int i = 0; i < kElementCount; ++i)
        m_parts->addItem(elementName(i));
    for (int i = 0; i < kLogCellCount; ++i)
        m_parts->addItem(logFieldName(i));
    m_parts->addItem(tr("LOG: линии и заголовки"));
    // Every row is checkable but not selectable, so a click only toggles its tick.
    for (int i = 0; i < m_parts->count(); ++i)
        m_parts->item(i)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    // Columns that wrap, so the whole list fits a few rows of the window.
    m_parts->setFlow(QListView::TopToBottom);
    m_parts->setWrapping(true);
    m_parts->setResizeMode(QListView::Adjust);
    // Six rows' height plus the frame and 4 pixels of slack. With top-to-bottom wrapping, the
    // items fill columns of about six rows.
    m_parts->setFixedHeight(m_parts->sizeHintForRow(0) * 6 + 2 * m_parts->frameWidth() + 4);
    setParts(BackSideParts::contactData());

    grid->addWidget(new QLabel(tr("Размер карточки")), 0, 0);
    grid->addWidget(m_size, 0, 1);
    grid->addWidget(m_custom, 0, 2);
    grid->addWidget(new QLabel(tr("Куда")), 0, 3);
    grid->addWidget(m_target, 0, 4);
    grid->addWidget(calibrate, 0, 5);
    grid->addWidget(m_parts, 1, 0, 1, 6);
    grid->setColumnStretch(2, 1);

    // The custom field is usable only with "other size" selected. Calling the lambda once sets its
    // initial state.
    const auto sizeChanged = [this] { m_custom->setEnabled(m_size->currentIndex() == 2); };
    connect(m_size, &QComboBox::currentIndexChanged, this, sizeChanged);
    sizeChanged();
    connect(calibrate, &QPushButton::clicked, this, &BackSideControls::calibrate);
}

BackSideParts BackSideControls::parts() const
{
    BackSideParts p;
    // Rows map as elements first, then log cells at kElementCount + i, then the ruling row last;
    // setParts uses the same mapping.
    const auto ticked = [this](int row) { return m_parts->item(row)->checkState() == Qt::Checked; };
    for (int i = 0; i < kElementCount; ++i)
        p.elements[std::size_t(i)] = ticked(i);
    for (int i = 0; i < kLogCellCount; ++i)
        p.cells[std::size_t(i)] = ticked(kElementCount + i);
    p.table = ticked(kTableRow);
    return p;
}

void BackSideControls::setParts(const BackSideParts &p)
{
    const auto tick = [this](int row, bool on) { m_parts->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked); };
    for (int i = 0; i < kElementCount; ++i)
        tick(i, p.elements[std::size_t(i)]);
    for (int i = 0; i < kLogCellCount; ++i)
        tick(kElementCount + i, p.cells[std::size_t(i)]);
    tick(kTableRow, p.table);
}

std::optional<QSizeF> BackSideControls::cardMm(QString *error) const
{
    // The two presets return their constants without reading the custom text.
    if (m_size->currentIndex() == 0)
        return kStandardCardMm;
    if (m_size->currentIndex() == 1)
        return kIaruCardMm;
    CardSizeCheck check;
    const auto mm = parseCardSize(m_custom->text(), &check);
    // There are three messages: out of range with the parsed value, nothing typed, or the text
    // that could not be read. error is filled only when a pointer is given.
    if (!mm && error)
        *error = check.problem == CardSizeProblem::OutOfRange
                     ? tr("Размер карточки %1 не подходит: каждая сторона должна быть от %2 до %3 мм.")
                           .arg(check.detail).arg(kMinCardSideMm).arg(kMaxCardSideMm)
                     : check.detail.isEmpty()
                     ? tr("Введите размер карточки в миллиметрах, например 148x105.")
                     : tr("Размер карточки «%1» не понятен. Введите ширину и высоту в миллиметрах, например 148x105.")
                           .arg(check.detail);
    return mm;
}

std::optional<BackSideControls::Job> BackSideControls::prepare(BatchPlan &plan)
{
    Prompts &ask = *m_ctx.prompts;
    const QString title = tr("На готовых карточках");
    const auto tell = [&](const QString &text) { ask.message(this, title, text, MessageIcon::Information, MessageButtons::Ok); };
    QString error;
    const std::optional<QSizeF> mm = cardMm(&error);
    if (!mm) {
        tell(error);
        return std::nullopt;
    }
    const BackSideParts ticked = parts();
    if (!ticked.any()) {
        tell(tr("Не отмечено, что печатать на карточках."));
        return std::nullopt;
    }
    // The design is scaled to the card; what still runs off it is checked on the cards the
    // contacts get, whose log texts are what is printed.
    const OffPage off = backSidesOffPage(plan, ticked, *mm);
    if (!off.empty()) {
        QStringList names;
        for (ElementId id : off.elements)
            names << QStringLiteral("«%1»").arg(elementName(index(id)));
        if (off.log)
            names << QStringLiteral("LOG");
        if (!ask.message(this, title,
                         tr("На карточке %1 × %2 мм не помещается: %3. Печатать всё равно?")
                             .arg(mm->width()).arg(mm->height()).arg(names.join(QStringLiteral(", "))),
                         MessageIcon::Question, MessageButtons::OkCancel))
            return std::nullopt;
    }

    const QSizeF card = *mm;
    const Target target = Target(m_target->currentIndex());
    if (target == Target::Pdf) {
        const QString path = ask.saveFile(this, {tr("Готовые карточки в PDF"), tr("Файл PDF (*.pdf)|*.pdf"), QStringLiteral("pdf"), {}, 0, FileKind::Exports});
        if (path.isEmpty())
            return std::nullopt;
        // The closure captures the parts, size and path by value, because the job runs after this
        // method returns.
        return Job{tr("в файле %1").arg(QDir::toNativeSeparators(path)),
                   [ticked, card, path](const BatchPlan &p, const BatchProgress &progress) {
                       return writeBackSidePdf(p, ticked, card, path, progress);
                   }};
    }
    // Either printer goes through the print dialog, which states the cards: one click never
    // prints a whole log unasked. The default printer is where the dialog opens for both.
    std::shared_ptr<QPrinter> printer;
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // The default printer is used only when that target is chosen and a default exists. Otherwise
    // the print dialog starts from Qt's plain printer.
    printer = target == Target::DefaultPrinter && !info.isNull() ? std::make_shared<QPrinter>(info, QPrinter::HighResolution)
                                                                 : std::make_shared<QPrinter>(QPrinter::HighResolution);
    const int cards = int(plan.cards.size());
    const std::optional<SheetRange> range = askPrintSheets(this, ask, *printer, cards, tr("готовых карточек: %1").arg(cards));
    if (!range)
        return std::nullopt;
    // The range is 1-based. With 10 cards and sheets 3 to 5, mid(2, 3) keeps cards 3, 4 and 5. The
    // caller's plan is trimmed in place.
    plan.cards = plan.cards.mid(range->first - 1, range->count());
    printer->setDocName(tr("Карточки QSL"));
    // A file printed from the print dialog is no paper in a printer: it takes no offsets.
    const bool toFile = printer->outputFormat() == QPrinter::PdfFormat;
    const QPointF offset = toFile ? QPointF() : printerOffsetMm(printer->printerName());
    const QString where = toFile ? tr("в файле %1").arg(QDir::toNativeSeparators(printer->outputFileName()))
                                 : tr("на принтере %1").arg(printer->printerName());
    // The shared pointer keeps the printer alive until the job runs.
    return Job{where, [printer, ticked, card, offset](const BatchPlan &p, const BatchProgress &progress) {
                   // Each page is exactly the card size in millimetres.
                   const QPageSize paper(card, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
                   PageWriter pages(*printer, paper, printer->resolution());
                   BatchResult r;
                   if (pages.begin() != PageError::None) {
                       r.error = BatchError::JobRefused;
                       return r;
                   }
                   r = paintBackSides(pages, p, ticked, card, offset, progress);
                   if (r.cancelled || r.error != BatchError::None || r.made == 0) {
                       // A stopped job is not printed half, and a job of no card prints no blank
                       // page: no card went out.
                       printer->abort();
                       // Clearing the count and the carded list tells the caller that nothing was
                       // printed.
                       r.made = 0;
                       r.carded.clear();
                   }
                   // finish() runs after an abort too, which closes the page writer either way.
                   pages.finish();
                   return r;
               }};
}

void BackSideControls::calibrate()
{
    // The calibration dialog opens window-modal and deletes itself when closed.
    auto *dialog = new PrinterCalibrationDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void BackSideControls::restoreChoices(const QSettings &s)
{
    const auto text = [&s](const char *key) { return s.value(QLatin1String(key)).toString(); };
    for (int i = 0; i < 3; ++i) {
        // A missing or unknown stored key leaves that box as it is.
        if (text("back_size") == QLatin1String(kSizeKeys[i]))
            m_size->setCurrentIndex(i);
        if (text("back_output") == QLatin1String(kTargetKeys[i]))
            m_target->setCurrentIndex(i);
    }
    m_custom->setText(text("back_custom_size"));
    // The parts change only when the key exists and every name is recognised by fromNames.
    // Otherwise the current ticks stay.
    if (s.contains(QStringLiteral("back_parts")))
        if (const auto p = BackSideParts::fromNames(text("back_parts").split(u',', Qt::SkipEmptyParts)))
            setParts(*p);
}

void BackSideControls::saveChoices(QSettings &s) const
{
    s.setValue(QStringLiteral("back_size"), QLatin1String(kSizeKeys[m_size->currentIndex()]));
    s.setValue(QStringLiteral("back_output"), QLatin1String(kTargetKeys[m_target->currentIndex()]));
    s.setValue(QStringLiteral("back_custom_size"), m_custom->text());
    // Parts are saved by name, joined with commas, in the form that restoreChoices splits.
    s.setValue(QStringLiteral("back_parts"), parts().names().join(u','));
}

} // namespace veltrano
