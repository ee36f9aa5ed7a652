#pragma once
// The sheet of labels to print on: one of the label database's sheets, found by typing brand and
// part words into a search box, or a custom sheet typed in millimetres and checked as it is typed.
// Without a database (glabels-data not installed) only the custom sheet is offered, and the picker
// says where the database comes from.
#include "core/render/label_sheet.h"

#include <QWidget>

#include <optional>

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSettings;
class QSpinBox;

namespace veltrano {

class LabelSheetPicker : public QWidget {
    Q_OBJECT
public:
    // `defaultSheet`: the sheet shown until the user picks one (the one of the user's paper).
    LabelSheetPicker(LabelDatabase database, QString databaseFolder, QString defaultSheet = QStringLiteral("Avery L7160"),
                     QWidget *parent = nullptr);

    // The chosen sheet, or none with `problem` saying why in the user's words.
    std::optional<LabelSheet> sheet(QString *problem = nullptr) const;
    bool hasDatabase() const { return !m_db.sheets.isEmpty(); }

    void restore(QSettings &s);
    void save(QSettings &s) const;

signals:
    void sheetChanged();

private:
    void search();
    void showChoice();
    CustomSheetMm customMm() const;

    LabelDatabase m_db;
    QString m_folder;
    QString m_defaultSheet;
    QRadioButton *m_fromDatabase = nullptr;
    QRadioButton *m_custom = nullptr;
    QLineEdit *m_search = nullptr;
    QListWidget *m_list = nullptr;
    QWidget *m_customBox = nullptr;
    QDoubleSpinBox *m_paperW = nullptr, *m_paperH = nullptr, *m_labelW = nullptr, *m_labelH = nullptr;
    QDoubleSpinBox *m_left = nullptr, *m_top = nullptr, *m_hPitch = nullptr, *m_vPitch = nullptr;
    QSpinBox *m_columns = nullptr, *m_rows = nullptr;
    QLabel *m_info = nullptr;
};

// Why a custom sheet is refused, in the window's words.
QString customSheetProblemText(const SheetCheck &check);

} // namespace veltrano
