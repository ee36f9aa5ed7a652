#pragma once
// "Карточки по логу": the contacts of an ADIF log with a check box each, filters, and the cards
// made for the checked ones shown: image files, printed sheets, one PDF file or the contact data
// printed onto pre-printed cards, in the log's order, by call or in the bureau's (its packets
// counted in the summary), and on request
// an ADIF file of the contacts that got a card. The cards are made on a worker thread, one at
// a time, so the window answers and Cancel stops after the card in hand. The design is taken
// from the main window (through `DesignSource`) when a run starts and is never changed.
// However a run ends (done, cancelled, this window or the main window closed, the program
// ended, a failure) the sent-ADIF is written for exactly the cards made.
#include "core/adif/adif_reader.h"
#include "core/batch/card_batch.h"
#include "ui/common/app_context.h"

#include <QPointer>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTableView;
class QThread;

namespace veltrano {

class BackSideControls;
class BatchContactsModel;
class ContactFilterBar;

struct CardDesign {
    CardProject project;
    CardComposition previous = CardComposition::initial();
};
using DesignSource = std::function<CardDesign()>;

class BatchWindow : public QWidget {
    Q_OBJECT
public:
    BatchWindow(const AdifResult &log, QString logPath, DesignSource design, AppContext ctx, QWidget *parent = nullptr);
    ~BatchWindow() override;

    BatchContactsModel *contacts() const { return m_model; }
    bool running() const { return m_thread != nullptr; }

    void run();    // "Создать"
    void cancel(); // "Отмена": stops after the card in hand

signals:
    void finished(); // a run ended (done, stopped or failed)

protected:
    void closeEvent(QCloseEvent *e) override;
    // Watches the main window: closing it during a run asks first.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Output { Files, Printer, Pdf, BackSide };
    void buildControls(const AdifResult &log);
    void applyFilter();
    void showCounts();
    void showPreview();
    // The window's choices, kept per user between runs (QSettings).
    void restoreChoices();
    void saveChoices() const;
    void chooseFolder();
    void setRunning(bool running);
    Output output() const;
    // Asks whether to stop a run going on; true when there is none or the user agreed, and then
    // the run has ended and its results are kept.
    bool stopRunFirst();
    // After the worker ended: the sent-ADIF for the cards made, the list, the summary.
    void finishRun(bool windowGoing);
    void done(const BatchResult &result, const QString &where, int total, const QString &sentError,
              const QStringList &warnings = {}, const QStringList &packets = {});
    QVector<qsizetype> chosenCards() const;

    QString m_logPath;
    DesignSource m_design;
    AppContext m_ctx;
    BatchContactsModel *m_model = nullptr;
    QWidget *m_content = nullptr; // the scrolled page that holds every control
    QTableView *m_list = nullptr;
    ContactFilterBar *m_filters = nullptr;
    QLabel *m_counts = nullptr;
    QLabel *m_preview = nullptr;
    QRadioButton *m_perCall = nullptr;
    QRadioButton *m_toFiles = nullptr;
    QRadioButton *m_toPrinter = nullptr;
    QRadioButton *m_toPdf = nullptr;
    QRadioButton *m_toBackSide = nullptr;
    BackSideControls *m_backSide = nullptr;
    QComboBox *m_format = nullptr;
    QComboBox *m_dpi = nullptr;
    QLineEdit *m_folder = nullptr;
    QComboBox *m_perSheet = nullptr;
    QCheckBox *m_writeSent = nullptr;
    QComboBox *m_via = nullptr;
    QComboBox *m_dateForm = nullptr;
    QComboBox *m_sort = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_run = nullptr;
    QPushButton *m_cancel = nullptr;
    QLabel *m_summary = nullptr;
    QScrollArea *m_page = nullptr;
    QList<QWidget *> m_settings; // disabled while a run goes on

    QThread *m_thread = nullptr;
    std::atomic<bool> m_stop{false};
    QString m_sentPath;
    int m_skippedInLog = 0;
    QString m_unusable; // why the log gives no cards, or empty
    QByteArray m_logHeader; // its field definitions go into the sent-ADIF's header
    // The run going on: what it makes and, once the worker ends, what it made.
    struct Running {
        std::shared_ptr<BatchPlan> plan;
        std::shared_ptr<BatchResult> result;
        QString where;
        int total = 0;
        QStringList packets; // the bureau's packets, where the cards are in its order
    };
    std::optional<Running> m_running;
};

} // namespace veltrano
