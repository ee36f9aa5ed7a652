/*
 * Builds the cards-from-log window: a scrolled page with the filter bar, the contacts list beside
 * a preview of the current contact's card, the grouping, order and date choices and four outputs,
 * with the buttons, progress and summary kept below the page. run turns the checked contacts into
 * a shared BatchPlan, asks whatever the chosen output needs, saves the choices, and starts the
 * work on a QThread that reports progress through queued calls and stops between cards once m_stop
 * is set. When the thread finishes, finishRun writes the sent-ADIF file for the contacts carded
 * and done shows the summary. Closing this window, or the window of its parent, while a run is
 * going asks first and waits for the thread.
 */
#include "ui/batch/batch_window.h"

#include "ui/batch/sent_adif_path.h"
#include "ui/output/sheet_printer.h"
#include "ui/batch/print_sheets.h"
#include "ui/common/window_helpers.h"

#include "ui/output/export_dialogs.h"

#include "core/adif/adif_writer.h"
#include "core/files/save_file.h"
#include "core/render/page.h"
#include "core/render/sheet.h"
#include "ui/batch/back_side_controls.h"
#include "ui/batch/batch_contacts.h"
#include "ui/batch/contact_filter_bar.h"
#include "ui/common/error_texts.h"
#include "ui/common/prompts.h"
#include "ui/common/write_errors.h"
#include "ui/output/export_dialogs.h"

#include "core/render/card_painter.h"

#include <QCheckBox>
#include <QPixmap>
#include <QSettings>
#include <QCoreApplication>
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
#include <QScrollBar>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>

#include <memory>

