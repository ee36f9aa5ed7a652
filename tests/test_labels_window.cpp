// Mailing labels for a log from the window, driven as the user drives it: the sheet found by
// typing, a custom sheet's bad numbers refused, a partly used sheet, the PDF and the print
// dialog's output read back, the sent-ADIF written for exactly the labels that went out.
#include "small_disk.h"
#include "test_support.h"

#include "core/adif/adif_reader.h"
#include "ui/batch/batch_contacts.h"
#include "ui/labels/labels_preview.h"
#include "ui/labels/labels_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>

using namespace veltrano;
using namespace veltrano::test;

namespace {
const QString kLog = QStringLiteral(VELTRANO_TEST_DATA "/batch.adi");

bool haveDatabase() { return QFile::exists(QStringLiteral("/usr/share/libglabels-3.0/templates/avery-iso-templates.xml")); }

LabelsWindow *openLabels(Program &prog, const QString &log = kLog)
{
    prog.prompts.files.push_back(log);
    prog.find<QAction>(QStringLiteral("labels_from_log"))->trigger();
    auto *w = prog.w().findChild<LabelsWindow *>(QStringLiteral("FormLabels"));
    if (w)
        w->activateWindow();
    return w;
}

template <typename T = QWidget>
T *control(QWidget *w, const char *name) { return w->findChild<T *>(QString::fromLatin1(name)); }

// Types into a box as the user does: focus it, select what it holds, type over it.
void typeOver(QWidget *w, const QString &text)
{
    w->setFocus();
    QWidget *focused = QApplication::focusWidget() ? QApplication::focusWidget() : w;
    QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focused, text);
}

