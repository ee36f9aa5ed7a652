/*
 * Offers the sheet to print on, either from a database list filtered by the search text or as a
 * custom sheet typed into ten spin boxes. Every change ends in showChoice, which asks sheet() for
 * the current choice, writes a description or a red problem into the info label and emits
 * sheetChanged. Each list item carries the sheet's index in m_db.sheets, which sheet() uses, and
 * its name, which restore and save use. restore sets the search text first, which rebuilds the
 * list, then selects the saved sheet by name, and applies the custom flag last. With an empty
 * database only the custom sheet can be chosen.
 */
#include "ui/labels/label_sheet_picker.h"
#include "ui/common/window_helpers.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

namespace veltrano {

namespace {

// Turns a length in points into millimetres, formatted in the user's locale with one decimal.
QString mm(double points) { return QLocale().toString(points / kPointsPerMm, 'f', 1); }

QString fieldName(SheetField f)
{
    // The field's name as it appears inside the generic "must be more than 0" message; Text has no
    // name here.
    switch (f) {
    case SheetField::Paper: return LabelSheetPicker::tr("бумага");
    case SheetField::Label: return LabelSheetPicker::tr("размер наклейки");
    case SheetField::Grid: return LabelSheetPicker::tr("столбцы и строки");
    case SheetField::Margin: return LabelSheetPicker::tr("поля");
    case SheetField::Pitch: return LabelSheetPicker::tr("шаг");
    case SheetField::Text: break;
    }
    return {};
}
} // namespace

QString customSheetProblemText(const SheetCheck &c)
{
    // Margin and Paper get their own wording because their limits differ from "more than 0"; every
    // other field falls into the generic message with its name. None gives an empty string.
    switch (c.problem) {
    case SheetProblem::NotPositive:
        if (c.field == SheetField::Margin)
            return LabelSheetPicker::tr("поля не могут быть меньше 0 мм");
        if (c.field == SheetField::Paper)
            return LabelSheetPicker::tr("бумага должна быть больше 0 и не больше 2000 мм");
        return LabelSheetPicker::tr("%1: должно быть больше 0").arg(fieldName(c.field));
    case SheetProblem::TooMany:
        return LabelSheetPicker::tr("не больше 100 столбцов и 100 строк");
    case SheetProblem::PitchBelowLabel:
        return LabelSheetPicker::tr("шаг меньше наклейки: наклейки налезут друг на друга");
    case SheetProblem::OffPaper:
        return LabelSheetPicker::tr("наклейки выходят за край бумаги (поле + шаги + наклейка больше бумаги)");
    case SheetProblem::NotUnderstood:
        return LabelSheetPicker::tr("размеры не поняты: %1").arg(c.detail);
    case SheetProblem::None:
        break;
    }
    return {};
}

LabelSheetPicker::LabelSheetPicker(LabelDatabase database, QString databaseFolder, QString defaultSheet, QWidget *parent)
    : QWidget(parent), m_db(std::move(database)), m_folder(std::move(databaseFolder)), m_defaultSheet(std::move(defaultSheet))
{
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    // The wrapper gives each widget an object name, which then names the control.
    m_fromDatabase = named(new QRadioButton(tr("Лист из базы")), "sheet_from_database");
    m_search = named(new QLineEdit, "sheet_search");
    m_search->setPlaceholderText(tr("марка и номер, например Avery L7160"));
    m_search->setClearButtonEnabled(true);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(m_fromDatabase);
    searchRow->addWidget(m_search, 1);
    top->addLayout(searchRow);
    m_list = named(new QListWidget, "sheet_list");
    // The list is kept between five and nine text lines tall.
    m_list->setMinimumHeight(m_list->fontMetrics().height() * 5);
    m_list->setMaximumHeight(m_list->fontMetrics().height() * 9);
    top->addWidget(m_list, 1);

    m_custom = named(new QRadioButton(tr("Свой лист, мм")), "custom_sheet");
    top->addWidget(m_custom);
    m_customBox = new QWidget;
    auto *grid = new QGridLayout(m_customBox);
    grid->setContentsMargins(0, 0, 0, 0);
    // A default-constructed CustomSheetMm supplies the starting values of the boxes, the same ones
    // restore falls back on.
    const CustomSheetMm d;
    const auto length = [](const char *name, double value) {
        auto *b = named(new QDoubleSpinBox, name);
        // Lengths may be typed from 0 to 2000 mm, so a 0 reaches checkCustomSheet and is reported
        // as a problem rather than being refused by the box.
        b->setRange(0, 2000);
        b->setDecimals(1);
        b->setValue(value);
        // valueChanged fires on each keystroke, so the info line follows the typing.
        b->setKeyboardTracking(true);
        return b;
    };
    const auto count = [](const char *name, int value) {
        auto *b = named(new QSpinBox, name);
        // Counts accept up to 999, more than the check's limit of 100, so a too large count is
        // shown as a problem instead of being clamped silently.
        b->setRange(0, 999);
        b->setValue(value);
        return b;
    };
    m_paperW = length("paper_width", d.paperWidth);
    m_paperH = length("paper_height", d.paperHeight);
    m_labelW = length("label_width", d.labelWidth);
    m_labelH = length("label_height", d.labelHeight);
    m_columns = count("columns", d.columns);
    m_rows = count("rows", d.rows);
    m_left = length("margin_left", d.left);
    m_top = length("margin_top", d.top);
    m_hPitch = length("pitch_h", d.hPitch);
    m_vPitch = length("pitch_v", d.vPitch);
    // Each pair takes four grid columns, caption, first box, "×" sign and second box, so a pair
    // starting at column 4 sits beside the one at column 0.
    const auto pair = [grid](int row, int column, const QString &text, QWidget *a, QWidget *b) {
        grid->addWidget(new QLabel(text), row, column);
        grid->addWidget(a, row, column + 1);
        grid->addWidget(new QLabel(QStringLiteral("×")), row, column + 2);
        grid->addWidget(b, row, column + 3);
    };
    pair(0, 0, tr("Бумага"), m_paperW, m_paperH);
    pair(0, 4, tr("Наклейка"), m_labelW, m_labelH);
    pair(1, 0, tr("Столбцы × строки"), m_columns, m_rows);
    pair(1, 4, tr("Поля слева × сверху"), m_left, m_top);
    pair(2, 4, tr("Шаг по горизонтали × по вертикали"), m_hPitch, m_vPitch);
    top->addWidget(m_customBox);

    m_info = named(new QLabel, "sheet_info");
    m_info->setWordWrap(true);
    m_info->setTextInteractionFlags(Qt::TextSelectableByMouse);
    top->addWidget(m_info);

    if (hasDatabase()) {
        m_fromDatabase->setChecked(true);
        if (!m_db.notes.isEmpty()) {
            // Which template and why, so the user can mend the file or report it: the first few
            // here, up to thirty in the tooltip.
            constexpr qsizetype kShown = 2;
            // With five notes, for example, the label shows the first two followed by "; …", and
            // the tooltip lists all five, one per line.
            QString which = m_db.notes.mid(0, kShown).join(QStringLiteral("; "));
            if (m_db.notes.size() > kShown)
                which += QStringLiteral("; …");
            auto *notes = named(new QLabel(tr("Шаблонов базы не прочитано: %1 (пропущены): %2").arg(m_db.notes.size()).arg(which)),
                                "database_notes");
            notes->setWordWrap(true);
            notes->setTextInteractionFlags(Qt::TextSelectableByMouse);
            notes->setToolTip(m_db.notes.mid(0, 30).join(u'\n'));
            top->addWidget(notes);
        }
    } else {
        // Nothing to search: the custom sheet is the one choice, and the user learns where the
        // database comes from.
        m_custom->setChecked(true);
        m_fromDatabase->setEnabled(false);
        m_search->setEnabled(false);
        m_list->setEnabled(false);
        auto *missing = named(new QLabel(tr("База листов наклеек не найдена в %1: её устанавливает пакет Debian "
                                            "glabels-data (sudo apt install glabels-data). Пока доступен только свой лист.")
                                             .arg(QDir::toNativeSeparators(m_folder))),
                              "database_missing");
        missing->setWordWrap(true);
        top->insertWidget(0, missing);
    }
    // Fills the list before the signals are connected; search itself ends in showChoice.
    search();

    connect(m_search, &QLineEdit::textChanged, this, &LabelSheetPicker::search);
    connect(m_list, &QListWidget::currentRowChanged, this, [this] {
        // Choosing a row switches to the database sheet; unchecking the custom button then fires
        // its toggled signal, so showChoice may run twice.
        if (m_list->currentRow() >= 0 && !m_fromDatabase->isChecked())
            m_fromDatabase->setChecked(true);
        showChoice();
    });
    // A click on the sheet already chosen in the list takes it back from the custom sheet.
    connect(m_list, &QListWidget::itemClicked, m_fromDatabase, [this] { m_fromDatabase->setChecked(true); });
    connect(m_custom, &QRadioButton::toggled, this, &LabelSheetPicker::showChoice);
    // Every custom value change re-checks the sheet and updates the info line.
    for (QDoubleSpinBox *b : {m_paperW, m_paperH, m_labelW, m_labelH, m_left, m_top, m_hPitch, m_vPitch})
        connect(b, &QDoubleSpinBox::valueChanged, this, &LabelSheetPicker::showChoice);
    for (QSpinBox *b : {m_columns, m_rows})
        connect(b, &QSpinBox::valueChanged, this, &LabelSheetPicker::showChoice);
    // Runs once more now that every control exists and the chosen mode is set.
    showChoice();
}

void LabelSheetPicker::search()
{
    // The current entry is remembered by its full displayed text, so it is kept only if the new
    // search shows an identical line.
    const QString was = m_list->currentItem() ? m_list->currentItem()->text() : QString();
    // Blocked for the whole rebuild, including the setCurrentRow below, so neither clearing nor
    // choosing a row fires currentRowChanged; typing a search therefore never switches away from a
    // custom sheet.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    for (const LabelSheet *s : m_db.search(m_search->text())) {
        const int count = s->labelCount();
        auto *item = new QListWidgetItem(tr("%1 — %2×%3 мм, %4 на листе %5")
                                             .arg(s->name(), mm(s->label.width()), mm(s->label.height()))
                                             .arg(count)
                                             .arg(s->paperId));
        // The index is the pointer's distance from the start of m_db.sheets, which relies on
        // search returning pointers into that vector.
        item->setData(Qt::UserRole, int(s - m_db.sheets.constData()));
        // The sheet's name is kept apart from the displayed text for restore and save, which match
        // on it.
        item->setData(Qt::UserRole + 1, s->name());
        if (!s->description.isEmpty())
            item->setToolTip(s->description);
        m_list->addItem(item);
        if (item->text() == was)
            m_list->setCurrentItem(item);
    }
    // The best match is chosen as the user types; a choice still found stays.
    if (!m_list->currentItem() && m_list->count() > 0)
        m_list->setCurrentRow(0);
    // Called directly because the list's own signals were blocked during the rebuild.
    showChoice();
}