namespace veltrano {

namespace {
// Lets a non-ASCII literal such as the ellipsis be written in UTF-8 source.
QString u8(const char *s) { return QString::fromUtf8(s); }

} // namespace

// m_unusable holds the reason the log cannot be used, empty when it can; buildControls reads it to
// disable running.
BatchWindow::BatchWindow(const AdifResult &log, QString logPath, DesignSource design, AppContext ctx, QWidget *parent)
    : QWidget(parent, Qt::Window), m_logPath(std::move(logPath)), m_design(std::move(design)), m_ctx(std::move(ctx)),
      m_skippedInLog(log.skipped), m_unusable(unusableLogReason(log)), m_logHeader(log.headerText)
{
    setObjectName(QStringLiteral("FormCards"));
    // The filter on the parent's top-level window routes its close through stopRunFirst, so the
    // main window cannot close under a running batch without asking.
    if (parent)
        parent->window()->installEventFilter(this);
    // The window deletes itself when closed; the destructor then waits for any run.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Карточки по логу — ") + QFileInfo(m_logPath).fileName());
    m_model = new BatchContactsModel(log.records, this);
    buildControls(log);
    // All of it in view where the screen has room (no scroll bars), and no larger than the
    // screen: the page scrolls on a small one, the buttons below it stay.
    QSize wanted = m_content->sizeHint();
    // Item 1 of the outer layout is the actions layout buildControls adds after the page (item 0),
    // so the height wanted is the page's content plus the buttons and summary.
    wanted.rheight() += layout()->itemAt(1)->sizeHint().height();
    const QSize fits = sizeWithinScreen(this, wanted);
    if (fits.height() < wanted.height()) // the page's scroll bar takes from its width
        wanted.rwidth() += m_page->verticalScrollBar()->sizeHint().width();
    // Resized once to the wanted size, cut to the screen; a smaller screen leaves the page to
    // scroll.
    resize(sizeWithinScreen(this, wanted));
}

BatchWindow::~BatchWindow()
{
    // A run still going (the program is ending) stops after its card; the window waits for it
    // and writes the sent-ADIF of the cards made.
    m_stop = true;
    // The thread must end before finishRun reads the result it writes.
    if (m_thread)
        m_thread->wait();
    // m_running still set means the finished signal was never handled; with false, finishRun
    // writes the sent-ADIF but shows no summary, since the window is going.
    if (m_running)
        finishRun(false);
}

void BatchWindow::buildControls(const AdifResult &log)
{
    // The choices lie on a scrolled page, so the window fits a small screen (800 x 600 logical
    // pixels at 200 %); the buttons, the progress and the summary stay in view below it.
    auto *outer = new QVBoxLayout(this);
    // The outer layout has no margins so the page reaches the edges; the actions layout below
    // takes the content's side and bottom margins so its buttons line up with the page.
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_page = named(new QScrollArea, "page");
    m_page->setWidgetResizable(true);
    m_page->setFrameShape(QFrame::NoFrame);
    m_content = new QWidget;
    m_page->setWidget(m_content);
    // Stretch 1: the page takes any height the window gains, the actions keep theirs.
    outer->addWidget(m_page, 1);
    auto *top = new QVBoxLayout(m_content);
    auto *actions = new QVBoxLayout;
    actions->setContentsMargins(top->contentsMargins().left(), 0, top->contentsMargins().right(),
                                top->contentsMargins().bottom());
    outer->addLayout(actions);

    // The filter lists come from the whole log, not from what a filter shows.
    m_filters = new ContactFilterBar(m_model->bands(), m_model->modes());
    top->addWidget(m_filters);

    m_list = newContactsTable(m_model, "cards_list");
    // One width per column of the model, eight in all.
    const int widths[] = {120, 80, 60, 130, 60, 50, 40, 40};
    // No narrower than the heading, in whichever language it is.
    for (int c = 0; c < 8; ++c)
        m_list->setColumnWidth(c, std::max(widths[c], m_list->horizontalHeader()->sectionSizeHint(c)));
    // The selected contact's card, as it will be made, beside the list.
    m_preview = named(new QLabel, "card_preview");
    m_preview->setFrameShape(QFrame::StyledPanel);
    m_preview->setAlignment(Qt::AlignCenter);
    // Twice the frame width and 2 more, so the half-size card fits inside the panel.
    const int frame = 2 * m_preview->frameWidth() + 2;
    // Half the card image's size, rounded up: an odd width of 1001 gives 501, plus the frame.
    m_preview->setFixedSize((kCardImageRect.width() + 1) / 2 + frame, (kCardImageRect.height() + 1) / 2 + frame);
    m_preview->setToolTip(tr("Карточка выбранного QSO"));
    auto *listRow = new QHBoxLayout;
    listRow->addWidget(m_list, 1);
    listRow->addWidget(m_preview, 0, Qt::AlignTop);
    top->addLayout(listRow, 1);

    auto *checks = new QHBoxLayout;
    auto *all = named(new QPushButton(tr("Отметить все")), "check_all");
    auto *none = named(new QPushButton(tr("Снять все")), "check_none");
    m_counts = named(new QLabel, "counts");
    checks->addWidget(all);
    checks->addWidget(none);
    checks->addWidget(m_counts, 1);
    // The skipped-records label appears only when the log reader skipped some.
    if (log.skipped > 0) {
        auto *skipped = named(new QLabel(tr("Пропущено записей лога: %1").arg(log.skipped)), "skipped");
        skipped->setToolTip(tr("Записи без позывного или с испорченным полем"));
        checks->addWidget(skipped);
    }
    top->addLayout(checks);

    auto *cards = new QGroupBox(tr("Карточки"));
    auto *cardsRow = new QHBoxLayout(cards);
    m_dateForm = named(new QComboBox, "date_format");
    // The combo's index is used as the DateForm value in both directions, so the names must stay
    // in the enum's order.
    for (const char *form : kDateFormNames)
        m_dateForm->addItem(QString::fromLatin1(form));
    // The form of the user's language until the user picks one; the list shows dates in it too.
    m_dateForm->setCurrentIndex(int(m_ctx.dateForm));
    m_model->setDateForm(m_ctx.dateForm);
    // An emptied combo reports -1; the clamp keeps the model on a valid form.
    connect(m_dateForm, &QComboBox::currentIndexChanged, m_model,
            [this](int form) { m_model->setDateForm(DateForm(std::max(0, form))); });
    m_dateForm->setToolTip(tr("Как дата QSO пишется на карточке"));
    m_sort = named(new QComboBox, "sort");
    // run casts the index to SortOrder, so these items must stay in that enum's order.
    m_sort->addItems({tr("в порядке лога"), tr("по позывному"), tr("для бюро")});
    m_sort->setToolTip(tr("Для бюро: пачки по странам DXCC в порядке их префиксов (США по районам), в пачке по "
                          "позывному; имена файлов начинаются с номера в этом порядке"));
    auto *perContact = named(new QRadioButton(tr("Одна на каждое QSO")), "per_contact");
    // m_design may be empty; without a design the per-call choice is labelled as one QSO a card.
    const bool twoRows = m_design && m_design().project.second_row_on;
    m_perCall = named(new QRadioButton(twoRows ? tr("Одна на позывной (до двух QSO)")
                                               : tr("По позывным подряд (одно QSO на карточке)")), "per_call");
    if (!twoRows)
        m_perCall->setToolTip(tr("Вторая строка лога на карточке выключена: на каждой карточке одно QSO. "
                                 "Включите вторую строку в данных карточки, чтобы два QSO одного позывного "
                                 "шли на одну карточку."));
    // One card per QSO until restoreChoices picks per call.
    perContact->setChecked(true);
    cardsRow->addWidget(perContact);
    cardsRow->addWidget(m_perCall);
    cardsRow->addStretch(1);
    cardsRow->addWidget(new QLabel(tr("Порядок")));
    cardsRow->addWidget(m_sort);
    cardsRow->addWidget(new QLabel(tr("Дата")));
    cardsRow->addWidget(m_dateForm);
    top->addWidget(cards);

    auto *out = new QGroupBox(tr("Вывод"));
    auto *grid = new QGridLayout(out);
    m_toFiles = named(new QRadioButton(tr("Файлы изображений")), "to_files");
    m_toPrinter = named(new QRadioButton(tr("Печать листами")), "to_printer");
    m_toPdf = named(new QRadioButton(tr("Один файл PDF")), "to_pdf");
    m_toBackSide = named(new QRadioButton(tr("На готовых карточках")), "to_back_side");
    m_toBackSide->setToolTip(tr("Только отмеченные тексты и LOG, без фона и рамки, на карточку своего размера"));
    m_backSide = new BackSideControls(m_ctx);
    // Files until restoreChoices picks another output.
    m_toFiles->setChecked(true);
    m_format = named(new QComboBox, "format");
    m_format->addItems({"PNG", "JPEG", "PDF", "BMP"}); // in the export dialog's order
    m_dpi = named(new QComboBox, "dpi");
    for (int dpi : kExportResolutions)
        m_dpi->addItem(QString::number(dpi));
    // The default resolution; restoreChoices replaces it only with a value still listed.
    m_dpi->setCurrentText(QString::number(kDefaultExportDpi));
    m_folder = named(new QLineEdit, "out_dir");
    m_folder->setPlaceholderText(tr("папка для файлов"));
    auto *choose = named(new QPushButton(u8("…")), "choose_dir");
    choose->setToolTip(tr("Выбрать папку"));
    choose->setMaximumWidth(32);
    m_perSheet = named(new QComboBox, "sheet_count");
    m_perSheet->addItems({"1", "2", "3", "4"});
    // Index 3 is "4" cards a sheet.
    m_perSheet->setCurrentIndex(3);
    m_writeSent = named(new QCheckBox(tr("Записать ADIF отправленных QSL (QSL_SENT Y) для импорта в лог")), "write_sent");
    m_via = named(new QComboBox, "sent_via");
    m_via->addItem(tr("способ отправки не указывать"));
    // Each route's code is kept as the item's data, which saveChoices stores and restoreChoices
    // looks up with findData.
    for (const QslRoute &route : kQslRoutes)
        m_via->addItem(QCoreApplication::translate("QslRoute", route.name) + QStringLiteral(" (%1)").arg(QLatin1String(route.code)), QLatin1String(route.code));
    m_via->setToolTip(tr("QSL_SENT_VIA в файле отправленных QSL"));

    // Rows 0 and 1 hold the image-file choices, 2 the printer, 3 the PDF, 4 the back-side controls
    // and 5 the sent-ADIF choices.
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
    grid->addWidget(m_toBackSide, 4, 0, Qt::AlignTop);
    grid->addWidget(m_backSide, 4, 1, 1, 5);
    grid->addWidget(m_writeSent, 5, 0, 1, 4);
    grid->addWidget(m_via, 5, 4, 1, 2);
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
    actions->addLayout(bottom);
    m_summary = named(new QLabel, "summary");
    m_summary->setWordWrap(true);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for a short summary from the start; a longer one takes from the page above.
    m_summary->setMinimumHeight(m_summary->fontMetrics().lineSpacing() * 2);
    m_summary->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    actions->addWidget(m_summary);

    // The widgets setRunning disables during a run; Cancel is left out, since it is the one thing
    // to use then.
    m_settings = {m_filters, m_list, all, none, cards, out, m_run, close};
    connect(m_writeSent, &QCheckBox::toggled, m_via, &QWidget::setEnabled);
    // Starts disabled; the toggled connection above enables it only when restoreChoices or the
    // user actually checks the box, so an unchecked restore leaves it off.
    m_via->setEnabled(false);
    // The run button also leaves m_settings, so setRunning(false) never enables it again.
    if (!m_unusable.isEmpty()) {
        // A log the program cannot use: said at once, and nothing to run.
        m_summary->setText(tr("Карточки по этому файлу сделать нельзя: %1.").arg(m_unusable));
        m_summary->setStyleSheet(QStringLiteral("color: #c00000"));
        m_run->setEnabled(false);
        m_settings.removeAll(m_run);
    }

    connect(m_filters, &ContactFilterBar::changed, this, &BatchWindow::applyFilter);
    connect(all, &QPushButton::clicked, this, [this] { m_model->checkShown(true); });
    connect(none, &QPushButton::clicked, this, [this] { m_model->checkShown(false); });
    // The counts follow checks, filter resets and the grouping; the preview follows the current
    // row, resets and the date form.
    connect(m_model, &BatchContactsModel::checksChanged, this, &BatchWindow::showCounts);
    connect(m_model, &QAbstractItemModel::modelReset, this, &BatchWindow::showCounts);
    connect(m_perCall, &QRadioButton::toggled, this, &BatchWindow::showCounts);
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &BatchWindow::showPreview);
    connect(m_model, &QAbstractItemModel::modelReset, this, &BatchWindow::showPreview);
    connect(m_dateForm, &QComboBox::currentIndexChanged, this, &BatchWindow::showPreview);
    connect(choose, &QPushButton::clicked, this, &BatchWindow::chooseFolder);
    connect(m_run, &QPushButton::clicked, this, &BatchWindow::run);
    connect(m_cancel, &QPushButton::clicked, this, &BatchWindow::cancel);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Enables the controls of the chosen output only; it runs again on each radio toggle and each
    // format change.
    const auto outputChanged = [this] {
        const Output o = output();
        m_format->setEnabled(o == Output::Files);
        m_folder->setEnabled(o == Output::Files);
        m_perSheet->setEnabled(o == Output::Printer);
        m_backSide->setEnabled(o == Output::BackSide);
        // A PDF has the card's real size; only bitmaps have a resolution to choose.
        m_dpi->setEnabled(o == Output::Files && m_format->currentText() != u"PDF");
    };
    for (QRadioButton *r : {m_toFiles, m_toPrinter, m_toPdf, m_toBackSide})
        connect(r, &QRadioButton::toggled, this, outputChanged);
    connect(m_format, &QComboBox::currentTextChanged, this, outputChanged);
    // Set once before restoreChoices, whose radio changes then re-run it for the restored output.
    outputChanged();
    restoreChoices();
    showCounts();
    // The first row is made current so the preview shows a card whenever the list has one.
    if (m_model->rowCount() > 0)
        m_list->setCurrentIndex(m_model->index(0, 0));
    showPreview();
}

