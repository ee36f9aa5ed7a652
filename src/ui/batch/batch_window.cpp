#include "ui/batch/batch_window.h"
#include "ui/common/window_helpers.h"

#include "ui/output/export_dialogs.h"

#include "core/adif/adif_writer.h"
#include "core/files/save_file.h"
#include "core/render/sheet.h"
#include "ui/batch/batch_contacts.h"
#include "ui/common/prompts.h"
#include "ui/output/export_dialogs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>

#include <memory>

namespace veltrano {

namespace {
QString u8(const char *s) { return QString::fromUtf8(s); }

template <typename W>
W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}
} // namespace

BatchWindow::BatchWindow(const AdifResult &log, QString logPath, DesignSource design, AppContext ctx, QWidget *parent)
    : QWidget(parent, Qt::Window), m_logPath(std::move(logPath)), m_design(std::move(design)), m_ctx(std::move(ctx)),
      m_skippedInLog(log.skipped)
{
    setObjectName(QStringLiteral("FormCards"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Карточки по логу — ") + QFileInfo(m_logPath).fileName());
    m_model = new BatchContactsModel(log.records, this);
    buildControls(log);
    // As wide as its controls need, and no larger than the screen: it scrolls on a small one.
    const QSize content = m_content->minimumSizeHint() + QSize(2, 2);
    resize(sizeWithinScreen(this, QSize(std::max(760, content.width()), std::max(620, content.height()))));
}

BatchWindow::~BatchWindow()
{
    // A run still going stops after its card; the window waits for it.
    m_stop = true;
    if (m_thread)
        m_thread->wait();
}

void BatchWindow::buildControls(const AdifResult &log)
{
    // Everything lies on a scrolled page, so the window fits a small screen (800 x 600 logical
    // pixels at 200 %) with its title bar, its buttons and "Закрыть" in reach.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = named(new QScrollArea, "page");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_content = new QWidget;
    scroll->setWidget(m_content);
    outer->addWidget(scroll);
    auto *top = new QVBoxLayout(m_content);

    auto *filters = new QHBoxLayout;
    m_since = named(new QLineEdit, "date_from");
    m_until = named(new QLineEdit, "date_to");
    for (QLineEdit *e : {m_since, m_until}) {
        e->setPlaceholderText(tr("ДД.ММ.ГГГГ"));
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(e->placeholderText()) + 16);
    }
    m_band = named(new QComboBox, "band");
    m_band->addItem(tr("Все"));
    m_band->addItems(m_model->bands());
    m_mode = named(new QComboBox, "mode");
    m_mode->addItem(tr("Все"));
    m_mode->addItems(m_model->modes());
    m_call = named(new QLineEdit, "call_filter");
    m_call->setPlaceholderText(tr("часть позывного"));
    m_call->setMinimumWidth(m_call->fontMetrics().horizontalAdvance(m_call->placeholderText()) + 16);
    m_notSent = named(new QCheckBox(tr("Не отправленные")), "not_sent");
    m_notSent->setToolTip(tr("Только QSO, у которых в логе QSL_SENT не Y"));
    filters->addWidget(new QLabel(tr("С")));
    filters->addWidget(m_since);
    filters->addWidget(new QLabel(tr("по")));
    filters->addWidget(m_until);
    filters->addWidget(new QLabel(tr("Диапазон")));
    filters->addWidget(m_band);
    filters->addWidget(new QLabel(tr("Вид связи")));
    filters->addWidget(m_mode);
    filters->addWidget(new QLabel(tr("Позывной")));
    filters->addWidget(m_call, 1);
    filters->addWidget(m_notSent);
    top->addLayout(filters);

    m_list = named(new QTableView, "cards_list");
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setDefaultSectionSize(m_list->fontMetrics().height() + 6);
    m_list->horizontalHeader()->setStretchLastSection(true);
    const int widths[] = {120, 80, 60, 130, 60, 50, 40};
    // No narrower than the heading, in whichever language it is.
    for (int c = 0; c < 7; ++c)
        m_list->setColumnWidth(c, std::max(widths[c], m_list->horizontalHeader()->sectionSizeHint(c)));
    top->addWidget(m_list, 1);

    auto *checks = new QHBoxLayout;
    auto *all = named(new QPushButton(tr("Отметить все")), "check_all");
    auto *none = named(new QPushButton(tr("Снять все")), "check_none");
    m_counts = named(new QLabel, "counts");
    checks->addWidget(all);
    checks->addWidget(none);
    checks->addWidget(m_counts, 1);
    if (log.skipped > 0) {
        auto *skipped = named(new QLabel(tr("Пропущено записей лога: %1").arg(log.skipped)), "skipped");
        skipped->setToolTip(tr("Записи без позывного или с испорченным полем"));
        checks->addWidget(skipped);
    }
    top->addLayout(checks);

    auto *cards = new QGroupBox(tr("Карточки"));
    auto *cardsRow = new QHBoxLayout(cards);
    auto *perContact = named(new QRadioButton(tr("Одна на каждое QSO")), "per_contact");
    m_perCall = named(new QRadioButton(tr("Одна на позывной (до двух QSO)")), "per_call");
    perContact->setChecked(true);
    cardsRow->addWidget(perContact);
    cardsRow->addWidget(m_perCall);
    cardsRow->addStretch(1);
    top->addWidget(cards);

    auto *out = new QGroupBox(tr("Вывод"));
    auto *grid = new QGridLayout(out);
    m_toFiles = named(new QRadioButton(tr("Файлы изображений")), "to_files");
    m_toPrinter = named(new QRadioButton(tr("Печать листами")), "to_printer");
    m_toPdf = named(new QRadioButton(tr("Один файл PDF")), "to_pdf");
    m_toFiles->setChecked(true);
    m_format = named(new QComboBox, "format");
    m_format->addItems({"PNG", "JPEG", "PDF", "BMP"}); // in the export dialog's order
    m_dpi = named(new QComboBox, "dpi");
    for (int dpi : kExportResolutions)
        m_dpi->addItem(QString::number(dpi));
    m_dpi->setCurrentText(QString::number(kDefaultExportDpi));
    m_folder = named(new QLineEdit, "out_dir");
    m_folder->setPlaceholderText(tr("папка для файлов"));
    auto *choose = named(new QPushButton(u8("…")), "choose_dir");
    choose->setToolTip(tr("Выбрать папку"));
    choose->setMaximumWidth(32);
    m_perSheet = named(new QComboBox, "sheet_count");
    m_perSheet->addItems({"1", "2", "3", "4"});
    m_perSheet->setCurrentIndex(3);
    m_writeSent = named(new QCheckBox(tr("Записать ADIF отправленных QSL (QSL_SENT Y) для импорта в лог")), "write_sent");
    grid->addWidget(m_toFiles, 0, 0);
    grid->addWidget(new QLabel(tr("Формат")), 0, 1);
    grid->addWidget(m_format, 0, 2);
    grid->addWidget(new QLabel(tr("Разрешение, dpi")), 0, 3);
    grid->addWidget(m_dpi, 0, 4);
    grid->addWidget(new QLabel(tr("Папка")), 1, 1);
    grid->addWidget(m_folder, 1, 2, 1, 3);
    grid->addWidget(choose, 1, 5);
    grid->addWidget(m_toPrinter, 2, 0);
    grid->addWidget(new QLabel(tr("Карточек на листе")), 2, 1);
    grid->addWidget(m_perSheet, 2, 2);
    grid->addWidget(m_toPdf, 3, 0);
    grid->addWidget(m_writeSent, 4, 0, 1, 6);
    grid->setColumnStretch(2, 1);
    top->addWidget(out);

    auto *bottom = new QHBoxLayout;
    m_progress = named(new QProgressBar, "progress");
    m_progress->setValue(0);
    m_run = named(new QPushButton(tr("Создать")), "run");
    m_cancel = named(new QPushButton(tr("Отмена")), "cancel");
    m_cancel->setEnabled(false);
    auto *close = named(new QPushButton(tr("Закрыть")), "close");
    bottom->addWidget(m_progress, 1);
    bottom->addWidget(m_run);
    bottom->addWidget(m_cancel);
    bottom->addWidget(close);
    top->addLayout(bottom);
    m_summary = named(new QLabel, "summary");
    m_summary->setWordWrap(true);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    top->addWidget(m_summary);

    m_settings = {m_since, m_until, m_band, m_mode, m_call, m_notSent, m_list, all, none, cards, out, m_run, close};

    for (QLineEdit *e : {m_since, m_until, m_call})
        connect(e, &QLineEdit::textChanged, this, &BatchWindow::applyFilter);
    for (QComboBox *c : {m_band, m_mode})
        connect(c, &QComboBox::currentIndexChanged, this, &BatchWindow::applyFilter);
    connect(m_notSent, &QCheckBox::toggled, this, &BatchWindow::applyFilter);
    connect(all, &QPushButton::clicked, this, [this] { m_model->checkShown(true); });
    connect(none, &QPushButton::clicked, this, [this] { m_model->checkShown(false); });
    connect(m_model, &BatchContactsModel::checksChanged, this, &BatchWindow::showCounts);
    connect(choose, &QPushButton::clicked, this, &BatchWindow::chooseFolder);
    connect(m_run, &QPushButton::clicked, this, &BatchWindow::run);
    connect(m_cancel, &QPushButton::clicked, this, &BatchWindow::cancel);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    const auto outputChanged = [this] {
        const Output o = output();
        m_format->setEnabled(o == Output::Files);
        m_folder->setEnabled(o == Output::Files);
        m_perSheet->setEnabled(o == Output::Printer);
        // A PDF has the card's real size; only bitmaps have a resolution to choose.
        m_dpi->setEnabled(o == Output::Files && m_format->currentText() != u"PDF");
    };
    for (QRadioButton *r : {m_toFiles, m_toPrinter, m_toPdf})
        connect(r, &QRadioButton::toggled, this, outputChanged);
    connect(m_format, &QComboBox::currentTextChanged, this, outputChanged);
    outputChanged();
    showCounts();
}

void BatchWindow::applyFilter()
{
    ContactFilter f;
    // A date that does not read as one bounds nothing and is shown in red.
    for (auto [edit, bound] : {std::pair{m_since, &f.since}, std::pair{m_until, &f.until}}) {
        const auto d = parseDateBound(edit->text());
        *bound = d.value_or(QString());
        edit->setStyleSheet(d ? QString() : QStringLiteral("color: #c00000"));
    }
    f.band = m_band->currentIndex() > 0 ? m_band->currentText() : QString();
    f.mode = m_mode->currentIndex() > 0 ? m_mode->currentText() : QString();
    f.callText = m_call->text();
    f.notSent = m_notSent->isChecked();
    m_model->setFilter(f);
}

void BatchWindow::showCounts()
{
    m_counts->setText(tr("Показано QSO: %1, отмечено: %2").arg(m_model->rowCount()).arg(m_model->checkedShown()));
}

void BatchWindow::chooseFolder()
{
    const QString dir = m_ctx.prompts->folder(this, tr("Папка для карточек"), m_folder->text());
    if (!dir.isEmpty())
        m_folder->setText(QDir::toNativeSeparators(dir));
}

BatchWindow::Output BatchWindow::output() const
{
    return m_toPrinter->isChecked() ? Output::Printer : m_toPdf->isChecked() ? Output::Pdf : Output::Files;
}

void BatchWindow::setRunning(bool running)
{
    for (QWidget *w : m_settings)
        w->setEnabled(!running);
    m_cancel->setEnabled(running);
}

void BatchWindow::cancel()
{
    if (!m_thread)
        return;
    m_stop = true;
    m_cancel->setEnabled(false);
    m_summary->setText(tr("Остановка после текущей карточки…"));
}

void BatchWindow::run()
{
    if (m_thread)
        return;
    Prompts &ask = *m_ctx.prompts;
    const auto tell = [this, &ask](const QString &text) {
        ask.message(this, tr("Карточки по логу"), text, MessageIcon::Information, MessageButtons::Ok);
    };
    const QVector<qsizetype> chosen = m_model->chosen();
    if (chosen.isEmpty()) {
        tell(tr("Не отмечено ни одного QSO."));
        return;
    }
    auto plan = std::make_shared<BatchPlan>();
    const CardDesign design = m_design();
    plan->design = design.project;
    plan->previous = design.previous;
    plan->log = m_model->log();
    plan->cards = groupContacts(plan->log, chosen, m_perCall->isChecked() ? Grouping::PerCall : Grouping::PerContact);
    const int dpi = m_dpi->currentText().toInt();
    const Output out = output();

    QString where;
    std::function<BatchResult(const BatchProgress &)> work;
    if (out == Output::Files) {
        const QString folder = QDir::fromNativeSeparators(m_folder->text().trimmed());
        if (folder.isEmpty()) {
            tell(tr("Укажите папку для файлов карточек."));
            return;
        }
        const ExportFormat format = *exportFormatFor(m_format->currentText());
        const QStringList existing = existingCardFiles(plan->log, plan->cards, format, folder);
        if (!existing.isEmpty()
            && !ask.message(this, tr("Карточки по логу"),
                            tr("В папке уже есть файлы с такими именами (%1, первый — %2). Заменить их?")
                                .arg(existing.size())
                                .arg(existing.first()),
                            MessageIcon::Question, MessageButtons::OkCancel))
            return;
        if (!QDir().mkpath(folder) || !QFileInfo(folder).isWritable()) {
            tell(tr("В папку %1 нельзя записать файлы.").arg(QDir::toNativeSeparators(folder)));
            return;
        }
        where = tr("в папке %1").arg(QDir::toNativeSeparators(QFileInfo(folder).absoluteFilePath()));
        work = [plan, folder, format, dpi](const BatchProgress &p) {
            return writeCardImages(*plan, folder, format, dpi, p);
        };
    } else if (out == Output::Pdf) {
        const QString path = ask.saveFile(this, {tr("Карточки в PDF"), tr("Файл PDF (*.pdf)|*.pdf"), QStringLiteral("pdf"), {}});
        if (path.isEmpty())
            return;
        where = tr("в файле %1").arg(QDir::toNativeSeparators(path));
        work = [plan, path](const BatchProgress &p) { return writeCardPdf(*plan, path, p); };
    } else {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) {
            tell(tr("Принтер по умолчанию не найден. Установите принтер и повторите печать."));
            return;
        }
        auto printer = std::make_shared<QPrinter>(info, QPrinter::HighResolution);
        printer->setPageOrientation(QPageLayout::Landscape);
        printer->setDocName(tr("Карточки QSL"));
        const int perSheet = m_perSheet->currentText().toInt();
        where = tr("на принтере %1").arg(info.printerName());
        work = [plan, printer, perSheet](const BatchProgress &p) {
            QPainter painter;
            BatchResult r;
            if (!painter.begin(printer.get())) {
                r.error = tr("Принтер не принял задание.");
                return r;
            }
            // The sheet 200 twips right and 400 down from the printable corner, as a sheet prints.
            const double res = printer->resolution();
            const QRectF sheet(200.0 / 1440 * res, 400.0 / 1440 * res, kSheetSize.width() / 96.0 * res,
                               kSheetSize.height() / 96.0 * res);
            r = paintCardSheets(painter, *printer, *plan, perSheet, sheet, p);
            if (r.cancelled)
                printer->abort(); // a stopped print job is not printed half
            painter.end();
            return r;
        };
    }
    m_sentPath.clear();
    if (m_writeSent->isChecked()) {
        const QString sent = ask.saveFile(this, {tr("ADIF отправленных QSL"), tr("Файл ADIF (*.adi)|*.adi"), QStringLiteral("adi"), {}});
        if (sent.isEmpty())
            return;
        if (QFileInfo(sent).absoluteFilePath() == QFileInfo(m_logPath).absoluteFilePath()
            || (QFileInfo::exists(sent) && QFileInfo(sent).canonicalFilePath() == QFileInfo(m_logPath).canonicalFilePath())) {
            tell(tr("Это файл самого лога. Отправленные QSL записываются в новый файл."));
            return;
        }
        m_sentPath = sent;
    }

    const int total = int(plan->cards.size());
    m_progress->setRange(0, total);
    m_progress->setValue(0);
    m_summary->setText(tr("Создаётся карточек: %1…").arg(total));
    m_stop = false;
    setRunning(true);
    auto result = std::make_shared<BatchResult>();
    QPointer<QProgressBar> bar = m_progress;
    m_thread = QThread::create([work, result, bar, this] {
        *result = work([bar, this](int done, int) {
            QMetaObject::invokeMethod(bar, [bar, done] { if (bar) bar->setValue(done); }, Qt::QueuedConnection);
            return !m_stop.load();
        });
    });
    m_thread->setParent(this); // gone with the window, which waits for it first
    connect(m_thread, &QThread::finished, this, [this, result, where, total, plan] {
        m_thread->deleteLater();
        m_thread = nullptr;
        if (!m_sentPath.isEmpty() && !result->carded.isEmpty()) {
            const QString error = saveFileAtomically(m_sentPath, writeSentAdif(plan->log, result->carded, QDate::currentDate()));
            if (!error.isEmpty())
                result->failed << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(m_sentPath), error);
        }
        done(*result, where, total);
    });
    m_thread->start();
}

void BatchWindow::done(const BatchResult &r, const QString &where, int total)
{
    setRunning(false);
    QStringList lines;
    if (!r.error.isEmpty())
        lines << tr("Не удалось: %1").arg(r.error);
    lines << tr("Создано карточек: %1 из %2 %3.").arg(r.made).arg(total).arg(where);
    if (r.cancelled)
        lines << tr("Остановлено по команде «Отмена».");
    if (!r.failed.isEmpty())
        lines << tr("Не записано: %1").arg(r.failed.join(QStringLiteral("; ")));
    if (m_skippedInLog > 0)
        lines << tr("Пропущено записей лога (без позывного или с ошибкой): %1.").arg(m_skippedInLog);
    if (!m_sentPath.isEmpty() && !r.carded.isEmpty())
        lines << tr("Отправленные QSL записаны в %1.").arg(QDir::toNativeSeparators(m_sentPath));
    m_summary->setText(lines.join(u'\n'));
    emit finished();
}

void BatchWindow::closeEvent(QCloseEvent *e)
{
    // Closing while cards are made stops the run first.
    m_stop = true;
    if (m_thread)
        m_thread->wait();
    QWidget::closeEvent(e);
}

} // namespace veltrano
