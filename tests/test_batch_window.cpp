// Cards for a whole log from the window and from the command line: the same cards pixel for
// pixel, the window's filters, check boxes, run and cancel, the command's exit status and
// messages, and nothing partial left behind.
#include "test_support.h"

#include "core/adif/adif_reader.h"
#include "core/files/project_file.h"
#include "ui/batch/batch_contacts.h"
#include "ui/batch/batch_window.h"

#include <QAction>
#include <QSettings>
#include <QStandardPaths>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QScrollArea>
#include <QScreen>
#include <QProgressBar>
#include <QRadioButton>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableView>

using namespace veltrano;
using namespace veltrano::test;

namespace {
const QString kLog = QStringLiteral(VELTRANO_TEST_DATA "/batch.adi");
const QStringList kPerContact = {"QQ2XYZ_20240105_1230.png", "QQ3AB-P_20240110_0815.png", "QQ2XYZ_20240201_1900.png",
                                 "QQ4CD_20240315_0700-2.png", "QQ4CD_20240315_0700.png", "QQ2XYZ_20240401_1000.png"};

// A design with texts, so the cards show the contact in a filled card.
QString writeDesign(const QString &dir, bool secondRow = true)
{
    CardProject p = CardProject::initial();
    fillSample(p);
    p.log_on = 1;
    p.second_row_on = secondRow ? 1 : 0;
    const QString path = QDir(dir).filePath("design.qso");
    writeAll(path, writeProject(p));
    return path;
}

Run runProgram(const QStringList &args) { return runProgramAt(QStringLiteral(VELTRANO_EXE), args); }

QStringList files(const QString &dir)
{
    QStringList l = QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    l.sort(Qt::CaseSensitive);
    return l;
}

QStringList sorted(QStringList l)
{
    l.sort(Qt::CaseSensitive);
    return l;
}

BatchWindow *openBatch(Program &prog, const QString &log)
{
    prog.prompts.files.push_back(log);
    prog.find<QAction>(QStringLiteral("cards_from_log"))->trigger();
    auto *w = prog.w().findChild<BatchWindow *>(QStringLiteral("FormCards"));
    if (w)
        w->activateWindow();
    return w;
}

template <typename T = QWidget>
T *control(QWidget *w, const char *name) { return w->findChild<T *>(QString::fromLatin1(name)); }

void typeInto(QWidget *w, const QString &text)
{
    w->setFocus();
    QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : w, text);
}

bool runAndWait(BatchWindow *w)
{
    QSignalSpy done(w, &BatchWindow::finished);
    control<QPushButton>(w, "run")->click();
    return done.count() > 0 || done.wait(60000);
}

// The contacts the list shows, as "CALL DATE" in its own columns.
QStringList shownContacts(BatchContactsModel *m)
{
    QStringList out;
    for (int row = 0; row < m->rowCount(); ++row)
        out << m->data(m->index(row, 0), Qt::DisplayRole).toString() + u' ' + m->data(m->index(row, 1), Qt::DisplayRole).toString();
    return out;
}

QString tool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool havePoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
           && !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

// One page's words, as pdftotext reads them.
QStringList pageWords(const QString &pdf, int page)
{
    return tool(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                              QString::number(page), pdf, QStringLiteral("-")})
        .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// "Pages" and "Page size" of pdfinfo: the count and the first page's size in points.
std::pair<int, QSizeF> pdfPages(const QString &pdf)
{
    const QString info = tool(QStringLiteral("pdfinfo"), {pdf});
    const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    const auto size = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
    if (!pages.hasMatch() || !size.hasMatch())
        return {0, {}};
    return {pages.captured(1).toInt(), QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble())};
}
} // namespace

class TestBatchWindow : public QObject {
    Q_OBJECT
private slots:
    // The window's remembered choices live in the test's own settings, cleared for each test.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init()
    {
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Veltrano"), QStringLiteral("cards")).clear();
    }

    // Before a run: the selected contact's card and the number of cards after grouping. After
    // it: the list shows the carded contacts as sent, and the next window has the same choices.
    void previewCountsAndRememberedChoices()
    {
        QTemporaryDir tmp;
        Program prog;
        QVERIFY(prog.w().openProject(writeDesign(tmp.path())));
        BatchWindow *w = openBatch(prog, kLog);
        auto *preview = control<QLabel>(w, "card_preview");
        QVERIFY(preview && !preview->pixmap().isNull());
        const QImage first = preview->pixmap().toImage();
        auto *list = control<QTableView>(w, "cards_list");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QTRY_VERIFY(preview->pixmap().toImage() != first);
        QVERIFY(control<QLabel>(w, "counts")->text().contains(QString::fromUtf8("будет карточек: 6")));
        control<QRadioButton>(w, "per_call")->click();
        QVERIFY2(control<QLabel>(w, "counts")->text().contains(QString::fromUtf8("будет карточек: 4")),
                 qPrintable(control<QLabel>(w, "counts")->text()));
        control<QCheckBox>(w, "not_sent")->click();
        control<QComboBox>(w, "format")->setCurrentText("JPEG");
        control<QComboBox>(w, "date_format")->setCurrentIndex(3);
        typeInto(control(w, "out_dir"), tmp.filePath("out"));
        QVERIFY(runAndWait(w));
        // Made now, with no sent-ADIF written: marked as made, the log's QSL_SENT as it was.
        BatchContactsModel *m = w->contacts();
        QCOMPARE(m->data(m->index(0, 6), Qt::DisplayRole).toString(), QStringLiteral("N"));
        QCOMPARE(m->data(m->index(0, 7), Qt::DisplayRole).toString(), QString::fromUtf8("\u2714"));
        QPointer<BatchWindow> closed = w;
        w->close();
        QTRY_VERIFY(!closed);

        BatchWindow *again = openBatch(prog, kLog);
        QVERIFY(again);
        QVERIFY(control<QRadioButton>(again, "per_call")->isChecked());
        QVERIFY(control<QCheckBox>(again, "not_sent")->isChecked());
        QCOMPARE(control<QComboBox>(again, "format")->currentText(), QStringLiteral("JPEG"));
        QCOMPARE(control<QComboBox>(again, "date_format")->currentText(), QStringLiteral("DD MMM YYYY"));
        QCOMPARE(control<QLineEdit>(again, "out_dir")->text(), tmp.filePath("out"));
        QCOMPARE(again->contacts()->rowCount(), 5);
    }