// Renders the current contact's card as a run would make it, at half size, or says there is none.
void BatchWindow::showPreview()
{
    const QModelIndex current = m_list->currentIndex();
    const QVector<qsizetype> shown = current.isValid() ? m_model->shownAt(current.row()) : QVector<qsizetype>();
    // No current row or no design leaves only the text.
    if (shown.isEmpty() || !m_design) {
        m_preview->setPixmap(QPixmap());
        m_preview->setText(tr("Нет выбранного QSO"));
        return;
    }
    const CardDesign design = m_design();
    // Rendered at 48 dpi times the screen's device pixel ratio and then labelled with that ratio,
    // so it shows at 48 dpi logical size yet sharp: at 200 % it is drawn at 96 dpi.
    const QImage card = renderCard(composeBatchCard(design.project, design.previous, m_model->log(), {shown[0], -1},
                                                    DateForm(m_dateForm->currentIndex())),
                                   96.0 / 2 * devicePixelRatioF());
    QPixmap pixmap = QPixmap::fromImage(card);
    pixmap.setDevicePixelRatio(devicePixelRatioF());
    m_preview->setPixmap(pixmap);
}

// The same INI file and group as saveChoices; every choice is read by the key it was saved under.
void BatchWindow::restoreChoices()
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Veltrano"), QStringLiteral("cards"));
    s.beginGroup(QStringLiteral("cards_from_log"));
    const auto text = [&s](const char *key) { return s.value(QLatin1String(key)).toString(); };
    m_filters->restore(s);
    // Looked up by text: a stored value no longer listed, such as a dropped resolution, leaves the
    // default; the date form is saved by its name, so renaming a form forgets the choice.
    for (auto [combo, key] : {std::pair{m_format, "format"},
                              std::pair{m_dpi, "dpi"}, std::pair{m_perSheet, "per_sheet"}, std::pair{m_dateForm, "date_form"}}) {
        const int i = combo->findText(text(key));
        if (i >= 0)
            combo->setCurrentIndex(i);
    }
    // The order is stored by index and clamped into the combo's range.
    m_sort->setCurrentIndex(std::clamp(s.value(QStringLiteral("sort"), 0).toInt(), 0, m_sort->count() - 1));
    const int via = m_via->findData(text("via"));
    if (via >= 0)
        m_via->setCurrentIndex(via);
    // Anything but "per_call" keeps one card per QSO.
    if (text("grouping") == u"per_call")
        m_perCall->setChecked(true);
    const QString out = text("output");
    (out == u"printer" ? m_toPrinter : out == u"pdf" ? m_toPdf : out == u"back_side" ? m_toBackSide : m_toFiles)->setChecked(true);
    m_backSide->restoreChoices(s);
    m_folder->setText(text("folder"));
    m_writeSent->setChecked(s.value(QStringLiteral("write_sent")).toBool());
}

