// Qt's own print dialog under real clicks (xdotool on an X display with a window manager, which
// test_real_keys.sh starts, or the test is skipped), printing to the dialog's PDF file printer:
// a print of many sheets from the cards window opens the dialog stating the sheets, Cancel prints
// nothing, Print prints them; the main window's Ctrl+P opens on the paper of the user's locale
// (LC_PAPER first), not the printer's own, and the job bears the project's name.
#include "test_real_keys.h"
#include "test_support.h"

#include "ui/batch/batch_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTimer>

using namespace veltrano;
using namespace veltrano::test;

namespace {
const QString kLog = QStringLiteral(VELTRANO_TEST_DATA "/batch.adi");

QString pdfInfo(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString infoField(const QString &info, const char *field)
{
    const auto m = QRegularExpression(QStringLiteral("^%1:\\s+(.*)$").arg(QLatin1String(field)),
                                      QRegularExpression::MultilineOption)
                       .match(info);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

// The scripted prompts, except that the print dialog is Qt's own, set to print into `pdf`
// (its PDF file printer) and answered by a real click on `answer`'s button.
class RealPrintDialog : public FakePrompts {
public:
    QString pdf;
    QDialogButtonBox::ButtonRole answer = QDialogButtonBox::RejectRole;
    QStringList titles;       // each dialog's title as the window manager showed it
    QStringList problems;     // what went wrong driving a dialog
    RealInput *input = nullptr;

    bool setUpPrinter(QWidget *parent, QPrinter &printer, const PrintRequest &request = {}) override
    {
        ++printDialogs;
        printRequests.push_back(request);
        printer.setOutputFileName(pdf);
        QTimer::singleShot(0, [this] { drive(); });
        return QtPrompts().setUpPrinter(parent, printer, request);
    }

private:
    void drive()
    {
        QPrintDialog *dlg = nullptr;
        if (!QTest::qWaitFor([&] { return (dlg = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget())); }, 10000)) {
            problems << QStringLiteral("no print dialog came up");
            return;
        }
        if (!QTest::qWaitForWindowActive(dlg)) {
            problems << QStringLiteral("the print dialog did not become active");
            dlg->reject();
            return;
        }
        // The window manager's active window is the dialog, so the click lands on it.
        QString title;
        QTest::qWaitFor([&] { return (title = RealInput::activeWindowTitle()) == dlg->windowTitle(); }, 10000);
        titles << title;
        QAbstractButton *button = nullptr;
        for (QDialogButtonBox *box : dlg->findChildren<QDialogButtonBox *>())
            for (QAbstractButton *b : box->buttons())
                if (box->buttonRole(b) == answer && b->isVisible())
                    button = b;
        if (!button || !input->click(button)) {
            problems << QStringLiteral("the dialog's button could not be clicked");
            dlg->reject();
        }
    }
};

// A main window on its own, as the program starts it, with the user's country defaults.
struct Started {
    QTemporaryDir dir;
    RealPrintDialog prompts;
    std::unique_ptr<MainWindow> window;
    explicit Started(RealInput *in)
    {
        prompts.input = in;
        writeAll(dir.filePath(QStringLiteral("opt.opt")), "1\r\n");
        window = std::make_unique<MainWindow>(withCountryDefaults(AppContext{dir.path(), &prompts}, QLocale::Russian));
        window->startUp();
        window->show();
    }
    ~Started()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == u"FormCards")
                delete w;
        window.reset();
    }
};
} // namespace