    void commandLineAndWindowMakeTheSameCards()
    {
        QTemporaryDir tmp;
        const QString design = writeDesign(tmp.path());
        const QString cli = tmp.filePath("cli");
        // The window's date form (a Russian program's) named, as the command runs in English.
        const Run r = runProgram({"--cards", kLog, "--project", design, "--out", cli, "--date-format", "DD.MM.YY"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QCOMPARE(files(cli), sorted(kPerContact));
        QCOMPARE(r.out.count(u'\n'), 1);
        QVERIFY2(r.out.startsWith("6 card(s) made in") && r.out.contains("1 log record(s) skipped"), qPrintable(r.out));

        Program prog;
        QVERIFY(prog.w().openProject(design));
        const CardProject before = prog.p();
        BatchWindow *w = openBatch(prog, kLog);
        QVERIFY(w);
        QCOMPARE(w->contacts()->rowCount(), 6);
        QVERIFY(control<QLabel>(w, "skipped"));
        const QString win = tmp.filePath("window");
        typeInto(control(w, "out_dir"), win);
        QVERIFY(runAndWait(w));
        QCOMPARE(files(win), sorted(kPerContact));
        for (const QString &name : kPerContact) {
            const QImage a(QDir(cli).filePath(name)), b(QDir(win).filePath(name));
            QVERIFY2(!a.isNull() && a == b, qPrintable(name));
        }
        QVERIFY(control<QLabel>(w, "summary")->text().contains(QString::fromUtf8("Создано карточек: 6 из 6")));
        // The design in the main window is left as it was.
        QCOMPARE(prog.p().to_radio, before.to_radio);
        QCOMPARE(prog.p().rows[0].date, before.rows[0].date);

        // Per call, from both: the same four cards, two of them with two log rows.
        const Run perCall = runProgram({"--cards", kLog, "--project", design, "--out", tmp.filePath("cli2"), "--per-call", "--date-format", "DD.MM.YY"});
        QCOMPARE(perCall.status, 0);
        control<QRadioButton>(w, "per_call")->click();
        control<QLineEdit>(w, "out_dir")->clear();
        typeInto(control(w, "out_dir"), tmp.filePath("window2"));
        QVERIFY(runAndWait(w));
        const QStringList four = {"QQ2XYZ_20240105_1230.png", "QQ3AB-P_20240110_0815.png", "QQ4CD_20240315_0700.png",
                                  "QQ2XYZ_20240401_1000.png"};
        QCOMPARE(files(tmp.filePath("cli2")), sorted(four));
        for (const QString &name : four)
            QVERIFY(QImage(QDir(tmp.filePath("cli2")).filePath(name)) == QImage(QDir(tmp.filePath("window2")).filePath(name)));
        // A two-contact card differs from the one-contact card of the same first contact.
        QVERIFY(QImage(QDir(tmp.filePath("cli2")).filePath(four[0])) != QImage(QDir(cli).filePath(four[0])));
    }

    // A 1600 x 1200 screen at 200 % is 800 x 600 logical pixels: the window, its title bar and
    // "Закрыть" fit it, the page scrolling and the buttons below it in view. It opens no larger than its own screen. Its
    // own texts are Russian, the mode filter's too.
    void windowFitsASmallScreen()
    {
        Program prog;
        BatchWindow *w = openBatch(prog, kLog);
        QVERIFY(w);
        const QSize screen = w->screen()->availableGeometry().size();
        QVERIFY2(w->width() + 16 <= screen.width() && w->height() + 48 <= screen.height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(w->width()).arg(w->height())));
        const QSize small(800 - 16, 600 - 48); // without a title bar and borders
        w->resize(small);
        QCOMPARE(w->size(), small);
        auto *close = control<QPushButton>(w, "close");
        auto *page = control<QScrollArea>(w, "page");
        QVERIFY(close && !page->isAncestorOf(close));
        const QRect shown(close->mapTo(w, QPoint(0, 0)), close->size());
        QVERIFY2(w->rect().contains(shown), qPrintable(QStringLiteral("%1,%2").arg(shown.right()).arg(shown.bottom())));
        QStringList labels;
        for (const QLabel *l : w->findChildren<QLabel *>())
            labels << l->text();
        QVERIFY2(labels.contains(QString::fromUtf8("Вид связи")) && !labels.contains(QStringLiteral("Mode")),
                 qPrintable(labels.join(u'|')));
        QCOMPARE(w->contacts()->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), QString::fromUtf8("Вид связи"));
    }

