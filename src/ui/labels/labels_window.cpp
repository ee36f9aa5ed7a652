/*
 * Builds the controls once, restores the saved choices, then keeps the counts, the start label's
 * bounds and the preview in step with every change through refresh. Check boxes, option widgets
 * and the start label call refresh at once; a change of sheet goes through a 300 ms single-shot
 * timer, which refresh stops and prepare flushes before any output. Labels are made by makeLabels
 * and kept in m_made together with the chosen rows and options they came from, so a refresh with
 * neither changed reuses them. prepare checks the sheet, the checked contacts and the country
 * table in that order, builds a Job and saves the choices, which closing the window saves too.
 */
#include "ui/labels/labels_window.h"

#include "core/adif/adif_writer.h"
#include "core/render/label_pages.h"
#include "ui/batch/batch_contacts.h"
#include "ui/batch/contact_filter_bar.h"
#include "ui/common/prompts.h"
#include "ui/common/window_helpers.h"
#include "ui/labels/label_sheet_picker.h"
#include "ui/labels/labels_preview.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <map>

namespace veltrano {

namespace {

// Each call opens the same user-scope INI store. restoreChoices and saveChoices both work in its
// labels_from_log group, so a key written by one must be spelt exactly as the other reads it.
QSettings choices()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Veltrano"), QStringLiteral("labels"));
}
} // namespace

const LabelDatabase &labelDatabaseIn(const QString &folder)
{
    // Some hundred files of XML: read on the first window, kept for the next.
    static std::map<QString, LabelDatabase> read; // a node per folder: the references stay valid
    // The folder string itself is the key, so two spellings of one folder are read twice and kept
    // as two entries.
    auto it = read.find(folder);
    if (it == read.end())
        it = read.emplace(folder, readLabelDatabase(folder)).first;
    return it->second;
}