// Writes what restoreChoices reads; run calls it only once the output's questions have been
// answered.
void BatchWindow::saveChoices() const
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Veltrano"), QStringLiteral("cards"));
    s.beginGroup(QStringLiteral("cards_from_log"));
    m_filters->save(s);
    s.setValue(QStringLiteral("grouping"), m_perCall->isChecked() ? QStringLiteral("per_call") : QStringLiteral("per_contact"));
    s.setValue(QStringLiteral("date_form"), m_dateForm->currentText());
    s.setValue(QStringLiteral("sort"), m_sort->currentIndex());
    const Output o = output();
    s.setValue(QStringLiteral("output"), o == Output::Printer    ? QStringLiteral("printer")
                                         : o == Output::Pdf      ? QStringLiteral("pdf")
                                         : o == Output::BackSide ? QStringLiteral("back_side")
                                                                 : QStringLiteral("files"));
    m_backSide->saveChoices(s);
    s.setValue(QStringLiteral("format"), m_format->currentText());
    s.setValue(QStringLiteral("dpi"), m_dpi->currentText());
    s.setValue(QStringLiteral("folder"), m_folder->text());
    s.setValue(QStringLiteral("per_sheet"), m_perSheet->currentText());
    s.setValue(QStringLiteral("write_sent"), m_writeSent->isChecked());
    s.setValue(QStringLiteral("via"), m_via->currentData().toString());
}

