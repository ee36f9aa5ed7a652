// The bureau's order from the windows: "для бюро" in the cards and labels windows (numbered card
// files, labels naming their packets, the packets counted in the summary), the country file
// chosen in "Настройка", and without one the reason said and nothing made.
#include "test_support.h"

#include "core/dxcc/country_choice.h"
#include "ui/app/settings_dialog.h"
#include "ui/batch/batch_window.h"
#include "ui/labels/labels_preview.h"
#include "ui/labels/labels_window.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>

using namespace veltrano;
using namespace veltrano::test;

namespace {
// Log and country file come from the test data directory. Each `open` call queues kLog as the file
// dialog's next answer, and storeCountryFile(kCty) gives the bureau sort a real country table.
const QString kLog = QStringLiteral(VELTRANO_TEST_DATA "/bureau/bureau.adi");
const QString kCty = QStringLiteral(VELTRANO_TEST_DATA "/cty/cty.csv");

// Finds a child by its object name, or returns null if there is none. The default type QWidget is
// enough where the test only needs focus and keys.
template <typename T = QWidget>
T *control(QWidget *w, const char *name) { return w->findChild<T *>(QString::fromLatin1(name)); }

// Select-all followed by typing replaces whatever the field held. If focus lands elsewhere, for
// example on an inner editor of the widget, the keys go there. If nothing has focus, they fall
// back to `w` itself.
void typeOver(QWidget *w, const QString &text)
{
    w->setFocus();
    QWidget *focused = QApplication::focusWidget() ? QApplication::focusWidget() : w;
    QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focused, text);
}

// The file is queued before the action fires, so the dialog it opens answers with kLog. The window
// is then looked up by object name, and the result is null if the action made no such window.
template <typename W>
W *open(Program &prog, const char *action, const char *name)
{
    prog.prompts.files.push_back(kLog);
    prog.find<QAction>(QString::fromLatin1(action))->trigger();
    return prog.w().findChild<W *>(QString::fromLatin1(name));
}

// The labels windows need this glabels template file. Tests that open them skip when it is
// missing, rather than fail.
bool haveDatabase() { return QFile::exists(QStringLiteral("/usr/share/libglabels-3.0/templates/avery-iso-templates.xml")); }
} // namespace

class TestBureauWindows : public QObject {
    Q_OBJECT
private slots:
    // Puts QStandardPaths in test mode, so standard locations point at test folders and not the
    // user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init()
    {
        // Clears the stored settings of all three files before every test, so a country file or
        // window choice from one test cannot steer the next.
        for (const char *file : {"cards", "labels", "Veltrano"})
            QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Veltrano"), QLatin1String(file)).clear();
    }

    void cardsNumberedWithTheirPackets()
    {
        QVERIFY(storeCountryFile(kCty));
        QTemporaryDir tmp;
        Program prog;
        prog.find<QAction>(QStringLiteral("sample"))->trigger();
        auto *w = open<BatchWindow>(prog, "cards_from_log", "FormCards");
        QVERIFY(w);
        // Index 2 of the sort box is the order whose summary lists the bureau packets, as the
        // checks below expect.
        control<QComboBox>(w, "sort")->setCurrentIndex(2);
        typeOver(control(w, "out_dir"), tmp.filePath(QStringLiteral("out")));
        control<QComboBox>(w, "dpi")->setCurrentText(QStringLiteral("96"));
        // The spy exists before the click, so a `finished` emitted during the click is counted.
        // Otherwise the test waits up to a minute.
        QSignalSpy done(w, &BatchWindow::finished);
        control<QPushButton>(w, "run")->click();
        QVERIFY(done.count() > 0 || done.wait(60000));
        // Names sort by their two-digit prefix, so the list follows the numbering: 01 is Monaco's
        // single card, 24 is Q1ZZZ, and 24 files match "Всего: 24".
        const QStringList files = QDir(tmp.filePath(QStringLiteral("out"))).entryList(QDir::Files, QDir::Name);
        QCOMPARE(files.size(), 24);
        QCOMPARE(files.first(), QStringLiteral("01_3A2MW_20240113_2200.png"));
        QCOMPARE(files[8], QStringLiteral("09_W1AW_20240105_1200.png"));
        QCOMPARE(files.last(), QStringLiteral("24_Q1ZZZ_20240117_1800.png"));
        const QString summary = control<QLabel>(w, "summary")->text();
        for (const char *line : {"Пачки для бюро:\n3A Monaco: 1\nDL Fed. Rep. of Germany: 4", "K United States: 10",
                                 "Всего: 24", "Страна не найдена в файле стран для: Q1ZZZ"})
            QVERIFY2(summary.contains(QString::fromUtf8(line)), qPrintable(summary));
    }