CustomSheetMm LabelSheetPicker::customMm() const
{
    CustomSheetMm m;
    m.paperWidth = m_paperW->value();
    m.paperHeight = m_paperH->value();
    m.labelWidth = m_labelW->value();
    m.labelHeight = m_labelH->value();
    m.columns = m_columns->value();
    m.rows = m_rows->value();
    m.left = m_left->value();
    m.top = m_top->value();
    m.hPitch = m_hPitch->value();
    m.vPitch = m_vPitch->value();
    return m;
}

// A custom sheet is checked first and refused with the check's wording; otherwise the current list
// item's index picks the sheet from m_db.sheets. With no item, the message depends on whether a
// search was typed. When a sheet is returned, problem is set to an empty string.
std::optional<LabelSheet> LabelSheetPicker::sheet(QString *problem) const
{
    QString why;
    std::optional<LabelSheet> out;
    if (m_custom->isChecked()) {
        const SheetCheck check = checkCustomSheet(customMm());
        if (check.problem == SheetProblem::None)
            out = customSheet(customMm());
        else
            why = tr("Свой лист не годится: %1.").arg(customSheetProblemText(check));
    } else if (const QListWidgetItem *item = m_list->currentItem()) {
        out = m_db.sheets.value(item->data(Qt::UserRole).toInt());
    } else {
        why = m_search->text().trimmed().isEmpty() ? tr("Выберите лист наклеек.")
                                                   : tr("В базе нет листа «%1».").arg(m_search->text().trimmed());
    }
    if (problem)
        *problem = why;
    return out;
}