LabelsWindow::LabelsWindow(const AdifResult &log, QString logPath, QString ownCall, AppContext ctx, QWidget *parent,
                           const QString &databaseFolder)
    : QWidget(parent, Qt::Window), m_logPath(std::move(logPath)), m_ctx(std::move(ctx)), m_skippedInLog(log.skipped),
      m_unusable(unusableLogReason(log)), m_logHeader(log.headerText)
{
    setObjectName(QStringLiteral("FormLabels"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Наклейки по логу — ") + QFileInfo(m_logPath).fileName());
    // The model comes first: buildControls reads its bands and modes for the filter bar and hands
    // it to the contacts table.
    m_model = new BatchContactsModel(log.records, this);
    // Made without a parent; the sheet box's layout takes it over in buildControls.
    m_sheet = new LabelSheetPicker(labelDatabaseIn(databaseFolder), databaseFolder, defaultLabelSheetName(m_ctx.paper));
    m_sheet->setObjectName(QStringLiteral("sheet"));
    // restoreChoices needs every widget built, and it ends by setting the start label within the
    // restored sheet's range.
    buildControls(log);
    restoreChoices();
    // The card's call sign; the one typed last time where the card has none.
    if (!ownCall.trimmed().isEmpty())
        m_myCall->setText(ownCall.trimmed());
    // The call sign goes in after the restore, so the card's call wins over the one saved last
    // time; applyFilter then hands the restored filter to the model.
    applyFilter();
    refresh();
}

void LabelsWindow::buildControls(const AdifResult &log)
{
    // The output's buttons stay in view below the choices and the preview.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    auto *split = named(new QSplitter(Qt::Horizontal), "split");
    outer->addWidget(split, 1);
    // The choices scroll, so the window fits a small screen with the preview beside them.
    auto *scroll = named(new QScrollArea, "page");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    scroll->setWidget(content);
    auto *top = new QVBoxLayout(content);

    m_filters = new ContactFilterBar(m_model->bands(), m_model->modes());
    top->addWidget(m_filters);

    m_list = newContactsTable(m_model, "labels_list");
    // Room for at least eight rows of text, so the list never shrinks to nothing beside the other
    // choices.
    m_list->setMinimumHeight(m_list->fontMetrics().height() * 8);
    top->addWidget(m_list, 1);
    auto *checks = new QHBoxLayout;
    auto *all = named(new QPushButton(tr("Отметить все")), "check_all");
    auto *none = named(new QPushButton(tr("Снять все")), "check_none");
    m_counts = named(new QLabel, "counts");
    checks->addWidget(all);
    checks->addWidget(none);
    checks->addWidget(m_counts, 1);
    // The count of skipped records is shown only when the log had some.
    if (log.skipped > 0)
        checks->addWidget(named(new QLabel(tr("Пропущено записей лога: %1").arg(log.skipped)), "skipped"));
    top->addLayout(checks);
    top->addWidget(buildLabelChoices());
    auto *sheetBox = new QGroupBox(tr("Лист наклеек"));
    auto *sheetLayout = new QVBoxLayout(sheetBox);
    sheetLayout->addWidget(m_sheet);
    m_start = named(new QSpinBox, "start_label");
    m_start->setToolTip(tr("Для начатого листа: номер первой свободной наклейки, по строкам слева направо"));
    auto *startRow = new QHBoxLayout;
    startRow->addWidget(new QLabel(tr("Начать с наклейки №")));
    startRow->addWidget(m_start);
    startRow->addStretch(1);
    sheetLayout->addLayout(startRow);
    top->addWidget(sheetBox);
    split->addWidget(scroll);

    m_preview = named(new LabelsPreview, "labels_preview");
    split->addWidget(m_preview);
    // Extra width goes to the preview when the window grows; the choices keep theirs.
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    // The choices as wide as they need, the preview a sheet at half size beside them.
    const int choicesWidth = content->minimumSizeHint().width() + scroll->verticalScrollBar()->sizeHint().width() + 4;
    // Set before the window has its final size; they are set again once resize has run.
    split->setSizes({choicesWidth, 520});
    QWidget *output = buildOutput();
    outer->addWidget(output);
    // All of the choices in view where the screen has room; on a small one they scroll, the
    // output's buttons stay below.
    const int wantedHeight = content->sizeHint().height() + output->sizeHint().height() + 2 * outer->spacing() + 8;
    // Wide enough for the choices, the handle and a 520-pixel preview, as high as all choices plus
    // the output box, passed through sizeWithinScreen.
    resize(sizeWithinScreen(this, QSize(choicesWidth + 520 + split->handleWidth(), wantedHeight)));
    // A narrow screen takes from the preview first, which scrolls anyway.
    const int room = width() - split->handleWidth() - 2 * outer->contentsMargins().left();
    // The preview keeps at least 240 pixels. With room 686 and choicesWidth 500, the choices get
    // min(500, 446) = 446 and the preview 240; with room 986 they get 500 and the preview 486.
    const int choices = std::min(choicesWidth, room - 240);
    split->setSizes({choices, room - choices});

    connect(m_filters, &ContactFilterBar::changed, this, &LabelsWindow::applyFilter);
    connect(all, &QPushButton::clicked, this, [this] { m_model->checkShown(true); });
    connect(none, &QPushButton::clicked, this, [this] { m_model->checkShown(false); });
    connect(m_model, &BatchContactsModel::checksChanged, this, &LabelsWindow::refresh);
    connect(m_model, &QAbstractItemModel::modelReset, this, &LabelsWindow::refresh);
    // Single-shot: each start restarts the 300 ms wait, so a burst of typing in the sheet fields
    // costs one refresh at its end.
    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setObjectName(QStringLiteral("preview_refresh"));
    m_refreshTimer->setSingleShot(true);
    m_refreshTimer->setInterval(300);
    connect(m_refreshTimer, &QTimer::timeout, this, &LabelsWindow::refresh);
    connect(m_sheet, &LabelSheetPicker::sheetChanged, this, &LabelsWindow::refreshSoon);
    // refresh changes this spin box's range under a signal blocker, so this connection cannot call
    // refresh back into itself.
    connect(m_start, &QSpinBox::valueChanged, this, &LabelsWindow::refresh);
}

QWidget *LabelsWindow::buildLabelChoices()
{
    auto *box = new QGroupBox(tr("Наклейки"));
    auto *grid = new QGridLayout(box);
    auto *perContact = named(new QRadioButton(tr("Одна на каждое QSO")), "per_contact");
    // Per contact is the default; the per-label count stays disabled until per call is picked.
    m_perCall = named(new QRadioButton(tr("Одна на позывной, QSO до")), "per_call");
    perContact->setChecked(true);
    m_perLabel = named(new QSpinBox, "per_label");
    m_perLabel->setRange(1, 20);
    m_perLabel->setValue(LabelOptions().perLabel);
    m_perLabel->setToolTip(tr("Больше QSO одного позывного идут на следующую наклейку"));
    m_sort = named(new QComboBox, "sort");
    m_sort->addItems({tr("в порядке лога"), tr("по позывному"), tr("для бюро")});
    m_sort->setToolTip(tr("Для бюро: пачки по странам DXCC в порядке их префиксов (США по районам), в пачке по "
                          "позывному; на наклейке мелко — префикс и страна пачки"));
    m_qsl = named(new QComboBox, "qsl");
    m_qsl->addItems({tr("PSE или TNX по логу (QSL_RCVD)"), QStringLiteral("PSE QSL"), QStringLiteral("TNX QSL")});
    m_bandOrMhz = named(new QComboBox, "band_or_mhz");
    m_bandOrMhz->addItems({tr("диапазон"), tr("частота, МГц")});
    m_dateForm = named(new QComboBox, "date_format");
    // kDateFormNames must list the forms in DateForm's order, because the combo's index and
    // DateForm are cast into each other here, in options and in the lambda below.
    for (const char *form : kDateFormNames)
        m_dateForm->addItem(QString::fromLatin1(form));
    // The form of the user's language until the user picks one; the list shows dates in it too.
    m_dateForm->setCurrentIndex(int(m_ctx.dateForm));
    m_model->setDateForm(m_ctx.dateForm);
    // The model is the context, so the list shows dates in the chosen form; std::max turns the
    // index -1 of an empty combo into form 0.
    connect(m_dateForm, &QComboBox::currentIndexChanged, m_model,
            [this](int form) { m_model->setDateForm(DateForm(std::max(0, form))); });
    m_myCall = named(new QLineEdit, "my_call");
    m_myCall->setPlaceholderText(tr("ваш позывной"));
    m_face = named(new QFontComboBox, "face");
    m_face->setCurrentFont(QFont(LabelOptions().face));
    auto *perCallRow = new QHBoxLayout;
    perCallRow->addWidget(m_perCall);
    perCallRow->addWidget(m_perLabel);
    perCallRow->addStretch(1);
    grid->addWidget(perContact, 0, 0, 1, 2);
    grid->addLayout(perCallRow, 0, 2, 1, 2);
    int row = 0;
    // Two label-and-widget pairs per grid row below the radio buttons: item row 3 ("Дата") goes to
    // grid row 3/2+1 = 2, label in column (3%2)*2 = 2, widget in column 3.
    for (auto [text, w] : {std::pair{tr("Порядок"), (QWidget *)m_sort}, {tr("Просьба"), m_qsl}, {tr("В таблице"), m_bandOrMhz},
                           {tr("Дата"), m_dateForm}, {tr("Свой позывной"), m_myCall}, {tr("Шрифт"), m_face}}) {
        grid->addWidget(new QLabel(text), row / 2 + 1, (row % 2) * 2);
        grid->addWidget(w, row / 2 + 1, (row % 2) * 2 + 1);
        ++row;
    }
    // Columns 1 and 3 hold the widgets, so they take the spare width and the labels stay at their
    // own width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    const auto changed = [this] { refresh(); };
    // toggled fires both when per call is checked and when per contact takes over, so this one
    // connection enables and disables the count.
    connect(m_perCall, &QRadioButton::toggled, m_perLabel, &QWidget::setEnabled);
    m_perLabel->setEnabled(false);
    connect(m_perCall, &QRadioButton::toggled, this, changed);
    connect(m_perLabel, &QSpinBox::valueChanged, this, changed);
    // Connected before the generic refresh below, and Qt runs slots in connection order, so a
    // bureau order has its country table read before the refresh that uses it.
    connect(m_sort, &QComboBox::currentIndexChanged, this, &LabelsWindow::loadCountries);
    // QFontComboBox is a QComboBox, so a new font also arrives as an index change.
    for (QComboBox *c : {m_sort, m_qsl, m_bandOrMhz, m_dateForm, (QComboBox *)m_face})
        connect(c, &QComboBox::currentIndexChanged, this, changed);
    connect(m_myCall, &QLineEdit::textChanged, this, changed);
    return box;
}

QWidget *LabelsWindow::buildOutput()
{
    auto *box = new QGroupBox(tr("Вывод"));
    auto *layout = new QVBoxLayout(box);
    auto *sentRow = new QHBoxLayout;
    m_writeSent = named(new QCheckBox(tr("Записать ADIF отправленных QSL (QSL_SENT Y) для импорта в лог")), "write_sent");
    m_via = named(new QComboBox, "sent_via");
    m_via->addItem(tr("способ отправки не указывать"));
    // Each route carries its code as item data, which saveChoices stores and restoreChoices looks
    // up; the first item has none and is saved as an empty string.
    for (const QslRoute &route : kQslRoutes)
        m_via->addItem(QCoreApplication::translate("QslRoute", route.name) + QStringLiteral(" (%1)").arg(QLatin1String(route.code)),
                       QLatin1String(route.code));
    m_via->setEnabled(false);
    connect(m_writeSent, &QCheckBox::toggled, m_via, &QWidget::setEnabled);
    sentRow->addWidget(m_writeSent, 1);
    sentRow->addWidget(m_via);
    layout->addLayout(sentRow);
    auto *buttons = new QHBoxLayout;
    auto *printDialog = named(new QPushButton(tr("Печать…")), "print_dialog");
    printDialog->setToolTip(tr("Выбрать принтер и его настройки"));
    auto *pdf = named(new QPushButton(tr("В PDF…")), "save_pdf");
    pdf->setToolTip(tr("Один файл PDF размером с лист наклеек"));
    auto *close = named(new QPushButton(tr("Закрыть")), "close");
    m_summary = named(new QLabel, "summary");
    m_summary->setWordWrap(true);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Beside the buttons, room for two lines: the window keeps its layout when a summary comes,
    // and no empty band waits below the buttons for one.
    m_summary->setMinimumHeight(m_summary->fontMetrics().lineSpacing() * 2);
    m_summary->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Ignored width lets a long summary wrap within the space it is given instead of widening the
    // window.
    m_summary->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    buttons->addWidget(printDialog, 0, Qt::AlignTop);
    buttons->addWidget(pdf, 0, Qt::AlignTop);
    buttons->addWidget(m_summary, 1);
    buttons->addWidget(close, 0, Qt::AlignTop);
    layout->addLayout(buttons);
    m_outputs = {printDialog, pdf};
    // A log that cannot give labels disables both output buttons for the window's whole life;
    // nothing in this window enables them again.
    if (!m_unusable.isEmpty()) {
        m_summary->setText(tr("Наклейки по этому файлу сделать нельзя: %1.").arg(m_unusable));
        m_summary->setStyleSheet(QStringLiteral("color: #c00000"));
        for (QWidget *w : m_outputs)
            w->setEnabled(false);
    }
    connect(printDialog, &QPushButton::clicked, this, &LabelsWindow::printWithDialog);
    connect(pdf, &QPushButton::clicked, this, &LabelsWindow::saveAsPdf);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    return box;
}

void LabelsWindow::applyFilter() { m_model->setFilter(m_filters->filter()); }

void LabelsWindow::loadCountries()
{
    // Read at most once successfully: after a failure m_countries stays empty, so the next choice
    // of the bureau's order tries again.
    if (SortOrder(m_sort->currentIndex()) != SortOrder::Bureau || m_countries)
        return;
    const CountryFile read = m_ctx.countries();
    m_countries = read.table;
    m_countryError = read.error;
}

LabelOptions LabelsWindow::options() const
{
    LabelOptions o;
    o.grouping = m_perCall->isChecked() ? Grouping::PerCall : Grouping::PerContact;
    o.perLabel = m_perLabel->value();
    // std::max keeps the index -1 of an empty combo from becoming an out-of-range SortOrder.
    o.sort = SortOrder(std::max(0, m_sort->currentIndex()));
    // The country table goes into the options, so labels made before it was read differ in their
    // options from those made after.
    o.countries = m_countries;
    // Index 0 is the first item, PSE or TNX from the log; 1 and 2 follow the items' order.
    o.ask = m_qsl->currentIndex() == 1 ? QslAsk::Pse : m_qsl->currentIndex() == 2 ? QslAsk::Tnx : QslAsk::FromLog;
    o.mhz = m_bandOrMhz->currentIndex() == 1;
    o.dateForm = DateForm(std::max(0, m_dateForm->currentIndex()));
    o.ownCall = m_myCall->text().trimmed();
    o.face = m_face->currentFont().family();
    return o;
}

void LabelsWindow::refreshSoon() { m_refreshTimer->start(); }

// The returned reference points into m_made and changes on the next call with other rows or
// options.
const QVector<LabelData> &LabelsWindow::currentLabels(const QVector<qsizetype> &chosen, const LabelOptions &o)
{
    if (!m_made.valid || m_made.chosen != chosen || m_made.options != o) {
        m_made.labels = makeLabels(m_model->log(), chosen, o);
        m_made.chosen = chosen;
        m_made.options = o;
        m_made.valid = true;
    }
    return m_made.labels;
}

void LabelsWindow::refresh()
{
    // Stopped first, so a sheet change still pending does not run a second refresh after this one.
    m_refreshTimer->stop();
    QString problem;
    const std::optional<LabelSheet> sheet = m_sheet->sheet(&problem);
    const QVector<qsizetype> chosen = m_model->chosen();
    const LabelOptions o = options();
    const QVector<LabelData> &labels = currentLabels(chosen, o);
    if (sheet) {
        // setRange may clamp the current value and emit valueChanged, which is connected back to
        // refresh.
        const QSignalBlocker quiet(m_start);
        m_start->setRange(1, sheet->labelCount());
        m_start->setSuffix(tr(" из %1").arg(sheet->labelCount()));
    }
    // Without a valid sheet the start label has no bounds, so it is disabled and keeps its last
    // range.
    m_start->setEnabled(sheet.has_value());
    QString counts = tr("Показано QSO: %1, отмечено: %2, будет наклеек: %3")
                         .arg(m_model->rowCount()).arg(m_model->checkedShown()).arg(labels.size());
    if (sheet && !labels.isEmpty())
        counts += tr(", листов: %1").arg(placeLabels(*sheet, labels.size(), m_start->value()).constLast().page + 1);
    m_counts->setText(counts);
    // Without a country file the labels keep the log's order, and the reason stays in sight.
    if (SortOrder(m_sort->currentIndex()) == SortOrder::Bureau && !m_countries) {
        m_summary->setText(m_countryError);
        m_summary->setStyleSheet(QStringLiteral("color: #c00000"));
    } else if (!m_countryError.isEmpty() && m_summary->text() == m_countryError) {
        m_summary->clear();
        m_summary->setStyleSheet({});
    }
    // The preview gets the cached labels; without a sheet it shows the picker's reason instead.
    if (sheet)
        m_preview->setLabels(*sheet, labels, m_start->value(), o.face);
    else
        m_preview->clear(problem);
}

std::optional<LabelsWindow::Job> LabelsWindow::prepare()
{
    // A sheet typed a moment ago: the counts and the start label's bounds follow it first.
    if (m_refreshTimer->isActive())
        refresh();
    const auto tell = [this](const QString &text) {
        m_ctx.prompts->message(this, tr("Наклейки по логу"), text, MessageIcon::Information, MessageButtons::Ok);
    };
    QString problem;
    const std::optional<LabelSheet> sheet = m_sheet->sheet(&problem);
    if (!sheet) {
        tell(problem);
        return std::nullopt;
    }
    const QVector<qsizetype> chosen = m_model->chosen();
    if (chosen.isEmpty()) {
        tell(tr("Не отмечено ни одного QSO."));
        return std::nullopt;
    }
    // Bureau order without a country table stops here, though the preview falls back to the log's
    // order.
    if (SortOrder(m_sort->currentIndex()) == SortOrder::Bureau && !m_countries) {
        tell(m_countryError);
        return std::nullopt;
    }
    Job job;
    job.sheet = *sheet;
    const LabelOptions o = options();
    job.bureau = o.sort == SortOrder::Bureau;
    // Made again here rather than taken from m_made, and labelContacts is given the same rows and
    // options, so labels and perLabel come from one call pair.
    job.labels = makeLabels(m_model->log(), chosen, o);
    job.perLabel = labelContacts(m_model->log(), chosen, o);
    // contacts is perLabel flattened label by label, in the labels' order.
    for (const QVector<qsizetype> &l : job.perLabel)
        job.contacts += l;
    job.start = m_start->value();
    job.face = o.face;
    // The same page count as the one refresh shows beside the counts.
    job.pages = placeLabels(job.sheet, job.labels.size(), job.start).constLast().page + 1;
    // Saved only when a job is ready; a refused output leaves the stored choices as they were.
    saveChoices();
    return job;
}

void LabelsWindow::restoreChoices()
{
    QSettings s = choices();
    s.beginGroup(QStringLiteral("labels_from_log"));
    const auto text = [&s](const char *key) { return s.value(QLatin1String(key)).toString(); };
    m_filters->restore(s);
    // The date form is stored by its text, so a missing or unknown text keeps the form of the
    // user's language.
    if (const int i = m_dateForm->findText(text("date_form")); i >= 0)
        m_dateForm->setCurrentIndex(i);
    // A missing key reads 0; a stored index beyond the combo's items is clamped to its last item.
    // Restoring the bureau's order this way also reads the country table through the index-change
    // connection.
    for (auto [combo, key] : {std::pair{m_sort, "sort"}, {m_qsl, "qsl"}, {m_bandOrMhz, "mhz"}})
        combo->setCurrentIndex(std::clamp(s.value(QLatin1String(key), 0).toInt(), 0, combo->count() - 1));
    if (const int via = m_via->findData(text("via")); via >= 0)
        m_via->setCurrentIndex(via);
    // Only per_call changes the grouping; anything else leaves per contact checked.
    if (text("grouping") == u"per_call")
        m_perCall->setChecked(true);
    m_perLabel->setValue(s.value(QStringLiteral("per_label"), LabelOptions().perLabel).toInt());
    m_myCall->setText(text("my_call"));
    // An empty stored face keeps the default font.
    if (const QString face = text("face"); !face.isEmpty())
        m_face->setCurrentFont(QFont(face));
    m_writeSent->setChecked(s.value(QStringLiteral("write_sent")).toBool());
    m_sheet->restore(s);
    refresh(); // the start label's bounds are the sheet's
    // QSpinBox clamps the stored start to the range refresh just set, then its valueChanged
    // refreshes again with that start.
    m_start->setValue(s.value(QStringLiteral("start"), 1).toInt());
}

void LabelsWindow::saveChoices() const
{
    QSettings s = choices();
    s.beginGroup(QStringLiteral("labels_from_log"));
    m_filters->save(s);
    // Written under the same keys restoreChoices reads; the date form as text, the sort, request
    // and band choices as indexes.
    s.setValue(QStringLiteral("date_form"), m_dateForm->currentText());
    s.setValue(QStringLiteral("sort"), m_sort->currentIndex());
    s.setValue(QStringLiteral("qsl"), m_qsl->currentIndex());
    s.setValue(QStringLiteral("mhz"), m_bandOrMhz->currentIndex());
    s.setValue(QStringLiteral("via"), m_via->currentData().toString());
    s.setValue(QStringLiteral("grouping"), m_perCall->isChecked() ? QStringLiteral("per_call") : QStringLiteral("per_contact"));
    s.setValue(QStringLiteral("per_label"), m_perLabel->value());
    s.setValue(QStringLiteral("my_call"), m_myCall->text());
    s.setValue(QStringLiteral("face"), m_face->currentFont().family());
    s.setValue(QStringLiteral("write_sent"), m_writeSent->isChecked());
    s.setValue(QStringLiteral("start"), m_start->value());
    m_sheet->save(s);
}

void LabelsWindow::closeEvent(QCloseEvent *e)
{
    // Saved before the default handling; with WA_DeleteOnClose the window is deleted after it
    // closes.
    saveChoices();
    QWidget::closeEvent(e);
}

} // namespace veltrano