void BatchWindow::applyFilter()
{
    // The current contact's log index, taken before the reset wipes the current row.
    const QVector<qsizetype> was = m_model->shownAt(m_list->currentIndex().row());
    m_model->setFilter(m_filters->filter());
    // The contact shown stays where the filter keeps it; otherwise the first one listed, so the
    // preview shows a card whenever the list has one.
    if (m_model->rowCount() > 0)
        m_list->setCurrentIndex(m_model->index(was.isEmpty() ? 0 : std::max(0, m_model->rowOf(was[0])), 0));
}

void BatchWindow::showCounts()
{
    // The cards a run would make, after grouping, before it is started.
    const QVector<qsizetype> chosen = m_model->chosen();
    qsizetype cards = chosen.size();
    if (m_perCall->isChecked() && m_design)
        cards = groupContacts(m_model->log(), chosen, Grouping::PerCall, m_design().project.second_row_on != 0).size();
    m_counts->setText(tr("Показано QSO: %1, отмечено: %2, будет карточек: %3")
                          .arg(m_model->rowCount())
                          .arg(m_model->checkedShown())
                          .arg(cards));
}

void BatchWindow::chooseFolder()
{
    const QString dir = m_ctx.prompts->folder(this, tr("Папка для карточек"), m_folder->text());
    // An empty answer means the dialog was cancelled, and the folder text stays.
    if (!dir.isEmpty())
        m_folder->setText(QDir::toNativeSeparators(dir));
}