    // A station text running off the card is named once for the whole run, by both.
    void textOffTheCardWarnedOncePerRun()
    {
        QTemporaryDir tmp;
        CardProject p = CardProject::initial();
        fillSample(p);
        p.element(ElementId::Qth).left = 470;
        const QString design = tmp.filePath("off.qso");
        writeAll(design, writeProject(p));
        const QString warning = QString::fromUtf8("Текст «QTH» выходит за край карточки");
        // The Russian program, as the window below: a locale that names no language.
        const Run r = runProgramAt(QStringLiteral(VELTRANO_EXE), {"--cards", kLog, "--project", design, "--out", tmp.filePath("cli")},
                                   QStringLiteral("C.UTF-8"));
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QCOMPARE(r.err.count(warning), 1);
        QCOMPARE(r.err.count(QString::fromUtf8("выходит за край")), 1);

        Program prog;
        QVERIFY(prog.w().openProject(design));
        BatchWindow *w = openBatch(prog, kLog);
        QVERIFY(w);
        typeInto(control(w, "out_dir"), tmp.filePath("window"));
        QVERIFY(runAndWait(w));
        const QString summary = control<QLabel>(w, "summary")->text();
        QCOMPARE(summary.count(warning), 1);
        QVERIFY(summary.contains(QString::fromUtf8("Создано карточек: 6 из 6")));
    }

    void windowFiltersUncheckRunAndAskBeforeReplacing()
    {
        QTemporaryDir tmp;
        Program prog;
        QVERIFY(prog.w().openProject(writeDesign(tmp.path())));
        BatchWindow *w = openBatch(prog, kLog);
        BatchContactsModel *m = w->contacts();
        typeInto(control(w, "call_filter"), "qq2");
        QCOMPARE(m->rowCount(), 3);
        control<QCheckBox>(w, "not_sent")->click();
        QCOMPARE(m->rowCount(), 2); // the one with QSL_SENT Y is gone
        typeInto(control(w, "date_from"), "01.03.2024");
        QCOMPARE(m->rowCount(), 1);
        control<QLineEdit>(w, "date_from")->clear();
        QCOMPARE(m->rowCount(), 2);
        // Space on the current row unchecks it.
        auto *list = control<QTableView>(w, "cards_list");
        list->setFocus();
        list->setCurrentIndex(m->index(0, 0));
        QTest::keyClick(list, Qt::Key_Space);
        QCOMPARE(m->checkedShown(), 1);
        QVERIFY(control<QLabel>(w, "counts")->text().contains(QString::fromUtf8("отмечено: 1")));
        typeInto(control(w, "out_dir"), tmp.filePath("out"));
        QVERIFY(runAndWait(w));
        QCOMPARE(files(tmp.filePath("out")), QStringList{"QQ2XYZ_20240401_1000.png"});

        // Run again: the existing file is named in a question; Cancel leaves it alone.
        prog.prompts.messageAnswers.push_back(false);
        const QDateTime stamp = QFileInfo(tmp.filePath("out/QQ2XYZ_20240401_1000.png")).lastModified();
        control<QPushButton>(w, "run")->click();
        QVERIFY(!w->running());
        QVERIFY(prog.prompts.messages.back().text.contains("QQ2XYZ_20240401_1000.png"));
        QCOMPARE(prog.prompts.messages.back().buttons, MessageButtons::OkCancel);
        QCOMPARE(QFileInfo(tmp.filePath("out/QQ2XYZ_20240401_1000.png")).lastModified(), stamp);

        // Check none of what is shown, then all: the hidden ones keep their own boxes.
        control<QPushButton>(w, "check_none")->click();
        QCOMPARE(m->checkedShown(), 0);
        control<QCheckBox>(w, "not_sent")->click();
        control<QLineEdit>(w, "call_filter")->clear();
        QCOMPARE(m->rowCount(), 6);
        QCOMPARE(m->checkedShown(), 4);
    }

    // The band, mode and date filters, alone and together; the dates inclusive, in the forms
    // a user types. The log (batch.adi) holds, in order: QQ2XYZ 05.01.24 20M FT8, QQ3AB/P
    // 10.01.24 40M (from 7.010 MHz) CW, QQ2XYZ 01.02.24 40M SSB, QQ4CD 15.03.24 2M FM, QQ4CD
    // 15.03.24 70CM FM, qq2xyz 01.04.24 20M SSB.
    void windowFiltersByBandModeAndDate_data()
    {
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("since");
        QTest::addColumn<QString>("until");
        QTest::addColumn<QStringList>("shown");
        const QString any;
        QTest::newRow("none") << any << any << any << any
                              << QStringList{"QQ2XYZ 05.01.24", "QQ3AB/P 10.01.24", "QQ2XYZ 01.02.24", "QQ4CD 15.03.24",
                                             "QQ4CD 15.03.24", "QQ2XYZ 01.04.24"};
        QTest::newRow("band from the frequency too") << "40M" << any << any << any
                                                     << QStringList{"QQ3AB/P 10.01.24", "QQ2XYZ 01.02.24"};
        QTest::newRow("70 cm") << "70CM" << any << any << any << QStringList{"QQ4CD 15.03.24"};
        QTest::newRow("mode") << any << "SSB" << any << any << QStringList{"QQ2XYZ 01.02.24", "QQ2XYZ 01.04.24"};
        QTest::newRow("band and mode") << "20M" << "SSB" << any << any << QStringList{"QQ2XYZ 01.04.24"};
        QTest::newRow("from, inclusive") << any << any << "01.02.2024" << any
                                         << QStringList{"QQ2XYZ 01.02.24", "QQ4CD 15.03.24", "QQ4CD 15.03.24", "QQ2XYZ 01.04.24"};
        QTest::newRow("to, inclusive") << any << any << any << "15.03.2024"
                                       << QStringList{"QQ2XYZ 05.01.24", "QQ3AB/P 10.01.24", "QQ2XYZ 01.02.24",
                                                      "QQ4CD 15.03.24", "QQ4CD 15.03.24"};
        QTest::newRow("from and to") << any << any << "10.01.2024" << "2024-02-01"
                                     << QStringList{"QQ3AB/P 10.01.24", "QQ2XYZ 01.02.24"};
        QTest::newRow("two-digit year") << any << any << "15.03.24" << any
                                        << QStringList{"QQ4CD 15.03.24", "QQ4CD 15.03.24", "QQ2XYZ 01.04.24"};
        QTest::newRow("before the log") << any << any << any << "31.12.2023" << QStringList{};
        QTest::newRow("band, mode and dates") << "40M" << "SSB" << "1.1.2024" << "20240331" << QStringList{"QQ2XYZ 01.02.24"};
        QTest::newRow("a date that is none is no filter") << "2M" << any << "31.02.2024" << any << QStringList{"QQ4CD 15.03.24"};
    }
    void windowFiltersByBandModeAndDate()
    {
        QFETCH(QString, band);
        QFETCH(QString, mode);
        QFETCH(QString, since);
        QFETCH(QString, until);
        QFETCH(QStringList, shown);
        QTemporaryDir tmp;
        Program prog;
        QVERIFY(prog.w().openProject(writeDesign(tmp.path(), false)));
        BatchWindow *w = openBatch(prog, kLog);
        QVERIFY(w);
        for (auto [name, text] : {std::pair{"band", band}, std::pair{"mode", mode}}) {
            auto *combo = control<QComboBox>(w, name);
            if (!text.isEmpty()) {
                const int i = combo->findText(text);
                QVERIFY2(i > 0, qPrintable(text));
                combo->setCurrentIndex(i);
            }
        }
        typeInto(control(w, "date_from"), since);
        typeInto(control(w, "date_to"), until);
        QStringList got = shownContacts(w->contacts());
        for (QString &c : got)
            c = c.toUpper();
        QCOMPARE(got, shown);
        QVERIFY2(control<QLabel>(w, "counts")->text().contains(QString::fromUtf8("будет карточек: %1").arg(shown.size())),
                 qPrintable(control<QLabel>(w, "counts")->text()));
        if (shown.isEmpty())
            return;
        // A run makes the cards of what is shown and nothing else.
        typeInto(control(w, "out_dir"), tmp.filePath("out"));
        QVERIFY(runAndWait(w));
        QCOMPARE(files(tmp.filePath("out")).size(), shown.size());
        for (const QString &f : files(tmp.filePath("out"))) {
            const QString date = f.section(u'_', 1, 1); // YYYYMMDD
            const QString listed = date.mid(6, 2) + u'.' + date.mid(4, 2) + u'.' + date.mid(2, 2);
            QVERIFY2(shown.filter(listed).size() > 0, qPrintable(f));
        }
    }

