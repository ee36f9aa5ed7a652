#pragma once
// "Наклейки по логу": mailing labels for the checked contacts of an ADIF log on a sheet of labels.
// The same filters and check boxes as the cards from a log; per contact or per call with up to N
// contacts on a label, in the log's order, by call or in the bureau's (each label naming its
// packet, the packets counted in the summary); PSE or TNX QSL; the sheet from the label
// database or typed in; starting at any label of a partly used sheet. The pages are previewed
// as they change, and go to a printer chosen in the print dialog, which states the sheets (with
// the printer's calibration offsets), or one PDF at the sheet's real size. The sent-ADIF is written only
// once the labels went out, for exactly their contacts.
#include "core/adif/adif_reader.h"
#include "core/batch/label_selection.h"
#include "core/render/label_sheet.h"
#include "ui/batch/print_sheets.h"
#include "ui/common/app_context.h"

#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QRadioButton;
class QSpinBox;
class QTableView;
class QTimer;

namespace veltrano {

class BatchContactsModel;
class ContactFilterBar;
class LabelSheetPicker;
class LabelsPreview;

// The label database of a folder, read once per run of the program.
const LabelDatabase &labelDatabaseIn(const QString &folder);

class LabelsWindow : public QWidget {
    Q_OBJECT
public:
    // `ownCall`: the card's call sign, shown small on every label unless the user types another.
    LabelsWindow(const AdifResult &log, QString logPath, QString ownCall, AppContext ctx, QWidget *parent = nullptr,
                 const QString &databaseFolder = defaultLabelDatabaseFolder());

    BatchContactsModel *contacts() const { return m_model; }
    LabelsPreview *preview() const { return m_preview; }

    void printWithDialog(); // "Печать…": the print dialog, then the printer chosen
    void saveAsPdf();       // "В PDF…"

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    // What goes out: the labels of the checked contacts on the chosen sheet.
    struct Job {
        LabelSheet sheet;
        QVector<LabelData> labels;
        QVector<qsizetype> contacts; // behind the labels, for the sent-ADIF
        QVector<QVector<qsizetype>> perLabel; // the same, label by label
        int start = 1;
        QString face;
        int pages = 0;
        bool bureau = false; // in the bureau's order: the summary counts its packets
    };
    void buildControls(const AdifResult &log);
    QWidget *buildLabelChoices();
    QWidget *buildOutput();
    void applyFilter();
    void refresh(); // the counts, the start label's bounds and the preview
    // A sheet being typed: the preview follows once typing pauses, so a long log costs a key
    // nothing more than a short one.
    void refreshSoon();
    // The labels of the checked contacts, made again only when those or the options changed.
    const QVector<LabelData> &currentLabels(const QVector<qsizetype> &chosen, const LabelOptions &o);
    LabelOptions options() const;
    // The country file, read when the bureau's order is first chosen; says why where it cannot be.
    void loadCountries();
    // The job, or none after telling the user why there is nothing to output.
    std::optional<Job> prepare();
    // Asks where the sent-ADIF goes when asked for; false when the user cancelled or chose the log.
    bool askSentPath();
    // Only the labels on the sheets chosen in the print dialog, and their contacts.
    void keepSheets(Job &job, SheetRange range);
    void print(QPrinter &printer, const Job &job, const QString &where);
    // After the labels went out: the sent-ADIF, the list marked, the summary.
    void done(const Job &job, const QString &where);
    void fail(const QString &text);
    void restoreChoices();
    void saveChoices() const;

    QString m_logPath;
    AppContext m_ctx;
    int m_skippedInLog = 0;
    QString m_unusable;
    QByteArray m_logHeader; // its field definitions go into the sent-ADIF's header
    QString m_sentPath;

    BatchContactsModel *m_model = nullptr;
    QTableView *m_list = nullptr;
    ContactFilterBar *m_filters = nullptr;
    QLabel *m_counts = nullptr;
    QRadioButton *m_perCall = nullptr;
    QSpinBox *m_perLabel = nullptr;
    QComboBox *m_sort = nullptr;
    QComboBox *m_qsl = nullptr;
    QComboBox *m_bandOrMhz = nullptr;
    QComboBox *m_dateForm = nullptr;
    QLineEdit *m_myCall = nullptr;
    QFontComboBox *m_face = nullptr;
    LabelSheetPicker *m_sheet = nullptr;
    QSpinBox *m_start = nullptr;
    LabelsPreview *m_preview = nullptr;
    QCheckBox *m_writeSent = nullptr;
    QComboBox *m_via = nullptr;
    QLabel *m_summary = nullptr;
    QList<QWidget *> m_outputs;
    std::shared_ptr<const CountryTable> m_countries;
    QString m_countryError;
    QTimer *m_refreshTimer = nullptr;
    struct MadeLabels {
        QVector<qsizetype> chosen;
        LabelOptions options;
        QVector<LabelData> labels;
        bool valid = false;
    } m_made;
};

} // namespace veltrano