BatchWindow::Output BatchWindow::output() const
{
    // The radios are exclusive; image files are the fallback when no other is checked.
    return m_toPrinter->isChecked()    ? Output::Printer
           : m_toPdf->isChecked()      ? Output::Pdf
           : m_toBackSide->isChecked() ? Output::BackSide
                                       : Output::Files;
}

void BatchWindow::setRunning(bool running)
{
    // Every control in m_settings is disabled while a run is going, and Cancel only then is
    // enabled.
    for (QWidget *w : m_settings)
        w->setEnabled(!running);
    m_cancel->setEnabled(running);
}

void BatchWindow::cancel()
{
    if (!m_thread)
        return;
    // Only the flag is set; the worker sees it at its next progress call and ends, and the
    // finished signal then reports the cards made.
    m_stop = true;
    m_cancel->setEnabled(false);
    m_summary->setText(tr("Остановка после текущей карточки…"));
}

void BatchWindow::run()
{
    // One run at a time.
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
    // Shared so the worker's lambda and m_running both keep it alive after this method returns.
    auto plan = std::make_shared<BatchPlan>();
    const CardDesign design = m_design();
    plan->design = design.project;
    plan->previous = design.previous;
    plan->log = m_model->log();
    plan->cards = groupContacts(plan->log, chosen, m_perCall->isChecked() ? Grouping::PerCall : Grouping::PerContact,
                                plan->design.second_row_on != 0);
    plan->dateForm = DateForm(m_dateForm->currentIndex());
    // The order before any file is named: in the bureau's, each card's place starts its name.
    const SortOrder order = SortOrder(m_sort->currentIndex());
    std::shared_ptr<const CountryTable> countries;
    // The country table is needed only for the bureau order; if it cannot be read, the user is
    // told why and nothing runs.
    if (order == SortOrder::Bureau) {
        const CountryFile read = m_ctx.countries();
        if (!read.table) {
            tell(read.error);
            return;
        }
        countries = read.table;
    }
    // Sorted before any output is prepared, since image files are named in this order.
    plan->cards = sortCards(plan->log, std::move(plan->cards), order, countries.get()).cards;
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
        // Files that would be overwritten are counted and the first named before the user agrees
        // to replace them.
        const QStringList existing = existingCardFiles(plan->log, plan->cards, format, folder);
        if (!existing.isEmpty()
            && !ask.message(this, tr("Карточки по логу"),
                            tr("В папке уже есть файлы с такими именами (%1, первый — %2). Заменить их?")
                                .arg(existing.size())
                                .arg(existing.first()),
                            MessageIcon::Question, MessageButtons::OkCancel))
            return;
        // mkpath makes the folder where it is missing; a folder that exists but is not writable is
        // refused too.
        if (!QDir().mkpath(folder) || !QFileInfo(folder).isWritable()) {
            tell(tr("В папку %1 нельзя записать файлы.").arg(QDir::toNativeSeparators(folder)));
            return;
        }
        where = tr("в папке %1").arg(QDir::toNativeSeparators(QFileInfo(folder).absoluteFilePath()));
        // Runs on the worker thread, so it captures copies and the shared plan, never widgets.
        work = [plan, folder, format, dpi](const BatchProgress &p) {
            return writeCardImages(*plan, folder, format, dpi, p);
        };
    } else if (out == Output::Pdf) {
        const QString path = ask.saveFile(this, {tr("Карточки в PDF"), tr("Файл PDF (*.pdf)|*.pdf"), QStringLiteral("pdf"), {}, 0, FileKind::Exports});
        // An empty path means the save dialog was cancelled.
        if (path.isEmpty())
            return;
        where = tr("в файле %1").arg(QDir::toNativeSeparators(path));
        work = [plan, path](const BatchProgress &p) { return writeCardPdf(*plan, path, p); };
    } else if (out == Output::BackSide) {
        // prepare may shrink plan->cards to the sheets chosen in its print dialog, so it runs
        // before total is counted below.
        auto job = m_backSide->prepare(*plan);
        if (!job)
            return;
        where = job->where;
        // The job is moved into the worker's lambda, which calls it with the shared plan.
        work = [plan, job = std::move(*job)](const BatchProgress &p) { return job.work(*plan, p); };
    } else {
        // The print dialog first, stating the sheets: one click never sends a whole log to
        // whatever printer is the default. The user's paper until the dialog says otherwise.
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setPageSize(pageSizeOf(m_ctx.paper));
        printer->setPageOrientation(QPageLayout::Landscape);
        printer->setDocName(tr("Карточки QSL"));
        // At least one card a sheet, whatever the combo says.
        const int asked = std::max(1, m_perSheet->currentText().toInt());
        const int cards = int(plan->cards.size());
        const std::optional<SheetRange> range =
            askPrintSheets(this, ask, *printer, (cards + asked - 1) / asked, tr("карточек: %1").arg(cards));
        if (!range) {
            m_summary->setText(tr("Печать отменена: ничего не напечатано."));
            return;
        }
        // The cards of the sheets chosen, as the dialog counted them.
        plan->cards = plan->cards.mid(qsizetype(range->first - 1) * asked, qsizetype(range->count()) * asked);
        int perSheet = asked;
        // A paper that cannot hold the sheet's cards whole is asked about before printing.
        int percent = 100;
        // The paper's printable size in points decides whether the sheet's cards fit; the user
        // picks fewer cards or a scale, or cancels.
        const SheetFit fit = fitSheet(printer->pageLayout().paintRect(QPageLayout::Point).size(), perSheet);
        if (fit.asked > 0 && !fit.fits()) {
            const std::optional<SheetChoice> choice = askSheetFit(this, ask)(fit, paperName(printer->pageLayout()));
            if (!choice)
                return;
            perSheet = choice->cards;
            percent = choice->percent;
        }
        where = printer->outputFormat() == QPrinter::PdfFormat
                    ? tr("в файле %1").arg(QDir::toNativeSeparators(printer->outputFileName()))
                    : tr("на принтере %1").arg(printer->printerName());
        work = [plan, printer, perSheet, percent](const BatchProgress &p) {
            // Each sheet placed on the paper as "Печать" places it, in the orientation the
            // dialog left.
            PageWriter pages(*printer, printer->resolution(), false);
            pages.scaleSheet(percent);
            BatchResult r;
            // A print job that will not start yields a result with JobRefused and no cards made.
            if (pages.begin() != PageError::None) {
                r.error = BatchError::JobRefused;
                return r;
            }
            r = paintCardSheets(pages, *plan, perSheet, p);
            if (r.cancelled) {
                printer->abort(); // a stopped print job is not printed half, so no card went out
                r.made = 0;
                r.carded.clear();
            }
            // The page writer is finished after an abort as well.
            pages.finish();
            return r;
        };
    }
    // Saved only after the output's questions have passed, so an earlier cancel keeps the last
    // saved choices.
    saveChoices();
    // Cleared so a previous run's sent-ADIF path is never reused; finishRun and done read it.
    m_sentPath.clear();
    if (m_writeSent->isChecked()) {
        const QString sent = askSentAdifPath(this, ask, m_logPath, tr("Карточки по логу"));
        // Cancelling the path question cancels the run.
        if (sent.isEmpty())
            return;
        m_sentPath = sent;
    }

    // Counted after any print range or back-side choice has cut the plan.
    const int total = int(plan->cards.size());
    // The packets of the cards this run makes (a print may make only some sheets).
    QStringList packets;
    // countries is set only for the bureau order, so packets are listed only then, from each
    // card's first contact.
    if (countries) {
        QVector<qsizetype> firsts;
        for (const CardContacts &c : plan->cards)
            firsts.append(c.first);
        packets = packetLines(bureauOrder(*countries, plan->log, firsts));
    }
    m_progress->setRange(0, total);
    m_progress->setValue(0);
    m_summary->setText(tr("Создаётся карточек: %1…").arg(total));
    // Reset before the thread starts, so a stop from a previous run does not end this one at once.
    m_stop = false;
    setRunning(true);
    auto result = std::make_shared<BatchResult>();
    // While set, m_running marks a run whose result has not yet been reported.
    m_running = Running{plan, result, where, total, packets};
    // Progress goes to the GUI thread through queued calls; the QPointer drops an update whose bar
    // is gone.
    QPointer<QProgressBar> bar = m_progress;
    m_thread = QThread::create([work, result, bar, this] {
        *result = work([bar, this](int done, int) {
            QMetaObject::invokeMethod(bar, [bar, done] { if (bar) bar->setValue(done); }, Qt::QueuedConnection);
            return !m_stop.load();
        });
    });
    m_thread->setParent(this); // gone with the window, which waits for it first
    // Runs on the GUI thread; the m_running test skips a run that stopRunFirst has already
    // reported.
    connect(m_thread, &QThread::finished, this, [this] {
        if (m_running)
            finishRun(true);
    });
    m_thread->start();
}