    void withoutACountryFileNothingIsMade()
    {
        // Storing a path that does not exist still succeeds. The refusal comes only when the run
        // starts.
        QVERIFY(storeCountryFile(QStringLiteral("/nonexistent/cty.csv")));
        QTemporaryDir tmp;
        Program prog;
        prog.find<QAction>(QStringLiteral("sample"))->trigger();
        auto *w = open<BatchWindow>(prog, "cards_from_log", "FormCards");
        QVERIFY(w);
        control<QComboBox>(w, "sort")->setCurrentIndex(2);
        typeOver(control(w, "out_dir"), tmp.filePath(QStringLiteral("out")));
        control<QPushButton>(w, "run")->click();
        // Exactly one message names both the missing path and hamradio-files. No run starts, and
        // not even the output folder is created.
        QCOMPARE(prog.prompts.messages.size(), std::size_t(1));
        const QString said = prog.prompts.messages.front().text;
        QVERIFY2(said.contains(QStringLiteral("/nonexistent/cty.csv")) && said.contains(QStringLiteral("hamradio-files")), qPrintable(said));
        QVERIFY(!w->running());
        QVERIFY(!QFileInfo::exists(tmp.filePath(QStringLiteral("out"))));

        // The labels keep the log's order, the reason in sight, and nothing goes out.
        if (!haveDatabase())
            QSKIP("glabels-data is not installed");
        auto *l = open<LabelsWindow>(prog, "labels_from_log", "FormLabels");
        QVERIFY(l);
        typeOver(control(l, "sheet_search"), QStringLiteral("avery l7160"));
        control<QComboBox>(l, "sort")->setCurrentIndex(2);
        QVERIFY(control<QLabel>(l, "summary")->text().contains(QStringLiteral("hamradio-files")));
        // The queue is replaced, so the save dialog answers with labels.pdf and not a leftover
        // entry.
        prog.prompts.files = {tmp.filePath(QStringLiteral("labels.pdf"))};
        control<QPushButton>(l, "save_pdf")->click();
        // The second message comes from the refused save, and no PDF appears.
        QCOMPARE(prog.prompts.messages.size(), std::size_t(2));
        QVERIFY(prog.prompts.messages.back().text.contains(QStringLiteral("hamradio-files")));
        QVERIFY(!QFileInfo::exists(tmp.filePath(QStringLiteral("labels.pdf"))));
        // In another order they go out as ever.
        control<QComboBox>(l, "sort")->setCurrentIndex(1);
        QVERIFY(control<QLabel>(l, "summary")->text().isEmpty());
        control<QPushButton>(l, "save_pdf")->click();
        QVERIFY(QFileInfo::exists(tmp.filePath(QStringLiteral("labels.pdf"))));
    }

    void labelsNameTheirPackets()
    {
        if (!haveDatabase())
            QSKIP("glabels-data is not installed");
        QVERIFY(storeCountryFile(kCty));
        QTemporaryDir tmp;
        Program prog;
        auto *w = open<LabelsWindow>(prog, "labels_from_log", "FormLabels");
        QVERIFY(w);
        typeOver(control(w, "sheet_search"), QStringLiteral("avery l7160"));
        control<QComboBox>(w, "sort")->setCurrentIndex(2);
        const QString pdf = tmp.filePath(QStringLiteral("labels.pdf"));
        prog.prompts.files = {pdf};
        control<QPushButton>(w, "save_pdf")->click();
        // No message at all means the bureau labels were saved without complaint.
        QVERIFY(prog.prompts.messages.empty());
        QProcess text;
        // With -layout, pdftotext keeps a row of labels side by side on one text line. Output to
        // "-" goes to standard output.
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString words = QString::fromUtf8(text.readAllStandardOutput());
        // The first row of labels: Monaco's, then two of Germany's.
        const QString firstLine = words.section(u'\n', 0, 0);
        // Exactly three labels in the top row: the one Monaco packet first, then the start of
        // Germany's four.
        QVERIFY2(firstLine.contains(QRegularExpression(QStringLiteral("^\\s*3A Monaco\\s+DL Fed. Rep. of Germany\\s+DL Fed. Rep. of Germany\\s*$"))),
                 qPrintable(firstLine));
        const QString summary = control<QLabel>(w, "summary")->text();
        for (const char *line : {"Пачки для бюро:", "KH6 Hawaii: 2", "/MM и /AM, без бюро: 1", "Всего: 24"})
            QVERIFY2(summary.contains(QString::fromUtf8(line)), qPrintable(summary));
    }

    void countryFileChosenInTheSettings()
    {
        // An empty choice leaves the field blank, with the default path shown only as a
        // placeholder.
        QVERIFY(storeCountryFile({}));
        QTemporaryDir tmp;
        FakePrompts prompts;
        auto *d = new SettingsDialog(AppContext{tmp.path(), &prompts});
        d->show();
        auto *field = control<QLineEdit>(d, "country_file");
        QVERIFY(field->text().isEmpty());
        QCOMPARE(field->placeholderText(), QString::fromLatin1(kDebianCountryFile));
        // A file that is no country file is refused, the dialog stays for it to be mended.
        typeOver(field, kLog);
        // A log file in the field is refused on Command1. One message mentions cty.csv, the dialog
        // stays open, and nothing is stored.
        control<QPushButton>(d, "Command1")->click();
        QCOMPARE(prompts.messages.size(), std::size_t(1));
        QVERIFY2(prompts.messages.front().text.contains(QStringLiteral("cty.csv")), qPrintable(prompts.messages.front().text));
        QVERIFY(d->isVisible());
        QVERIFY(storedCountryFile().isEmpty());
        // Chosen in the file dialog, kept per user.
        prompts.files = {kCty};
        // The choose button takes its path from the queued file answer.
        control<QPushButton>(d, "choose_country_file")->click();
        QCOMPARE(field->text(), kCty);
        // The QPointer turns null once the dialog is deleted. QTRY_VERIFY below waits for that
        // deferred deletion.
        QPointer<SettingsDialog> gone = d;
        control<QPushButton>(d, "Command1")->click();
        QCOMPARE(storedCountryFile(), kCty);
        QCOMPARE(countryFilePath(), kCty);
        // An explicit path wins over the stored one; with no argument, the stored choice is
        // returned.
        QCOMPARE(countryFilePath(QStringLiteral("/other/cty.csv")), QStringLiteral("/other/cty.csv"));
        QTRY_VERIFY(!gone);
    }
};

QTEST_MAIN(TestBureauWindows)
#include "test_bureau_windows.moc"