    // "Один файл PDF": one page a card, the card's real size, each page its own contact's texts
    // as text.
    void windowWritesOnePdf()
    {
        if (!havePoppler())
            QSKIP("poppler-utils is not installed");
        QTemporaryDir tmp;
        Program prog;
        QVERIFY(prog.w().openProject(writeDesign(tmp.path(), false)));
        BatchWindow *w = openBatch(prog, kLog);
        QVERIFY(w);
        control<QRadioButton>(w, "to_pdf")->click();
        QVERIFY(!control(w, "dpi")->isEnabled() && !control(w, "out_dir")->isEnabled());
        const QString pdf = tmp.filePath("cards.pdf");
        prog.prompts.files.push_back(pdf);
        QVERIFY(runAndWait(w));
        QCOMPARE(prog.prompts.fileRequests.back().request.title, QString::fromUtf8("Карточки в PDF"));
        const QString summary = control<QLabel>(w, "summary")->text();
        QVERIFY2(summary.contains(QString::fromUtf8("Создано карточек: 6 из 6 в файле")), qPrintable(summary));
        // 523 x 329 designer pixels at 1/96 inch, 72 points an inch.
        const auto [pages, size] = pdfPages(pdf);
        QCOMPARE(pages, 6);
        QVERIFY2(qAbs(size.width() - 392.25) < 0.5 && qAbs(size.height() - 246.75) < 0.5,
                 qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
        const QStringList each[] = {{"QQ2XYZ", "05.01.24", "12:30", "14.074", "FT8", "-10"},
                                    {"QQ3AB/P", "10.01.24", "08:15", "7.010", "CW", "599"},
                                    {"QQ2XYZ", "01.02.24", "19:00", "40M", "SSB", "59"},
                                    {"QQ4CD", "15.03.24", "07:00", "2M", "FM", "59"},
                                    {"QQ4CD", "15.03.24", "07:00", "70CM", "FM", "58"},
                                    {"QQ2XYZ", "01.04.24", "10:00", "20M", "SSB", "57"}};
        for (int page = 1; page <= 6; ++page) {
            const QStringList words = pageWords(pdf, page);
            const QStringList &want = each[page - 1];
            for (const QString &word : want)
                QVERIFY2(words.contains(word, Qt::CaseInsensitive),
                         qPrintable(QStringLiteral("page %1: %2 not in %3").arg(page).arg(word, words.join(u' '))));
            // The station's own call on every card; no other contact's date on it.
            QVERIFY(words.contains(QStringLiteral("QQ1ABC")));
            for (const QStringList &other : each)
                if (other[1] != want[1])
                    QVERIFY2(!words.contains(other[1]), qPrintable(QStringLiteral("page %1 has %2").arg(page).arg(other[1])));
        }
    }

    // --cards in every bitmap format at a chosen resolution and as PDFs, up to a date.
    void commandLineFormatsResolutionAndUntil_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("made");
        QTest::addColumn<QSize>("pixels"); // empty for a PDF
        QTest::addColumn<int>("dpi");
        // 523 x 329 designer pixels at 96 dpi: 817 x 514 at 150, twice as many at 192.
        QTest::newRow("jpeg at 150 dpi") << QStringList{"--format", "jpg", "--dpi", "150", "--until", "20240110"}
                                         << QStringList{"QQ2XYZ_20240105_1230.jpg", "QQ3AB-P_20240110_0815.jpg"}
                                         << QSize(817, 514) << 150;
        QTest::newRow("bmp at 192 dpi") << QStringList{"--format", "bmp", "--dpi", "192", "--until", "20240105"}
                                        << QStringList{"QQ2XYZ_20240105_1230.bmp"} << QSize(1046, 658) << 192;
        QTest::newRow("png, the date inclusive") << QStringList{"--dpi", "96", "--until", "20240315", "--since", "20240315"}
                                                 << QStringList{"QQ4CD_20240315_0700-2.png", "QQ4CD_20240315_0700.png"}
                                                 << QSize(523, 329) << 96;
        QTest::newRow("pdf, the resolution no matter") << QStringList{"--format", "pdf", "--dpi", "300", "--until", "20240110"}
                                                       << QStringList{"QQ2XYZ_20240105_1230.pdf", "QQ3AB-P_20240110_0815.pdf"}
                                                       << QSize() << 0;
    }
    void commandLineFormatsResolutionAndUntil()
    {
        QFETCH(QStringList, options);
        QFETCH(QStringList, made);
        QFETCH(QSize, pixels);
        QFETCH(int, dpi);
        if (pixels.isEmpty() && !havePoppler())
            QSKIP("poppler-utils is not installed");
        QTemporaryDir tmp;
        const QString qso = writeDesign(tmp.path(), false);
        const QString out = tmp.filePath("out");
        const Run r = runProgram(QStringList{"--cards", kLog, "--project", qso, "--out", out} + options);
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QVERIFY2(r.out.startsWith(QStringLiteral("%1 card(s) made in").arg(made.size())), qPrintable(r.out));
        QCOMPARE(files(out), sorted(made));
        for (const QString &name : made) {
            const QString path = QDir(out).filePath(name);
            const QString date = name.section(u'_', 1, 1);
            // An English command line prints DD MMM YYYY unless told otherwise.
            static const QStringList months = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
            const QString shownDate = date.mid(6, 2) + u' ' + months[date.mid(4, 2).toInt() - 1] + u' ' + date.left(4);
            if (pixels.isEmpty()) {
                const auto [pages, size] = pdfPages(path);
                QCOMPARE(pages, 1);
                QVERIFY2(qAbs(size.width() - 392.25) < 0.5 && qAbs(size.height() - 246.75) < 0.5,
                         qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
                const QStringList words = pageWords(path, 1);
                QVERIFY2(words.contains(name.section(u'_', 0, 0).replace(u'-', u'/')) && words.join(u' ').contains(shownDate),
                         qPrintable(words.join(u' ')));
                continue;
            }
            const QImage image(path);
            QVERIFY2(!image.isNull(), qPrintable(name));
            QCOMPARE(image.size(), pixels);
            QCOMPARE(qRound(image.dotsPerMeterX() * 0.0254), dpi);
            // Not a blank card: the red call sign is on it.
            int red = 0;
            for (int y = 0; y < image.height(); y += 2)
                for (int x = 0; x < image.width(); x += 2) {
                    const QRgb c = image.pixel(x, y);
                    red += qRed(c) > 180 && qGreen(c) < 90 && qBlue(c) < 90;
                }
            QVERIFY2(red > 50 * dpi / 96, qPrintable(QString::number(red)));
        }
    }

    void cancelStopsAfterTheCardInHand()
    {
        QTemporaryDir tmp;
        // A log long enough that Cancel comes before the end.
        QByteArray log = "<EOH>\n";
        for (int i = 0; i < 400; ++i)
            log += QStringLiteral("<CALL:6>QQ%1<QSO_DATE:8>20240101<TIME_ON:4>%2<BAND:3>20M<MODE:2>CW<EOR>\n")
                       .arg(1000 + i).arg(1000 + i % 50).toLatin1();
        writeAll(tmp.filePath("long.adi"), log);
        Program prog;
        QVERIFY(prog.w().openProject(writeDesign(tmp.path())));
        BatchWindow *w = openBatch(prog, tmp.filePath("long.adi"));
        QCOMPARE(w->contacts()->rowCount(), 400);
        control<QCheckBox>(w, "write_sent")->click();
        prog.prompts.files.push_back(tmp.filePath("sent.adi"));
        typeInto(control(w, "out_dir"), tmp.filePath("out"));
        QSignalSpy done(w, &BatchWindow::finished);
        control<QPushButton>(w, "run")->click();
        QVERIFY(w->running());
        QTRY_VERIFY(control<QProgressBar>(w, "progress")->value() >= 2);
        control<QPushButton>(w, "cancel")->click();
        QVERIFY(done.count() > 0 || done.wait(60000));
        const QStringList made = files(tmp.filePath("out"));
        QVERIFY2(made.size() >= 2 && made.size() < 400, qPrintable(QString::number(made.size())));
        for (const QString &f : made) // every file whole, none half-written
            QVERIFY2(f.endsWith(".png") && !QImage(tmp.filePath("out/" + f)).isNull(), qPrintable(f));
        const QString summary = control<QLabel>(w, "summary")->text();
        QVERIFY2(summary.contains(QString::fromUtf8("Создано карточек: %1 из 400").arg(made.size())), qPrintable(summary));
        // The sent file holds exactly the contacts that got a card.
        const AdifResult sent = import_adi(tmp.filePath("sent.adi"));
        QCOMPARE(sent.records.size(), made.size());
        QCOMPARE(sent.records.value(0, QsoField::QslSent), QStringLiteral("Y"));
        QCOMPARE(sent.records.value(0, QsoField::QslSentVia), QString()); // no route chosen
    }

    // Closing the main window during a run asks first; No lets the run go on, Yes stops it, and
    // the sent-ADIF holds exactly the cards made.
    void closingTheMainWindowMidRunAsksAndKeepsTheSentFile()
    {
        QTemporaryDir tmp;
        QByteArray log = "<EOH>\n";
        for (int i = 0; i < 400; ++i)
            log += QStringLiteral("<CALL:6>QQ%1<QSO_DATE:8>20240101<TIME_ON:6>%2<BAND:3>20M<MODE:2>CW<NAME:4>Olga<EOR>\n")
                       .arg(1000 + i).arg(100000 + i).toLatin1();
        writeAll(tmp.filePath("long.adi"), log);
        Program prog;
        QVERIFY(prog.w().openProject(writeDesign(tmp.path())));
        BatchWindow *w = openBatch(prog, tmp.filePath("long.adi"));
        QPointer<BatchWindow> window = w;
        control<QCheckBox>(w, "write_sent")->click();
        control<QComboBox>(w, "sent_via")->setCurrentIndex(2); // direct
        prog.prompts.files.push_back(tmp.filePath("sent.adi"));
        typeInto(control(w, "out_dir"), tmp.filePath("out"));
        control<QPushButton>(w, "run")->click();
        QVERIFY(w->running());
        QTRY_VERIFY(control<QProgressBar>(w, "progress")->value() >= 2);
        prog.prompts.messageAnswers.push_back(false);
        QVERIFY(!prog.w().close());
        QCOMPARE(prog.prompts.messages.back().text, QString::fromUtf8("Прервать создание карточек?"));
        QVERIFY(w->running());
        QVERIFY(prog.w().isVisible());
        prog.prompts.messageAnswers.push_back(true);
        QVERIFY(prog.w().close());
        QVERIFY(!window || !window->running());
        const QStringList made = files(tmp.filePath("out"));
        QVERIFY2(made.size() >= 2 && made.size() < 400, qPrintable(QString::number(made.size())));
        const AdifResult sent = import_adi(tmp.filePath("sent.adi"), {}, AdifOptions{true});
        QCOMPARE(sent.records.size(), made.size());
        for (qsizetype k = 0; k < sent.records.size(); ++k) {
            const QString call = sent.records.value(k, QsoField::Call);
            QVERIFY2(made.contains(call + "_20240101_" + sent.records.value(k, QsoField::TimeOn) + ".png"), qPrintable(call));
            QCOMPARE(sent.records.value(k, QsoField::QslSentVia), QStringLiteral("D"));
            QVERIFY(sent.records.record(k).contains("<TIME_ON:6>1")); // the seconds kept
            QVERIFY(sent.records.record(k).contains("<NAME:4>Olga"));
        }
    }

    // A log the program cannot use is said to be one, by the window and by the command line
    // (exit 2), never "0 cards made".
    void unusableLogsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("cli");    // in the command's message
        QTest::addColumn<QString>("window"); // in the window's summary
        QByteArray png;
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        QTest::newRow("a picture renamed") << png << "not a text file" << QString::fromUtf8("не текстовый файл");
        QTest::newRow("empty") << QByteArray() << "empty" << QString::fromUtf8("файл пуст");
        QTest::newRow("header only") << QByteArray("Exported\n<ADIF_VER:5>3.1.4 <PROGRAMID:4>TEST <EOH>\n")
                                     << "header but no contacts" << QString::fromUtf8("только заголовок");
        QTest::newRow("no call in any record") << QByteArray("<QSO_DATE:8>20240101<EOR><MODE:2>CW<EOR>")
                                               << "2 record(s)" << QString::fromUtf8("ни одна запись");
    }
    void unusableLogsAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, cli);
        QFETCH(QString, window);
        QTemporaryDir tmp;
        const QString logPath = tmp.filePath("log.adi");
        writeAll(logPath, bytes);
        const QString qso = writeDesign(tmp.path());
        const Run r = runProgram({"--cards", logPath, "--project", qso, "--out", tmp.filePath("out")});
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.contains("log.adi") && r.err.contains(cli), qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
        QVERIFY(!QFileInfo::exists(tmp.filePath("out")));

        Program prog;
        BatchWindow *w = openBatch(prog, logPath);
        QVERIFY(w);
        const QString summary = control<QLabel>(w, "summary")->text();
        QVERIFY2(summary.contains(window), qPrintable(summary));
        QVERIFY(!control<QPushButton>(w, "run")->isEnabled());
    }

    // A filter that hides the contact shown ("Не отправленные" on one sent) selects the first one
    // listed, so the preview keeps showing a card; one it keeps stays selected.
    void filterKeepsACardInPreview_data()
    {
        QTest::addColumn<int>("selected");   // the row selected before the filter
        QTest::addColumn<QString>("after");  // the contact selected after it
        QTest::newRow("sent one hidden") << 2 << "QQ2XYZ 05.01.24";
        QTest::newRow("kept one stays") << 1 << "QQ3AB/P 10.01.24";
        QTest::newRow("first stays") << 0 << "QQ2XYZ 05.01.24";
    }
    void filterKeepsACardInPreview()
    {
        QFETCH(int, selected);
        QFETCH(QString, after);
        QTemporaryDir tmp;
        Program prog;
        QVERIFY(prog.w().openProject(writeDesign(tmp.path())));
        BatchWindow *w = openBatch(prog, kLog);
        control<QComboBox>(w, "date_format")->setCurrentIndex(int(DateForm::DdMmYy));
        BatchContactsModel *m = w->contacts();
        auto *list = control<QTableView>(w, "cards_list");
        list->setCurrentIndex(m->index(selected, 0));
        control<QCheckBox>(w, "not_sent")->click();
        QCOMPARE(m->rowCount(), 5);
        const int row = list->currentIndex().row();
        QVERIFY(row >= 0);
        QCOMPARE(shownContacts(m).value(row), after);
        QVERIFY(!control<QLabel>(w, "card_preview")->pixmap().isNull());
    }

    // The log itself chosen as the sent-ADIF, by its own path or another name of it: the user is
    // told and asked again, and the run goes on with the name chosen then; the log is untouched.
    void logAsSentFileAsksAgain_data()
    {
        QTest::addColumn<QString>("asLog"); // the name the user first picks, in the log's folder
        QTest::newRow("the log's path") << "log.adi";
        QTest::newRow("through a link") << "link.adi";
    }
    void logAsSentFileAsksAgain()
    {
        QFETCH(QString, asLog);
        QTemporaryDir tmp;
        const QString log = tmp.filePath("log.adi");
        QVERIFY(QFile::copy(kLog, log));
        QVERIFY(QFile::link(log, tmp.filePath("link.adi")));
        const QByteArray logBytes = readAll(log);
        Program prog;
        QVERIFY(prog.w().openProject(writeDesign(tmp.path())));
        BatchWindow *w = openBatch(prog, log);
        control<QCheckBox>(w, "write_sent")->click();
        typeInto(control(w, "out_dir"), tmp.filePath("out"));
        const QString sent = tmp.filePath("sent.adi");
        prog.prompts.files = {tmp.filePath(asLog), sent};
        const std::size_t asked = prog.prompts.fileRequests.size();
        QVERIFY(runAndWait(w));
        QCOMPARE(prog.prompts.fileRequests.size(), asked + 2);
        QCOMPARE(prog.prompts.messages.size(), std::size_t(1));
        QVERIFY(prog.prompts.messages[0].text.contains(QString::fromUtf8("самого лога")));
        QCOMPARE(readAll(log), logBytes);
        QCOMPARE(readAll(sent).count("<QSL_SENT:1>Y"), 6);
        QVERIFY(control<QLabel>(w, "summary")->text().contains(QString::fromUtf8("Создано карточек: 6 из 6")));

        // Cancelled when asked again: nothing is made (the cards there are replaced only on a run).
        prog.prompts.files = {log, QString()};
        const QDateTime stamp = QFileInfo(sent).lastModified();
        control<QPushButton>(w, "run")->click();
        QVERIFY(!w->running());
        QVERIFY(prog.prompts.messages.back().text.contains(QString::fromUtf8("самого лога")));
        QCOMPARE(QFileInfo(sent).lastModified(), stamp);
        QCOMPARE(readAll(log), logBytes);
    }

    // The summary says only what happened: a sent file that could not be written is said to be
    // not written, never "written to".
    void summaryTellsTheSentFileFailed()
    {
        QTemporaryDir tmp;
        Program prog;
        QVERIFY(prog.w().openProject(writeDesign(tmp.path())));
        BatchWindow *w = openBatch(prog, kLog);
        control<QCheckBox>(w, "write_sent")->click();
        prog.prompts.files.push_back(tmp.filePath("no/such/folder/sent.adi"));
        typeInto(control(w, "out_dir"), tmp.filePath("out"));
        QVERIFY(runAndWait(w));
        const QString summary = control<QLabel>(w, "summary")->text();
        QVERIFY2(summary.contains(QString::fromUtf8("Создано карточек: 6 из 6")), qPrintable(summary));
        QVERIFY2(summary.contains(QString::fromUtf8("не записан")), qPrintable(summary));
        QVERIFY2(!summary.contains(QString::fromUtf8("записаны в")), qPrintable(summary));
        // The list marks the contacts just carded; their QSL_SENT is the log's.
        BatchContactsModel *m = w->contacts();
        const QStringList logSays = {"N", "", "Y", "R", "", ""};
        for (int row = 0; row < m->rowCount(); ++row) {
            QCOMPARE(m->data(m->index(row, 7), Qt::DisplayRole).toString(), QString::fromUtf8("\u2714"));
            QCOMPARE(m->data(m->index(row, 6), Qt::DisplayRole).toString(), logSays.value(row));
        }
    }

    // The sent-ADIF reads each record again from the log (the window keeps only their places): a
    // log changed since the window read it is said to be, and no sent file holds other records.
    void logChangedBeforeTheSentFile()
    {
        QTemporaryDir tmp;
        const QString log = tmp.filePath("log.adi");
        writeAll(log, "<EOH>\n<CALL:5>QQ1AB<QSO_DATE:8>20240101<TIME_ON:4>1000<BAND:3>20M<MODE:2>CW<NAME:4>Olga<EOR>\n"
                      "<CALL:5>QQ2CD<QSO_DATE:8>20240102<TIME_ON:4>1100<BAND:3>40M<MODE:3>SSB<NAME:4>Ivan<EOR>\n");
        Program prog;
        QVERIFY(prog.w().openProject(writeDesign(tmp.path())));
        BatchWindow *w = openBatch(prog, log);
        // The logger rewrote the file meanwhile: the same length, other calls.
        writeAll(log, "<EOH>\n<CALL:5>QQ9ZZ<QSO_DATE:8>20240101<TIME_ON:4>1000<BAND:3>20M<MODE:2>CW<NAME:4>Olga<EOR>\n"
                      "<CALL:5>QQ8YY<QSO_DATE:8>20240102<TIME_ON:4>1100<BAND:3>40M<MODE:3>SSB<NAME:4>Ivan<EOR>\n");
        control<QCheckBox>(w, "write_sent")->click();
        prog.prompts.files.push_back(tmp.filePath("sent.adi"));
        typeInto(control(w, "out_dir"), tmp.filePath("out"));
        QVERIFY(runAndWait(w));
        const QString summary = control<QLabel>(w, "summary")->text();
        QVERIFY2(summary.contains(QString::fromUtf8("не записан")) && summary.contains(QString::fromUtf8("лог изменился")),
                 qPrintable(summary));
        QVERIFY(!QFileInfo::exists(tmp.filePath("sent.adi")));
        QCOMPARE(QDir(tmp.path()).entryList({QStringLiteral(".*.part")}, QDir::Files | QDir::Hidden), QStringList());
    }

    void commandLineErrors_data()
    {
        QTest::addColumn<QStringList>("args"); // $LOG, $QSO, $OUT, $FILE replaced
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("no project") << QStringList{"--cards", "$LOG", "--out", "$OUT"} << 2 << "--project";
        QTest::newRow("bad format") << QStringList{"--cards", "$LOG", "--project", "$QSO", "--out", "$OUT", "--format", "gif"} << 2 << "gif";
        QTest::newRow("bad dpi") << QStringList{"--cards", "$LOG", "--project", "$QSO", "--out", "$OUT", "--dpi", "5000"} << 2 << "5000";
        QTest::newRow("bad date") << QStringList{"--cards", "$LOG", "--project", "$QSO", "--out", "$OUT", "--since", "2024-13-01"} << 2 << "--since";
        QTest::newRow("option without --cards") << QStringList{"--per-call"} << 2 << "--cards";
        QTest::newRow("missing log") << QStringList{"--cards", "$OUT.adi", "--project", "$QSO", "--out", "$OUT"} << 2 << "out.adi";
        QTest::newRow("not a project") << QStringList{"--cards", "$LOG", "--project", "$LOG", "--out", "$OUT"} << 2 << "batch.adi";
        QTest::newRow("folder under a file") << QStringList{"--cards", "$LOG", "--project", "$QSO", "--out", "$FILE/cards"} << 2 << "cards";
        QTest::newRow("sent file is the log") << QStringList{"--cards", "$LOG", "--project", "$QSO", "--out", "$OUT", "--sent-adif", "$LOG"} << 2 << "batch.adi";
    }
    void commandLineErrors()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, message);
        QTemporaryDir tmp;
        const QString qso = writeDesign(tmp.path());
        writeAll(tmp.filePath("file"), "x");
        for (QString &a : args)
            a.replace("$LOG", kLog).replace("$QSO", qso).replace("$OUT", tmp.filePath("out")).replace("$FILE", tmp.filePath("file"));
        const Run r = runProgram(args);
        QCOMPARE(r.status, status);
        QVERIFY2(r.err.contains("veltrano: ") && r.err.contains(message), qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
        // Nothing made, not even the folder.
        QCOMPARE(files(tmp.path()), (QStringList{"design.qso", "file"}));
        QVERIFY(!QFileInfo::exists(tmp.filePath("out")));
    }

    // Off a terminal: each progress line once, the last ones included; the filters as the window's.
    void commandLineProgressAndFilters()
    {
        QTemporaryDir tmp;
        const QString qso = writeDesign(tmp.path(), false);
        const Run r = runProgram({"--cards", kLog, "--project", qso, "--out", tmp.filePath("out"), "--mode", "ssb",
                                  "--call", "XYZ", "--per-call", "--date-format", "YYYY-MM-DD"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QStringList lines = r.err.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.removeDuplicates(), 0);
        QVERIFY2(lines.contains("reading the log: 100 of 100") && lines.contains("card 2 of 2"), qPrintable(r.err));
        // Without the design's row 2, one contact a card even per call.
        QCOMPARE(files(tmp.filePath("out")), (QStringList{"QQ2XYZ_20240201_1900.png", "QQ2XYZ_20240401_1000.png"}));
        const Run bad = runProgram({"--cards", kLog, "--project", qso, "--out", tmp.filePath("out2"), "--date-format", "MM/DD"});
        QCOMPARE(bad.status, 2);
        QVERIFY2(bad.err.contains("--date-format"), qPrintable(bad.err));
        const Run via = runProgram({"--cards", kLog, "--project", qso, "--out", tmp.filePath("out2"), "--via", "B"});
        QCOMPARE(via.status, 2);
        QVERIFY2(via.err.contains("--sent-adif"), qPrintable(via.err));
    }

    void commandLineNeverReplacesUnasked()
    {
        QTemporaryDir tmp;
        const QString qso = writeDesign(tmp.path());
        const QString out = tmp.filePath("out");
        const QStringList args = {"--cards", kLog, "--project", qso, "--out", out, "--band", "20m", "--not-sent",
                                  "--sent-adif", tmp.filePath("sent.adi")};
        QCOMPARE(runProgram(args).status, 0);
        QCOMPARE(files(out), (QStringList{"QQ2XYZ_20240105_1230.png", "QQ2XYZ_20240401_1000.png"}));
        const AdifResult sent = import_adi(tmp.filePath("sent.adi"));
        QCOMPARE(sent.records.size(), 2);
        QCOMPARE(sent.records.value(1, QsoField::Call), QStringLiteral("qq2xyz")); // as the log writes it
        writeAll(QDir(out).filePath("QQ2XYZ_20240105_1230.png"), "mine");
        QFile::remove(tmp.filePath("sent.adi"));
        const Run again = runProgram(args);
        QCOMPARE(again.status, 2);
        QVERIFY2(again.err.contains("--overwrite"), qPrintable(again.err));
        QCOMPARE(readAll(QDir(out).filePath("QQ2XYZ_20240105_1230.png")), QByteArray("mine"));
        QVERIFY(!QFileInfo::exists(tmp.filePath("sent.adi")));
        QCOMPARE(runProgram(args + QStringList{"--overwrite"}).status, 0);
        QVERIFY(!QImage(QDir(out).filePath("QQ2XYZ_20240105_1230.png")).isNull());
    }
};

QTEST_MAIN(TestBatchWindow)
#include "test_batch_window.moc"
