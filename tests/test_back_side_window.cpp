// Pre-printed cards from the cards-from-log window, and the printer's calibration: the choices
// typed and ticked as a user does, bad sizes and empty ticks refused with the reason, the PDF
// written with only the ticked texts on pages of the card's size, the choices remembered, and the
// offsets kept per printer in the user's settings.
#include "test_support.h"

#include "ui/batch/back_side_controls.h"
#include "ui/batch/batch_window.h"
#include "ui/output/printer_calibration.h"
#include "ui/output/printer_offsets.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>

using namespace veltrano;
using namespace veltrano::test;

namespace {
const QString kLog = QStringLiteral(VELTRANO_TEST_DATA "/batch.adi");

template <typename T = QWidget>
T *control(QWidget *w, const char *name) { return w->findChild<T *>(QString::fromLatin1(name)); }

QString tool(const QString &name, const QStringList &args)
{
    QProcess p;
    p.start(name, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

BatchWindow *openBatch(Program &prog)
{
    prog.prompts.files.push_back(kLog);
    prog.find<QAction>(QStringLiteral("cards_from_log"))->trigger();
    return prog.w().findChild<BatchWindow *>(QStringLiteral("FormCards"));
}

// Ticks or unticks a row of the list the way a click on its check box does.
void toggle(QListWidget *list, const QString &text)
{
    const auto items = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(items.size() == 1, qPrintable(text));
    list->scrollToItem(items[0]);
    list->setCurrentItem(items[0]);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Space);
}

bool noFileAsked(const Program &prog)
{
    return std::none_of(prog.prompts.fileRequests.begin(), prog.prompts.fileRequests.end(),
                        [](const AskedFile &f) { return f.save; });
}

bool runAndWait(BatchWindow *w)
{
    QSignalSpy done(w, &BatchWindow::finished);
    control<QPushButton>(w, "run")->click();
    return done.count() > 0 || done.wait(60000);
}
} // namespace

class TestBackSideWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The user's settings in a folder of the test's own, read again as the next start reads them.
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    }
    void init()
    {
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Veltrano"), QStringLiteral("cards")).clear();
    }

    void pdfOfBackSidesWithTheTickedTexts()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("poppler-utils is not installed");
        QTemporaryDir tmp;
        Program prog;
        prog.w().sampleCommand();
        BatchWindow *w = openBatch(prog);
        QVERIFY(w);
        auto *back = control<BackSideControls>(w, "back_side");
        QVERIFY(back && !back->isEnabled());
        control<QRadioButton>(w, "to_back_side")->click();
        QVERIFY(back->isEnabled());
        auto *size = control<QComboBox>(w, "card_size");
        auto *custom = control<QLineEdit>(w, "card_size_custom");
        auto *output = control<QComboBox>(w, "back_side_output");
        QVERIFY(!custom->isEnabled());
        size->setFocus();
        QTest::keyClick(size, Qt::Key_End); // "Другой размер"
        QVERIFY(custom->isEnabled());
        custom->setFocus();
        QTest::keyClicks(custom, QStringLiteral("12x5"));
        output->setFocus();
        QTest::keyClick(output, Qt::Key_End); // one PDF file

        // A size out of range, a size that is no size, nothing ticked: each refused, no file asked.
        control<QPushButton>(w, "run")->click();
        QCOMPARE(prog.prompts.messages.size(), std::size_t(1));
        QVERIFY2(prog.prompts.messages.back().text.contains(QStringLiteral("12x5")) &&
                     prog.prompts.messages.back().text.contains(QStringLiteral("30")),
                 qPrintable(prog.prompts.messages.back().text));
        custom->selectAll();
        QTest::keyClicks(custom, QStringLiteral("card"));
        control<QPushButton>(w, "run")->click();
        QVERIFY(prog.prompts.messages.back().text.contains(QString::fromUtf8("«card» не понятен")));
        custom->setFocus();
        custom->selectAll();
        QTest::keyClicks(custom, QStringLiteral("148 x 105"));
        auto *parts = control<QListWidget>(w, "back_side_parts");
        for (int i = 0; i < parts->count(); ++i)
            if (parts->item(i)->checkState() == Qt::Checked)
                toggle(parts, parts->item(i)->text());
        control<QPushButton>(w, "run")->click();
        QVERIFY(prog.prompts.messages.back().text.contains(QString::fromUtf8("Не отмечено")));
        QVERIFY(noFileAsked(prog));

        // The call sign, the contact's call and the zone ticked; the whole log is checked.
        toggle(parts, QString::fromUtf8("Позывной"));
        toggle(parts, QStringLiteral("TO RADIO"));
        toggle(parts, QStringLiteral("WAZ"));
        const QString pdf = tmp.filePath(QStringLiteral("back.pdf"));
        prog.prompts.files.push_back(pdf);
        QVERIFY(runAndWait(w));
        QVERIFY2(control<QLabel>(w, "summary")->text().contains(QString::fromUtf8("Создано карточек: 6 из 6")),
                 qPrintable(control<QLabel>(w, "summary")->text()));
        const QString info = tool(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+4(19\\.5\\d*|20) x 29(7\\.6\\d*|8) pts"))), qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+6\\n"))), qPrintable(info));
        const QString text = tool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        for (const char *shown : {"QQ1ABC", "QQ2XYZ", "QQ3AB/P", "QQ4CD", "WAZ: 16"})
            QVERIFY2(text.contains(QLatin1String(shown)), shown);
        for (const char *absent : {"Kelmarsk", "To Radio", "599", "PSE QSL"})
            QVERIFY2(!text.contains(QLatin1String(absent)), absent);

        // The next window has the same choices.
        QPointer<BatchWindow> closed = w;
        w->close();
        QTRY_VERIFY(!closed);
        BatchWindow *again = openBatch(prog);
        QVERIFY(control<QRadioButton>(again, "to_back_side")->isChecked());
        QCOMPARE(control<QComboBox>(again, "card_size")->currentIndex(), 2);
        QCOMPARE(control<QLineEdit>(again, "card_size_custom")->text(), QStringLiteral("148 x 105"));
        QCOMPARE(control<QComboBox>(again, "back_side_output")->currentIndex(), 2);
        QCOMPARE(control<BackSideControls>(again, "back_side")->parts().names(),
                 (QStringList{"callsign", "waz", "to_radio"}));
        again->close();
    }

    // A small card takes the design scaled to it: only a ticked text that runs off the design's
    // own card runs off it, and is named; the log, scaled too, is not. Cancelling prints nothing.
    void textsOffASmallCardAskFirst()
    {
        Program prog;
        prog.w().sampleCommand();
        prog.p().element(ElementId::Waz).left = 515;
        BatchWindow *w = openBatch(prog);
        control<QRadioButton>(w, "to_back_side")->click();
        control<QComboBox>(w, "card_size")->setCurrentIndex(2);
        control<QLineEdit>(w, "card_size_custom")->setText(QStringLiteral("100x60"));
        control<QComboBox>(w, "back_side_output")->setCurrentIndex(2);
        BackSideParts parts = BackSideParts::contactData();
        parts.table = true;
        parts.elements[std::size_t(index(ElementId::Waz))] = true;
        parts.elements[std::size_t(index(ElementId::Callsign))] = true;
        control<BackSideControls>(w, "back_side")->setParts(parts);
        prog.prompts.messageAnswers.push_back(false);
        control<QPushButton>(w, "run")->click();
        QCOMPARE(prog.prompts.messages.size(), std::size_t(1));
        const QString text = prog.prompts.messages[0].text;
        QVERIFY2(text.contains(QStringLiteral("WAZ")) && !text.contains(QStringLiteral("LOG"))
                     && prog.prompts.messages[0].buttons == MessageButtons::OkCancel,
                 qPrintable(text));
        QVERIFY(noFileAsked(prog));
        QVERIFY(!w->running());
        w->close();
    }

    // The offsets typed for a printer are kept for it alone, in the user's settings file, and
    // shown again by the next dialog; the test page draws the cross where the offsets move it.
    void calibrationKeptPerPrinter()
    {
        Program prog;
        const QStringList printers = {QStringLiteral("Office"), QStringLiteral("HP/LaserJet")};
        {
            PrinterCalibrationDialog d(&prog.w(), QStringLiteral("HP/LaserJet"), printers);
            QCOMPARE(d.objectName(), QStringLiteral("printer_calibration"));
            QCOMPARE(d.printerName(), QStringLiteral("HP/LaserJet"));
            auto *x = control<QDoubleSpinBox>(&d, "offset_x");
            auto *y = control<QDoubleSpinBox>(&d, "offset_y");
            x->setFocus();
            x->selectAll();
            QTest::keyClicks(x, QStringLiteral("1.5"));
            y->setFocus();
            y->selectAll();
            QTest::keyClicks(y, QStringLiteral("-9.5"));
            QCOMPARE(y->value(), -9.5);
            // A page step (1 mm) would take it to -10.5, beyond the range: the box keeps to -10.
            QTest::keyClick(y, Qt::Key_PageDown);
            QCOMPARE(y->value(), -10.0);
            QTest::keyClick(y, Qt::Key_PageDown);
            QCOMPARE(y->value(), -10.0);
            control<QPushButton>(&d, "save")->click();
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        QCOMPARE(printerOffsetMm(QStringLiteral("HP/LaserJet")), QPointF(1.5, -10.0));
        QCOMPARE(printerOffsetMm(QStringLiteral("Office")), QPointF());
        QFile ini(m_config.filePath(QStringLiteral("Veltrano/printers.ini")));
        QVERIFY2(ini.open(QIODevice::ReadOnly), qPrintable(ini.fileName()));
        QVERIFY(ini.readAll().contains("1.5"));
        {
            PrinterCalibrationDialog d(&prog.w(), QStringLiteral("Office"), printers);
            QCOMPARE(control<QDoubleSpinBox>(&d, "offset_x")->value(), 0.0);
            control<QComboBox>(&d, "printer")->setCurrentText(QStringLiteral("HP/LaserJet"));
            QCOMPARE(control<QDoubleSpinBox>(&d, "offset_x")->value(), 1.5);
            QCOMPARE(control<QDoubleSpinBox>(&d, "offset_y")->value(), -10.0);
            control<QDoubleSpinBox>(&d, "offset_x")->setValue(3);
            control<QPushButton>(&d, "cancel")->click();
        }
        QCOMPARE(printerOffsetMm(QStringLiteral("HP/LaserJet")), QPointF(1.5, -10.0));
        // No printer at all: nothing to print or keep, and the dialog says why.
        PrinterCalibrationDialog none(&prog.w(), {}, {});
        QVERIFY(!control<QPushButton>(&none, "save")->isEnabled());
        QVERIFY(control<QLabel>(&none, "calibration_status")->text().contains(QString::fromUtf8("не найдены")));
    }

    // The test page as a printer gets it: the paper's size, the note as text.
    void testPagePrinted()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("poppler-utils is not installed");
        QTemporaryDir tmp;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(tmp.filePath(QStringLiteral("test.pdf")));
        printer.setPageSize(QPageSize(QPageSize::A4));
        QCOMPARE(PrinterCalibrationDialog::printTestPage(printer, QPointF(1.5, 0)), QString());
        const QString info = tool(QStringLiteral("pdfinfo"), {printer.outputFileName()});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts"))), qPrintable(info));
        const QString box = tool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), printer.outputFileName(), QStringLiteral("-")});
        QVERIFY(box.contains(QStringLiteral("+1.5")));
        // The label "30" of the top ruler stands 30 mm from the paper's edge plus the offset.
        const auto m = QRegularExpression(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\"[^>]*>30<")).match(box);
        QVERIFY(m.hasMatch());
        const double centreMm = (m.captured(1).toDouble() + m.captured(3).toDouble()) / 2 * 25.4 / 72;
        QVERIFY2(qAbs(centreMm - 31.5) < 0.5, qPrintable(QString::number(centreMm)));
    }

    void reachableFromTheFileMenu()
    {
        Program prog;
        auto *entry = prog.find<QAction>(QStringLiteral("printer_calibration"));
        QVERIFY(entry);
        QCOMPARE(entry->text(), QString::fromUtf8("Калибровка принтера…"));
        entry->trigger();
        QTRY_VERIFY(prog.w().findChild<PrinterCalibrationDialog *>(QStringLiteral("printer_calibration")));
        auto *d = prog.w().findChild<PrinterCalibrationDialog *>(QStringLiteral("printer_calibration"));
        QVERIFY(d->isVisible());
        d->close();
    }

private:
    QTemporaryDir m_config;
};

QTEST_MAIN(TestBackSideWindow)
#include "test_back_side_window.moc"