void BatchWindow::finishRun(bool windowGoing)
{
    // The thread has ended or is about to; it is waited for and then deleted later rather than at
    // once, since this can run from its own finished signal.
    if (m_thread) {
        m_thread->wait();
        m_thread->deleteLater();
        m_thread = nullptr;
    }
    // Copied out and reset before anything else, so any later call finds no run to report.
    const Running run = *m_running;
    m_running.reset();
    const BatchResult &r = *run.result;
    QString sentError;
    // The sent-ADIF file is written only when a path was given and at least one contact was
    // carded.
    if (!m_sentPath.isEmpty() && !r.carded.isEmpty()) {
        SentAdifOptions sent;
        sent.created = QDateTime::currentDateTimeUtc();
        sent.via = m_via->currentData().toString();
        sent.programVersion = QCoreApplication::applicationVersion();
        const WriteResult w = writeSentAdifFile(m_sentPath, m_logPath, run.plan->log, r.carded, sent, m_logHeader);
        sentError = w.ok() ? QString() : writeFailureReason(w);
    }
    // The station's texts are the same on every card: one warning each for the run.
    if (windowGoing)
        done(r, run.where, run.total, sentError, offCardWarnings(composeCard(run.plan->design, run.plan->previous)),
             run.packets);
}

// Re-enables the controls, marks the contacts carded and writes the summary: error, count, cancel,
// bureau packets, failures, warnings, skipped records and the sent-ADIF outcome, in that order.
void BatchWindow::done(const BatchResult &r, const QString &where, int total, const QString &sentError,
                       const QStringList &warnings, const QStringList &packets)
{
    setRunning(false);
    // Marks the carded contacts in the list's made column; the log file itself is not changed.
    m_model->markMade(r.carded);
    QStringList lines;
    if (r.error != BatchError::None)
        lines << tr("Не удалось: %1").arg(batchErrorText(r));
    lines << tr("Создано карточек: %1 из %2 %3.").arg(r.made).arg(total).arg(where);
    if (r.cancelled)
        lines << tr("Остановлено по команде «Отмена».");
    if (!packets.isEmpty())
        lines << tr("Пачки для бюро:") << packets;
    if (!r.failed.isEmpty()) {
        QStringList failed;
        for (const FailedCard &f : r.failed)
            failed << failedCardText(f);
        lines << tr("Не записано: %1").arg(failed.join(QStringLiteral("; ")));
    }
    for (const QString &w : warnings)
        lines << w + u'.';
    if (m_skippedInLog > 0)
        lines << tr("Пропущено записей лога (без позывного или с ошибкой): %1.").arg(m_skippedInLog);
    if (!m_sentPath.isEmpty()) {
        const QString sent = QDir::toNativeSeparators(m_sentPath);
        if (r.carded.isEmpty())
            lines << tr("Файл отправленных QSL не записан: не сделано ни одной карточки.");
        else if (!sentError.isEmpty())
            lines << tr("Файл отправленных QSL %1 не записан: %2").arg(sent, sentError);
        else
            lines << tr("Отправленные QSL записаны в %1.").arg(sent);
    }
    m_summary->setText(lines.join(u'\n'));
    emit finished();
}

bool BatchWindow::stopRunFirst()
{
    // Nothing is running, so closing may go on at once.
    if (!m_thread)
        return true;
    if (!m_ctx.prompts->message(this, tr("Карточки по логу"), tr("Прервать создание карточек?"), MessageIcon::Question,
                                MessageButtons::OkCancel))
        return false;
    // finishRun waits for the worker to end after its current card, then reports what it made.
    m_stop = true;
    finishRun(true);
    return true;
}

bool BatchWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Only a close of the parent's top-level window is checked; a refused close is ignored so that
    // window stays open.
    if (event->type() == QEvent::Close && parentWidget() && watched == parentWidget()->window() && !stopRunFirst()) {
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void BatchWindow::closeEvent(QCloseEvent *e)
{
    // Closing while cards are made asks, then stops the run and keeps what it made.
    if (!stopRunFirst()) {
        e->ignore();
        return;
    }
    // Past this point any run has been reported, and the close proceeds.
    QWidget::closeEvent(e);
}

} // namespace veltrano
