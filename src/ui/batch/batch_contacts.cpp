/*
 * Presents a log's records as table rows with one check flag per record, the subset the current
 * filter shows, and a mark for records whose cards were just made. Rows map to log indices through
 * m_shown, while m_checked and m_madeNow are indexed by log index, so checks and marks survive any
 * change of filter. setFilter rebuilds m_shown inside a model reset and signals checksChanged so
 * the window recounts; data renders each row through contactOf, as the cards print it. bands and
 * modes scan the whole log to fill the filter lists, and newContactsTable builds the view the log
 * windows use over this model.
 */
#include "ui/batch/batch_contacts.h"

#include <QHeaderView>
#include <QSet>
#include <QTableView>

#include <algorithm>

namespace veltrano {

namespace {
// Headings in column order; "RST" and "QSL" stay untranslated, the rest are marked in the model's
// translation context and translated by headerData through tr when asked.
const char *const kHeadings[] = {QT_TRANSLATE_NOOP("veltrano::BatchContactsModel", "Позывной"),
                                 QT_TRANSLATE_NOOP("veltrano::BatchContactsModel", "Дата"),
                                 QT_TRANSLATE_NOOP("veltrano::BatchContactsModel", "Время"),
                                 QT_TRANSLATE_NOOP("veltrano::BatchContactsModel", "Диапазон"),
                                 QT_TRANSLATE_NOOP("veltrano::BatchContactsModel", "Вид связи"),
                                 "RST",
                                 "QSL",
                                 QT_TRANSLATE_NOOP("veltrano::BatchContactsModel", "Сделано сейчас")};
// Must equal the number of headings above, since headerData indexes kHeadings by section after
// checking it against this count.
constexpr int kColumns = 8;
constexpr int kQslColumn = 6, kMadeColumn = 7;
} // namespace

// m_checked covers the whole log with every flag set, so each contact starts checked; setFilter
// with an empty filter then fills m_shown.
BatchContactsModel::BatchContactsModel(QsoList log, QObject *parent)
    : QAbstractTableModel(parent), m_log(std::move(log)), m_checked(std::size_t(m_log.size()), 1)
{
    setFilter({});
}

// A flat table: a valid parent has no children.
int BatchContactsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_shown.size()); }
int BatchContactsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant BatchContactsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // The row is turned into a log index first; the check and made flags are looked up by that
    // index, not by row.
    const qsizetype i = m_shown[index.row()];
    if (role == Qt::CheckStateRole && index.column() == 0)
        return m_checked[std::size_t(i)] ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::TextAlignmentRole && index.column() == kMadeColumn)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    constexpr qsizetype kCell = 64; // a cell never lays out a huge field whole
    const int column = index.column();
    // The QSL column shows the log's raw QslSent field, capped like the other cells, rather than
    // the card's form.
    if (column == kQslColumn)
        return m_log.field(i, QsoField::QslSent, kCell);
    if (column == kMadeColumn)
        return !m_madeNow.empty() && m_madeNow[std::size_t(i)] ? QStringLiteral("\u2714") : QString();
    // The list shows the contact as the cards print it.
    const Contact c = contactOf(m_log, i, m_dateForm, kCell);
    switch (column) {
    case 0: return c.call;
    case 1: return c.date;
    case 2: return c.utc;
    // The band, and the frequency where the log gives it.
    case 3: return c.band.isEmpty() ? c.mhz : c.mhz.isEmpty() ? c.band : c.band + QStringLiteral("  ") + c.mhz;
    case 4: return c.mode;
    case 5: return c.rst;
    }
    return {};
}

bool BatchContactsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole)
        return false;
    // Only Qt::Checked sets the flag, so a partial state counts as unchecked; both signals follow
    // so the view repaints the box and the window recounts.
    m_checked[std::size_t(m_shown[index.row()])] = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    emit checksChanged();
    return true;
}