class TestPrintReal : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Veltrano"), QStringLiteral("cards")).clear();
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            QSKIP("poppler-utils is not installed");
    }

    // "Печать листами" from the cards window: the click on "Создать" opens the print dialog,
    // which states the sheets; Cancel prints nothing; Print prints every sheet.
    void cardSheetsOpenTheDialog()
    {
        RealInput in;
        Started s(&in);
        QVERIFY(QTest::qWaitForWindowActive(s.window.get()));
        s.prompts.files = {kLog};
        s.window->findChild<QAction *>(QStringLiteral("cards_from_log"))->trigger();
        auto *w = s.window->findChild<BatchWindow *>(QStringLiteral("FormCards"));
        QVERIFY(w);
        // Active as the window manager sees it, framed and placed, before anything is clicked.
        QTRY_VERIFY_WITH_TIMEOUT(w->frameGeometry() != w->geometry(), 10000);
        w->raise();
        w->activateWindow();
        QTRY_COMPARE_WITH_TIMEOUT(RealInput::activeWindowTitle(), w->windowTitle(), 10000);
        QVERIFY(in.click(w->findChild<QRadioButton *>(QStringLiteral("to_printer"))));
        w->findChild<QComboBox *>(QStringLiteral("sheet_count"))->setCurrentText(QStringLiteral("2"));
        s.prompts.pdf = s.dir.filePath(QStringLiteral("sheets.pdf"));

        s.prompts.answer = QDialogButtonBox::RejectRole;
        QVERIFY(in.click(w->findChild<QPushButton *>(QStringLiteral("run"))));
        QVERIFY2(s.prompts.problems.isEmpty(), qPrintable(s.prompts.problems.join(u'\n')));
        QCOMPARE(s.prompts.printDialogs, 1);
        QVERIFY2(s.prompts.titles.value(0).contains(QString::fromUtf8("листов 3 (карточек: 6)")),
                 qPrintable(s.prompts.titles.value(0)));
        QVERIFY(!w->running());
        QVERIFY(!QFile::exists(s.prompts.pdf));
        QVERIFY(w->findChild<QLabel *>(QStringLiteral("summary"))->text().contains(QString::fromUtf8("Печать отменена")));

        s.prompts.answer = QDialogButtonBox::AcceptRole;
        QSignalSpy done(w, &BatchWindow::finished);
        QVERIFY(in.click(w->findChild<QPushButton *>(QStringLiteral("run"))));
        QVERIFY(done.count() > 0 || done.wait(60000));
        QVERIFY2(s.prompts.problems.isEmpty(), qPrintable(s.prompts.problems.join(u'\n')));
        QCOMPARE(s.prompts.printDialogs, 2);
        QCOMPARE(infoField(pdfInfo(s.prompts.pdf), "Pages"), QStringLiteral("3"));
    }

    // Ctrl+P under a locale: the dialog accepted as it opened prints on the locale's paper, and
    // the job is named after the project.
    void ctrlPOpensOnLocalePaper_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("paper"); // LC_PAPER; empty: unset
        QTest::addColumn<QString>("size");  // pdfinfo's page size, landscape
        QTest::newRow("ru_RU") << "ru_RU.UTF-8" << "" << "842 x 595";
        QTest::newRow("en_US") << "en_US.UTF-8" << "" << "792 x 612";
        QTest::newRow("LC_PAPER=en_US, LANG=ru_RU") << "ru_RU.UTF-8" << "en_US.UTF-8" << "792 x 612";
        QTest::newRow("LC_PAPER=ru_RU, LANG=en_US") << "en_US.UTF-8" << "ru_RU.UTF-8" << "842 x 595";
    }
    void ctrlPOpensOnLocalePaper()
    {
        QFETCH(QString, lang);
        QFETCH(QString, paper);
        QFETCH(QString, size);
        const QByteArray oldLang = qgetenv("LANG"), oldPaper = qgetenv("LC_PAPER"), oldAll = qgetenv("LC_ALL");
        qunsetenv("LC_ALL");
        qputenv("LANG", lang.toUtf8());
        if (paper.isEmpty())
            qunsetenv("LC_PAPER");
        else
            qputenv("LC_PAPER", paper.toUtf8());
        RealInput in;
        Started s(&in);
        qputenv("LANG", oldLang);
        qputenv("LC_PAPER", oldPaper);
        qputenv("LC_ALL", oldAll);
        QVERIFY(QTest::qWaitForWindowActive(s.window.get()));
        QVERIFY(s.window->saveProjectTo(s.dir.filePath(QStringLiteral("Field Day.qso"))));
        s.prompts.pdf = s.dir.filePath(QStringLiteral("printed.pdf"));
        s.prompts.answer = QDialogButtonBox::AcceptRole;
        QVERIFY(in.click(s.window->findChild<QLineEdit *>(QStringLiteral("Text1"))));
        QVERIFY(in.key(QStringLiteral("ctrl+p")));
        QVERIFY2(s.prompts.problems.isEmpty(), qPrintable(s.prompts.problems.join(u'\n')));
        QCOMPARE(s.prompts.printDialogs, 1);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(s.prompts.pdf), 20000);
        const QString info = pdfInfo(s.prompts.pdf);
        QVERIFY2(infoField(info, "Page size").startsWith(size), qPrintable(info));
        QCOMPARE(infoField(info, "Title"), QStringLiteral("Field Day"));
    }
};

QTEST_MAIN(TestPrintReal)
#include "test_print_real.moc"
