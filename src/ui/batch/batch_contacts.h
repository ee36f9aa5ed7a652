#pragma once
// The contacts of a log in the batch window: a check box a contact (all checked at first), and
// the filters deciding which are shown. Cards are made for the checked contacts shown.
#include "core/batch/card_selection.h"

#include <QAbstractTableModel>

class QTableView;

#include <vector>

namespace veltrano {

class BatchContactsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit BatchContactsModel(QsoList log, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    const QsoList &log() const { return m_log; }
    void setFilter(const ContactFilter &filter);
    // The form the list writes dates in: the one the cards or labels print.
    void setDateForm(DateForm form);
    void checkShown(bool checked);
    // The log indices of the contacts shown and checked, in log order.
    QVector<qsizetype> chosen() const;
    int checkedShown() const;
    // The log index of a shown row (one element), or none.
    QVector<qsizetype> shownAt(int row) const;
    // The row that shows a log index, or -1 where the filter hides it.
    int rowOf(qsizetype contact) const { return int(m_shown.indexOf(contact)); }
    // The contacts whose cards or labels were just made get a mark of their own; the QSL column
    // keeps saying what the log says, since the log file itself is never written.
    void markMade(const QVector<qsizetype> &contacts);
    // Bands and modes the log holds, for the filter lists.
    QStringList bands() const;
    QStringList modes() const;

signals:
    void checksChanged();

private:
    QsoList m_log;
    std::vector<char> m_checked;
    std::vector<char> m_madeNow;
    DateForm m_dateForm = DateForm::DdMmYy;
    QVector<qsizetype> m_shown;
};

// The list of a log's contacts as the log windows show it: a row a contact, selected whole, the
// check box the only thing to change.
QTableView *newContactsTable(BatchContactsModel *model, const char *objectName);

} // namespace veltrano