Qt::ItemFlags BatchContactsModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Only the first column gets a check box, matching setData, which refuses every other column.
    if (index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant BatchContactsModel::headerData(int section, Qt::Orientation o, int role) const
{
    // The range test keeps an out-of-range section from reading past kHeadings.
    if (o != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumns)
        return {};
    return tr(kHeadings[section]);
}

QVector<qsizetype> BatchContactsModel::shownAt(int row) const
{
    // An invalid row, such as -1 from a view with no current index, gives an empty vector rather
    // than reading m_shown.
    if (row < 0 || row >= m_shown.size())
        return {};
    return {m_shown[row]};
}

void BatchContactsModel::markMade(const QVector<qsizetype> &contacts)
{
    if (contacts.isEmpty())
        return;
    // Allocated on first use, sized to the whole log; each index passed in must lie within the
    // log.
    if (m_madeNow.empty())
        m_madeNow.assign(std::size_t(m_log.size()), 0);
    for (qsizetype i : contacts)
        m_madeNow[std::size_t(i)] = 1;
    // The whole made column is refreshed at once; with no rows there is no valid index to name.
    if (rowCount() > 0)
        emit dataChanged(index(0, kMadeColumn), index(rowCount() - 1, kMadeColumn), {Qt::DisplayRole});
}

void BatchContactsModel::setDateForm(DateForm form)
{
    if (form == m_dateForm)
        return;
    m_dateForm = form;
    // Only the date column, column 1, depends on the date form.
    if (rowCount() > 0)
        emit dataChanged(index(0, 1), index(rowCount() - 1, 1), {Qt::DisplayRole});
}

void BatchContactsModel::setFilter(const ContactFilter &filter)
{
    // A reset, since the set of rows can change entirely; m_checked is left alone, so hidden
    // contacts keep their checks for when they are shown again.
    beginResetModel();
    m_shown.clear();
    for (qsizetype i = 0; i < m_log.size(); ++i)
        if (contactMatches(m_log, i, filter))
            m_shown.append(i);
    endResetModel();
    emit checksChanged();
}

void BatchContactsModel::checkShown(bool checked)
{
    // Only shown contacts change; those the filter hides keep their flags.
    for (qsizetype i : m_shown)
        m_checked[std::size_t(i)] = checked;
    if (!m_shown.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_shown.size()) - 1, 0), {Qt::CheckStateRole});
    emit checksChanged();
}

QVector<qsizetype> BatchContactsModel::chosen() const
{
    QVector<qsizetype> out;
    // m_shown is built in increasing log order, so the result is in log order, and checked but
    // hidden contacts are left out.
    for (qsizetype i : m_shown)
        if (m_checked[std::size_t(i)])
            out.append(i);
    return out;
}

int BatchContactsModel::checkedShown() const
{
    return int(std::count_if(m_shown.begin(), m_shown.end(), [this](qsizetype i) { return m_checked[std::size_t(i)]; }));
}

QStringList BatchContactsModel::bands() const
{
    QSet<QString> seen;
    QStringList out;
    // Each band once, in the order first met, before sorting.
    for (qsizetype i = 0; i < m_log.size(); ++i) {
        const QString b = contactBand(m_log, i);
        if (!b.isEmpty() && !seen.contains(b)) {
            seen.insert(b);
            out << b;
        }
    }
    // Long waves first: 160M before 20M before 70CM.
    const auto metres = [](const QString &b) {
        // "160M" drops its last letter and reads 160; "70CM" drops two and reads 70 / 100 = 0.7; a
        // text that does not parse reads 0 and sorts last.
        return b.endsWith(u"CM") ? b.chopped(2).toDouble() / 100 : b.chopped(1).toDouble();
    };
    std::sort(out.begin(), out.end(), [&](const QString &a, const QString &b) { return metres(a) > metres(b); });
    return out;
}

QStringList BatchContactsModel::modes() const
{
    QSet<QString> seen;
    for (qsizetype i = 0; i < m_log.size(); ++i) {
        // Submodes too (FT4 under MFSK): the filter matches either.
        for (QsoField f : {QsoField::Mode, QsoField::Submode}) {
            // Trimmed and upper-cased, so "ft8" and "FT8" give one entry; values of 32 characters
            // or more are left out of the list.
            const QString m = m_log.value(i, f).trimmed().toUpper();
            if (!m.isEmpty() && m.size() < 32)
                seen.insert(m);
        }
    }
    QStringList out(seen.begin(), seen.end());
    out.sort();
    return out;
}

QTableView *newContactsTable(BatchContactsModel *model, const char *objectName)
{
    // No edit triggers, yet the check box still toggles, since it is a user-checkable item rather
    // than an editor; rows are a little taller than the font.
    auto *list = new QTableView;
    list->setObjectName(QLatin1String(objectName));
    list->setModel(model);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->verticalHeader()->hide();
    list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 6);
    list->horizontalHeader()->setStretchLastSection(true);
    return list;
}

} // namespace veltrano
