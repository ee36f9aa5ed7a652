#pragma once
// "Импорт": the contacts of an ADIF file in a list; the taken one is handed on (`contactTaken`)
// for the card log. The main window is disabled while the list is open and enabled however it
// closes (`closed`).
#include "core/adif/adif_reader.h"
#include "core/adif/contact.h"

#include <QAbstractTableModel>
#include <QWidget>

#include <optional>

class QTreeView;
class QLabel;

namespace veltrano {

// A view over the records: no widget per row, so a big log lists at once.
class QsoListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit QsoListModel(QsoList records, QObject *parent = nullptr)
        : QAbstractTableModel(parent), m_records(std::move(records)) {}
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_records.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 9; }
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    // The contact as the card prints it.
    Contact contact(int row) const { return contactOf(m_records, row); }

private:
    QsoList m_records; // cells are decoded only when shown
};

// Reads the chosen file; a read that takes more than a moment shows a progress dialog whose
// Cancel gives nothing.
std::optional<AdifResult> readAdifWithProgress(const QString &path, QWidget *parent, const AdifOptions &options = {});

class ImportWindow : public QWidget {
    Q_OBJECT
public:
    explicit ImportWindow(const AdifResult &result);
    QTreeView *list() const { return m_list; }

    void take(); // OK and double click

signals:
    void contactTaken(const veltrano::Contact &contact);
    void closed();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void sizeColumns();

    QTreeView *m_list = nullptr;
    QsoListModel *m_model = nullptr;
};

} // namespace veltrano
