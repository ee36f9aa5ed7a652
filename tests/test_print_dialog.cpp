// The windows of a log under the user's country, and their prints: the date form and label sheet
// each locale opens on, and every print of many sheets asking the print dialog first, which
// states the sheets, prints nothing when cancelled and only the sheets chosen.
#include "test_support.h"

#include "ui/batch/batch_contacts.h"
#include "ui/batch/batch_window.h"
#include "ui/labels/labels_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>

using namespace veltrano;
using namespace veltrano::test;

namespace {
// The log every window here opens; the tests count six contacts in it, the first dated 5 January
// 2024.
const QString kLog = QStringLiteral(VELTRANO_TEST_DATA "/batch.adi");

// Looks up a named child of the given type; findChild gives null when no child matches, so a
// renamed control fails at the use rather than here.
template <typename T = QWidget>
T *control(QWidget *w, const char *name) { return w->findChild<T *>(QString::fromLatin1(name)); }

// The log path is queued before the action fires because the action asks for a file first; the
// window is then found by object name among the main window's children, and null comes back if it
// was never opened.
QWidget *openFromLog(MainWindow &main, FakePrompts &prompts, const char *action, const char *window)
{
    prompts.files.push_back(kLog);
    main.findChild<QAction *>(QString::fromLatin1(action))->trigger();
    return main.findChild<QWidget *>(QString::fromLatin1(window));
}

// Reads the "Pages: N" line that pdfinfo prints, waiting up to 30 seconds; -1 when no such line
// appears, as for a missing file or tool.
int pagesOf(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(30000);
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// LC_ALL is cleared because, when set, it overrides both LANG and LC_PAPER; an empty paper unsets
// LC_PAPER so the paper follows LANG.
void setLocale(const QString &lang, const QString &paper)
{
    qunsetenv("LC_ALL");
    qputenv("LANG", lang.toUtf8());
    if (paper.isEmpty())
        qunsetenv("LC_PAPER");
    else
        qputenv("LC_PAPER", paper.toUtf8());
}

// Sheet names come from the glabels template database, so checks of the labels window's sheet need
// this file or are skipped.
bool haveDatabase() { return QFile::exists(QStringLiteral("/usr/share/libglabels-3.0/templates/avery-us-templates.xml")); }
} // namespace

class TestPrintDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Each test starts as a fresh user: a sheet or date form saved by an earlier row would
    // otherwise replace the locale's default.
    void init()
    {
        for (const char *file : {"labels", "cards"})
            QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Veltrano"), QLatin1String(file)).clear();
    }