QString tool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool isA4Portrait(const QString &pdf)
{
    return tool(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 842")));
}

int pagesOf(const QString &pdf)
{
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(tool(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

int dark(const QImage &image, QRect r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += qGray(image.pixel(x, y)) < 100;
    return n;
}

void chooseAvery(LabelsWindow *w)
{
    typeOver(control(w, "sheet_search"), QStringLiteral("avery l7160"));
}
} // namespace

class TestLabelsWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init()
    {
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Veltrano"), QStringLiteral("labels")).clear();
    }

    // The sheet typed into the search box, the last two labels of a started sheet, per call by
    // call sign: the PDF has the sheet's paper, the calls as text, and the sent-ADIF every
    // contact on a label.
    void searchedSheetStartedSheetToPdf()
    {
        if (!haveDatabase())
            QSKIP("glabels-data is not installed");
        QTemporaryDir tmp;
        Program prog;
        prog.find<QAction>(QStringLiteral("sample"))->trigger();
        LabelsWindow *w = openLabels(prog);
        QVERIFY(w);
        // The card's own call sign is the sender's on every label.
        QCOMPARE(control<QLineEdit>(w, "my_call")->text(), prog.p().element(ElementId::Callsign).text.trimmed());
        chooseAvery(w);
        QVERIFY2(control<QLabel>(w, "sheet_info")->text().startsWith(QStringLiteral("Avery L7160")),
                 qPrintable(control<QLabel>(w, "sheet_info")->text()));
        auto *start = control<QSpinBox>(w, "start_label");
        QTRY_COMPARE(start->maximum(), 21);
        typeOver(start, QStringLiteral("20"));
        QCOMPARE(start->value(), 20);
        control<QRadioButton>(w, "per_call")->click();
        control<QComboBox>(w, "sort")->setCurrentIndex(1);
        control<QCheckBox>(w, "write_sent")->click();
        QVERIFY2(control<QLabel>(w, "counts")->text().contains(QString::fromUtf8("будет наклеек: 3, листов: 2")),
                 qPrintable(control<QLabel>(w, "counts")->text()));

        // The preview: the first sheet has labels only in its last row.
        QCOMPARE(w->preview()->pageCount(), 2);
        const QImage first = w->preview()->pageImage(0, 0.5);
        QCOMPARE(dark(first, QRect(0, 0, first.width(), first.height() * 8 / 10)), 0);
        QVERIFY(dark(first, QRect(0, first.height() * 86 / 100, first.width(), first.height() * 14 / 100)) > 100);

        const QString pdf = tmp.filePath(QStringLiteral("labels.pdf")), sent = tmp.filePath(QStringLiteral("sent.adi"));
        prog.prompts.files = {pdf, sent};
        control<QPushButton>(w, "save_pdf")->click();
        QVERIFY(prog.prompts.messages.empty());
        QVERIFY(isA4Portrait(pdf));
        QCOMPARE(pagesOf(pdf), 2);
        const QString text = tool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        for (const char *s : {"QQ2XYZ", "QQ3AB/P", "QQ4CD", "To Radio", "PSE QSL"})
            QVERIFY2(text.contains(QLatin1String(s)), s);
        QCOMPARE(readAll(sent).count("<QSL_SENT:1>Y"), 6);
        const QString summary = control<QLabel>(w, "summary")->text();
        QVERIFY2(summary.contains(QString::fromUtf8("Наклеек: 3 на листах: 2 (Avery L7160)")), qPrintable(summary));
        QVERIFY2(summary.contains(QString::fromUtf8("первая свободная наклейка — №2")), qPrintable(summary));
        BatchContactsModel *m = w->contacts();
        QCOMPARE(m->data(m->index(0, 6), Qt::DisplayRole).toString(), QStringLiteral("N")); // as the log says
        QCOMPARE(m->data(m->index(0, 7), Qt::DisplayRole).toString(), QString::fromUtf8("\u2714"));

        // The next window has the same choices.
        w->close();
        LabelsWindow *again = openLabels(prog);
        QVERIFY(again);
        QVERIFY(control<QLabel>(again, "sheet_info")->text().startsWith(QStringLiteral("Avery L7160")));
        QCOMPARE(control<QSpinBox>(again, "start_label")->value(), 20);
        QVERIFY(control<QRadioButton>(again, "per_call")->isChecked());
        QCOMPARE(control<QComboBox>(again, "sort")->currentIndex(), 1);
    }

    void customSheetBadNumbersRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("says");
        QTest::newRow("no label width") << "label_width" << "0" << QString::fromUtf8("размер наклейки: должно быть больше 0");
        QTest::newRow("no columns") << "columns" << "0" << QString::fromUtf8("столбцы и строки: должно быть больше 0");
        QTest::newRow("too many rows") << "rows" << "150" << QString::fromUtf8("не больше 100 столбцов");
        QTest::newRow("pitch below label") << "pitch_h" << "50" << QString::fromUtf8("шаг меньше наклейки");
        QTest::newRow("narrow paper") << "paper_width" << "150" << QString::fromUtf8("выходят за край бумаги");
    }
    // A number that makes no sheet is named in the window and refused with a message; nothing is
    // asked for and nothing written.
    void customSheetBadNumbersRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, says);
        Program prog;
        LabelsWindow *w = openLabels(prog);
        QVERIFY(w);
        control<QRadioButton>(w, "custom_sheet")->click();
        typeOver(control(w, qPrintable(field)), value);
        auto *info = control<QLabel>(w, "sheet_info");
        QVERIFY2(info->text().contains(says), qPrintable(info->text()));
        QTRY_COMPARE(w->preview()->pageCount(), 0);
        control<QPushButton>(w, "save_pdf")->click();
        QCOMPARE(prog.prompts.messages.size(), std::size_t(1));
        QVERIFY2(prog.prompts.messages.front().text.contains(says), qPrintable(prog.prompts.messages.front().text));
        QVERIFY(prog.prompts.fileRequests.size() == 1); // the log only
    }

    // Without the database the custom sheet is the one choice, and the window says where the
    // database comes from; the custom sheet prints at its own paper size.
    void missingDatabaseOffersTheCustomSheet()
    {
        QTemporaryDir tmp, empty;
        Program prog;
        const AdifResult log = import_adi(kLog, {}, AdifOptions{true});
        auto *w = new LabelsWindow(log, kLog, QStringLiteral("R3ABC"), AppContext{prog.dir.path(), &prog.prompts}, &prog.w(),
                                   empty.path());
        QVERIFY(control<QLabel>(w, "database_missing")->text().contains(QStringLiteral("glabels-data")));
        QVERIFY(control<QRadioButton>(w, "custom_sheet")->isChecked());
        QVERIFY(!control(w, "sheet_search")->isEnabled());
        typeOver(control(w, "paper_width"), QStringLiteral("220"));
        const QString pdf = tmp.filePath(QStringLiteral("custom.pdf"));
        prog.prompts.files = {pdf};
        control<QPushButton>(w, "save_pdf")->click();
        QVERIFY(prog.prompts.messages.empty());
        // 220 x 297 mm in points.
        QVERIFY2(tool(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Page size:\\s+62[34](\\.\\d+)? x 84[12]"))),
                 qPrintable(tool(QStringLiteral("pdfinfo"), {pdf})));
        QVERIFY(tool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).contains(QStringLiteral("R3ABC")));
        delete w;
    }

    // "Печать…": cancelled, it prints and marks nothing; a printer chosen (here one that prints
    // to a file) gets the sheet's paper, and the sent-ADIF follows.
    void printDialogCancelledOrChosen()
    {
        QTemporaryDir tmp;
        Program prog;
        LabelsWindow *w = openLabels(prog);
        control<QRadioButton>(w, "custom_sheet")->click();
        control<QCheckBox>(w, "write_sent")->click();
        const QString sent = tmp.filePath(QStringLiteral("sent.adi")), out = tmp.filePath(QStringLiteral("printed.pdf"));
        control<QPushButton>(w, "print_dialog")->click();
        QVERIFY(control<QLabel>(w, "summary")->text().contains(QString::fromUtf8("Печать отменена")));
        QVERIFY(!QFile::exists(sent));
        QCOMPARE(prog.prompts.fileRequests.size(), std::size_t(1));
        BatchContactsModel *m = w->contacts();
        QCOMPARE(m->data(m->index(0, 6), Qt::DisplayRole).toString(), QStringLiteral("N"));
        QCOMPARE(m->data(m->index(0, 7), Qt::DisplayRole).toString(), QString()); // nothing made

        prog.prompts.printToPdf = out;
        prog.prompts.files = {sent};
        control<QPushButton>(w, "print_dialog")->click();
        QVERIFY(prog.prompts.messages.empty());
        QCOMPARE(prog.prompts.printDialogs, 2);
        QCOMPARE(prog.prompts.printOffered.back().id(), QPageSize::A4);
        QVERIFY(isA4Portrait(out));
        QVERIFY(tool(QStringLiteral("pdftotext"), {out, QStringLiteral("-")}).contains(QStringLiteral("QQ4CD")));
        QCOMPARE(readAll(sent).count("<QSL_SENT:1>Y"), 6);
        QVERIFY(control<QLabel>(w, "summary")->text().contains(QString::fromUtf8("Наклеек: 6 на листах: 1")));
    }

    // A PDF that cannot be written names the cause; no sent-ADIF, nothing marked. A save dialog
    // cancelled does nothing at all.
    void failedOrCancelledOutputMarksNothing()
    {
        FullDisk disk(true);
        if (!disk.mounted())
            QSKIP(qPrintable(disk.why()));
        disk.fill();
        QTemporaryDir tmp;
        Program prog;
        LabelsWindow *w = openLabels(prog);
        control<QRadioButton>(w, "custom_sheet")->click();
        control<QCheckBox>(w, "write_sent")->click();
        const QString sent = tmp.filePath(QStringLiteral("sent.adi"));
        prog.prompts.files = {QString()};
        control<QPushButton>(w, "save_pdf")->click();
        QVERIFY(prog.prompts.messages.empty());
        QVERIFY(control<QLabel>(w, "summary")->text().isEmpty());

        prog.prompts.files = {disk.path(QStringLiteral("labels.pdf")), sent};
        control<QPushButton>(w, "save_pdf")->click();
        QCOMPARE(prog.prompts.messages.size(), std::size_t(1));
        const QString said = prog.prompts.messages.front().text;
        QVERIFY2(said.contains(QStringLiteral("labels.pdf")) && said.contains(QString::fromUtf8("только для чтения")), qPrintable(said));
        QVERIFY(!QFile::exists(sent));
        BatchContactsModel *m = w->contacts();
        QCOMPARE(m->data(m->index(0, 6), Qt::DisplayRole).toString(), QStringLiteral("N"));
        QCOMPARE(m->data(m->index(0, 7), Qt::DisplayRole).toString(), QString()); // nothing made
    }

    // Closing the window keeps the choices made so far; the main window closing takes the
    // labels window with it.
    void closingMidWay()
    {
        Program prog;
        LabelsWindow *w = openLabels(prog);
        control<QRadioButton>(w, "custom_sheet")->click();
        typeOver(control(w, "label_width"), QStringLiteral("70"));
        typeOver(control(w, "my_call"), QStringLiteral("UA3XYZ"));
        control<QComboBox>(w, "band_or_mhz")->setCurrentIndex(1);
        QPointer<LabelsWindow> closed = w;
        QVERIFY(w->close());
        QTRY_VERIFY(!closed);
        LabelsWindow *again = openLabels(prog);
        QVERIFY(control<QRadioButton>(again, "custom_sheet")->isChecked());
        QCOMPARE(control<QDoubleSpinBox>(again, "label_width")->value(), 70.0);
        QCOMPARE(control<QLineEdit>(again, "my_call")->text(), QStringLiteral("UA3XYZ"));
        QCOMPARE(control<QComboBox>(again, "band_or_mhz")->currentIndex(), 1);
        QPointer<LabelsWindow> child = again;
        prog.window.reset();
        QVERIFY(!child);
    }
};

QTEST_MAIN(TestLabelsWindow)
#include "test_labels_window.moc"