void LabelSheetPicker::showChoice()
{
    // The custom boxes can be edited only while the custom sheet is the choice.
    const bool custom = m_custom->isChecked();
    m_customBox->setEnabled(custom);
    QString problem;
    const std::optional<LabelSheet> s = sheet(&problem);
    if (s) {
        m_info->setText(tr("%1: бумага %2×%3 мм, наклеек на листе: %4, каждая %5×%6 мм")
                            .arg(custom ? tr("Свой лист") : s->name(), mm(s->paper.width()), mm(s->paper.height()))
                            .arg(s->labelCount())
                            .arg(mm(s->label.width()), mm(s->label.height())));
        m_info->setStyleSheet(QString());
    } else {
        m_info->setText(problem);
        m_info->setStyleSheet(QStringLiteral("color: #c00000"));
    }
    // Emitted on every call, also when nothing changed, so listeners must cope with repeats.
    emit sheetChanged();
}

void LabelSheetPicker::restore(QSettings &s)
{
    const CustomSheetMm d;
    // A missing key falls back to the default custom value.
    const auto number = [&s](const char *key, double fallback) { return s.value(QLatin1String(key), fallback).toDouble(); };
    for (auto [box, key, fallback] : {std::tuple{m_paperW, "paper_w", d.paperWidth}, {m_paperH, "paper_h", d.paperHeight},
                                      {m_labelW, "label_w", d.labelWidth}, {m_labelH, "label_h", d.labelHeight},
                                      {m_left, "left", d.left}, {m_top, "top", d.top}, {m_hPitch, "pitch_h", d.hPitch},
                                      {m_vPitch, "pitch_v", d.vPitch}})
        box->setValue(number(key, fallback));
    m_columns->setValue(s.value(QStringLiteral("columns"), d.columns).toInt());
    m_rows->setValue(s.value(QStringLiteral("rows"), d.rows).toInt());
    // The first time, the sheet most used for QSL labels on the user's paper, where the database has it.
    const QString name = s.value(QStringLiteral("sheet"), m_defaultSheet).toString();
    // The first time, the search text is the default sheet's name only if the database has it,
    // otherwise empty; setting it fires textChanged and rebuilds the list through search.
    m_search->setText(s.value(QStringLiteral("sheet_search"), m_db.find(name) ? name : QString()).toString());
    // Selecting the row with the saved name switches to the database sheet through
    // currentRowChanged.
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->data(Qt::UserRole + 1).toString() == name)
            m_list->setCurrentRow(i);
    // Comes after the row is selected, since that selection would otherwise switch a saved custom
    // choice back to the database sheet.
    if (s.value(QStringLiteral("custom")).toBool() || !hasDatabase())
        m_custom->setChecked(true);
    showChoice();
}

void LabelSheetPicker::save(QSettings &s) const
{
    const CustomSheetMm m = customMm();
    s.setValue(QStringLiteral("paper_w"), m.paperWidth);
    s.setValue(QStringLiteral("paper_h"), m.paperHeight);
    s.setValue(QStringLiteral("label_w"), m.labelWidth);
    s.setValue(QStringLiteral("label_h"), m.labelHeight);
    s.setValue(QStringLiteral("columns"), m.columns);
    s.setValue(QStringLiteral("rows"), m.rows);
    s.setValue(QStringLiteral("left"), m.left);
    s.setValue(QStringLiteral("top"), m.top);
    s.setValue(QStringLiteral("pitch_h"), m.hPitch);
    s.setValue(QStringLiteral("pitch_v"), m.vPitch);
    s.setValue(QStringLiteral("sheet_search"), m_search->text());
    // The sheet name is written only when an item is current, so an earlier saved name stays
    // otherwise.
    if (const QListWidgetItem *item = m_list->currentItem())
        s.setValue(QStringLiteral("sheet"), item->data(Qt::UserRole + 1).toString());
    s.setValue(QStringLiteral("custom"), m_custom->isChecked());
}

} // namespace veltrano