    // A fresh user under each locale: the windows' date form (and the list's dates in it), the
    // labels window's sheet.
    void windowsOpenOnTheCountrysDefaults_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("paper");     // LC_PAPER, empty: unset
        QTest::addColumn<bool>("russian");      // the program's language the locale gives
        QTest::addColumn<QString>("dateForm");
        QTest::addColumn<QString>("firstDate"); // the list's first contact, 5 January 2024
        QTest::addColumn<QString>("sheet");
        // The date form follows LANG and the sheet follows the paper; the last row shows LC_PAPER
        // winning for the sheet while LANG still decides the date form.
        QTest::newRow("ru_RU") << "ru_RU.UTF-8" << "" << true << "DD.MM.YY" << "05.01.24" << "Avery L7160";
        QTest::newRow("en_US") << "en_US.UTF-8" << "" << false << "DD MMM YYYY" << "05 JAN 2024" << "Avery 5160";
        QTest::newRow("en_GB") << "en_GB.UTF-8" << "" << false << "DD MMM YYYY" << "05 JAN 2024" << "Avery L7160";
        QTest::newRow("LC_PAPER=en_US, LANG=ru_RU")
            << "ru_RU.UTF-8" << "en_US.UTF-8" << true << "DD.MM.YY" << "05.01.24" << "Avery 5160";
    }
    void windowsOpenOnTheCountrysDefaults()
    {
        QFETCH(QString, lang);
        QFETCH(QString, paper);
        QFETCH(bool, russian);
        QFETCH(QString, dateForm);
        QFETCH(QString, firstDate);
        QFETCH(QString, sheet);
        // The environment is changed only around withCountryDefaults, which reads the locale at
        // that call, and is put back before the window is built.
        const QByteArray oldLang = qgetenv("LANG"), oldPaper = qgetenv("LC_PAPER");
        setLocale(lang, paper);
        QTemporaryDir dir;
        writeAll(dir.filePath(QStringLiteral("opt.opt")), "1\r\n");
        FakePrompts prompts;
        const AppContext ctx = withCountryDefaults(AppContext{dir.path(), &prompts}, russian ? QLocale::Russian : QLocale::English);
        qputenv("LANG", oldLang);
        qputenv("LC_PAPER", oldPaper);
        MainWindow main(ctx);
        main.startUp();

        for (const char *window : {"FormCards", "FormLabels"}) {
            // Each window opens from its own action, and the file prompt is queued again for each.
            QWidget *w = openFromLog(main, prompts, window == QByteArray("FormCards") ? "cards_from_log" : "labels_from_log", window);
            QVERIFY(w);
            QCOMPARE(control<QComboBox>(w, "date_format")->currentText(), dateForm);
            auto *contacts = w->findChild<QAbstractItemModel *>();
            QVERIFY(contacts);
            const BatchContactsModel *m = window == QByteArray("FormCards") ? static_cast<BatchWindow *>(w)->contacts()
                                                                            : static_cast<LabelsWindow *>(w)->contacts();
            // Column 1 holds the contact's date, written in the window's date form.
            QCOMPARE(m->data(m->index(0, 1), Qt::DisplayRole).toString(), firstDate);
            if (window == QByteArray("FormLabels")) {
                // QSKIP ends the whole test function, but FormCards comes first in the loop, so
                // its checks have already run.
                if (!haveDatabase())
                    QSKIP("glabels-data is not installed");
                const QString info = control<QLabel>(w, "sheet_info")->text();
                QVERIFY2(info.startsWith(sheet + u':'), qPrintable(info));
            }
            // The window is deleted here, not left to the main window, so it does not outlive this
            // row.
            w->close();
            delete w;
        }
    }

    // "Печать листами": the dialog first, stating the sheets; Cancel prints nothing; a range of
    // sheets prints only their cards.
    void cardSheetsAskTheDialogFirst()
    {
        QTemporaryDir tmp;
        Program prog;
        auto *w = static_cast<BatchWindow *>(openFromLog(prog.w(), prog.prompts, "cards_from_log", "FormCards"));
        QVERIFY(w);
        // Two cards a sheet over six contacts gives the three sheets the dialog must state.
        control<QRadioButton>(w, "to_printer")->click();
        control<QComboBox>(w, "sheet_count")->setCurrentText(QStringLiteral("2"));
        QSignalSpy done(w, &BatchWindow::finished);
        // No print file is set yet; the checks that follow expect this first dialog to end as
        // cancelled.
        control<QPushButton>(w, "run")->click();
        QCOMPARE(prog.prompts.printDialogs, 1);
        QCOMPARE(prog.prompts.printRequests[0].sheets, 3); // six contacts, two a sheet
        QVERIFY2(prog.prompts.printRequests[0].title.contains(QString::fromUtf8("листов 3 (карточек: 6)")),
                 qPrintable(prog.prompts.printRequests[0].title));
        // A cancelled print must leave the window idle without emitting finished, and say so in
        // the summary.
        QVERIFY(!w->running());
        QCOMPARE(done.count(), 0);
        QVERIFY(control<QLabel>(w, "summary")->text().contains(QString::fromUtf8("Печать отменена")));

        const QString out = tmp.filePath(QStringLiteral("sheets.pdf"));
        prog.prompts.printToPdf = out;
        // Only sheet 2 is chosen: one page holding that sheet's two cards.
        prog.prompts.printRange = {2, 2};
        control<QPushButton>(w, "run")->click();
        // finished may already have been emitted before the wait starts, so the count is checked
        // first.
        QVERIFY(done.count() > 0 || done.wait(60000));
        QCOMPARE(prog.prompts.printDialogs, 2);
        QCOMPARE(pagesOf(out), 1);
        const QString summary = control<QLabel>(w, "summary")->text();
        QVERIFY2(summary.contains(QString::fromUtf8("Создано карточек: 2 из 2")), qPrintable(summary));
    }

    // The labels window's print: the dialog states the sheets, Cancel marks nothing, the second
    // sheet of a started one prints alone and its contacts alone go into the sent-ADIF.
    void labelSheetsAskTheDialogFirst()
    {
        if (!haveDatabase())
            QSKIP("glabels-data is not installed");
        QTemporaryDir tmp;
        Program prog;
        auto *w = static_cast<LabelsWindow *>(openFromLog(prog.w(), prog.prompts, "labels_from_log", "FormLabels"));
        QVERIFY(w);
        QVERIFY(control<QLabel>(w, "sheet_info")->text().startsWith(QStringLiteral("Avery L7160:")));
        // Starting at label 20 leaves room for two labels on the first sheet; the other four of
        // the six contacts go onto a second.
        control<QSpinBox>(w, "start_label")->setValue(20); // labels 20 and 21, then four on a second sheet
        // Printing is reached only through the dialog, so a plain print button must not exist.
        QVERIFY(!control<QPushButton>(w, "print")); // no print without the dialog
        control<QPushButton>(w, "print_dialog")->click();
        QCOMPARE(prog.prompts.printDialogs, 1);
        QCOMPARE(prog.prompts.printRequests[0].sheets, 2);
        QVERIFY2(prog.prompts.printRequests[0].title.contains(QString::fromUtf8("листов 2 (наклеек: 6)")),
                 qPrintable(prog.prompts.printRequests[0].title));
        QVERIFY(control<QLabel>(w, "summary")->text().contains(QString::fromUtf8("Печать отменена")));

        const QString out = tmp.filePath(QStringLiteral("labels.pdf")), sent = tmp.filePath(QStringLiteral("sent.adi"));
        // With write_sent on, the sent-ADIF path is taken from the next file prompt.
        control<QCheckBox>(w, "write_sent")->click();
        prog.prompts.printToPdf = out;
        prog.prompts.printRange = {2, 2};
        prog.prompts.files = {sent};
        control<QPushButton>(w, "print_dialog")->click();
        // Any message box here would mean the print or the sent-ADIF write reported a problem.
        QVERIFY(prog.prompts.messages.empty());
        QCOMPARE(pagesOf(out), 1);
        // Only the four contacts on the printed second sheet are marked as sent.
        QCOMPARE(readAll(sent).count("<QSL_SENT:1>Y"), 4);
        const QString summary = control<QLabel>(w, "summary")->text();
        QVERIFY2(summary.contains(QString::fromUtf8("Наклеек: 4 на листах: 1")), qPrintable(summary));
    }
};

QTEST_MAIN(TestPrintDialog)
#include "test_print_dialog.moc"
