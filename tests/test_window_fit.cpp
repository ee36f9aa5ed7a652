// The log's windows on the screens users have: CTest runs this once per screen and scale factor
// (an 800 x 600 screen at 100 %, 1600 x 1200 at 200 %: both 800 x 600 logical pixels; 1280 x 1024
// at 100 %). Each window fits the screen with its title bar, its action buttons lie outside the
// scrolled part, in view, nothing empty below them, and where the screen has room for all of it
// nothing scrolls. VELTRANO_SHOTS names a folder for
// pictures of the windows, to look at.
#include "test_support.h"

#include <QAction>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>

using namespace veltrano;
using namespace veltrano::test;

namespace {
const QString kLog = QStringLiteral(VELTRANO_TEST_DATA "/batch.adi");
// What a desktop's title bar and borders take, as the windows allow for them.
const QSize kFrame(16, 48);

QWidget *openFromLog(Program &prog, const char *action, const char *window)
{
    prog.prompts.files.push_back(kLog);
    prog.find<QAction>(QString::fromLatin1(action))->trigger();
    return prog.w().findChild<QWidget *>(QString::fromLatin1(window));
}

// Some scroll area of the window that shows a scroll bar (the previews aside, which scroll by
// design: a sheet at the zoom the user picks).
QString scrolling(QWidget *w)
{
    for (QScrollArea *a : w->findChildren<QScrollArea *>()) {
        if (a->objectName() == u"preview")
            continue;
        if (a->verticalScrollBar()->isVisible() || a->horizontalScrollBar()->isVisible())
            return a->objectName();
    }
    return {};
}
} // namespace

class TestWindowFit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        for (const char *file : {"labels", "cards"})
            QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Veltrano"), QLatin1String(file)).clear();
    }

    void windowFitsTheScreen_data()
    {
        QTest::addColumn<QByteArray>("action");
        QTest::addColumn<QByteArray>("window");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("cards from a log") << QByteArray("cards_from_log") << QByteArray("FormCards")
                                          << QStringList{"run", "cancel", "close"};
        QTest::newRow("labels") << QByteArray("labels_from_log") << QByteArray("FormLabels")
                                << QStringList{"print_dialog", "save_pdf", "close"};
    }
    void windowFitsTheScreen()
    {
        QFETCH(QByteArray, action);
        QFETCH(QByteArray, window);
        QFETCH(QStringList, buttons);
        Program prog;
        QWidget *w = openFromLog(prog, action.constData(), window.constData());
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QSize screen = w->screen()->availableGeometry().size();
        const double scale = w->devicePixelRatioF();
        const QString size = QStringLiteral("%1 x %2 on %3 x %4 at %5")
                                 .arg(w->width()).arg(w->height()).arg(screen.width()).arg(screen.height()).arg(scale);
        if (const QString shots = qEnvironmentVariable("VELTRANO_SHOTS"); !shots.isEmpty())
            w->grab().save(QStringLiteral("%1/%2-%3x%4@%5.png").arg(shots, QString::fromLatin1(window)).arg(screen.width())
                               .arg(screen.height()).arg(scale));
        QVERIFY2(w->width() + kFrame.width() <= screen.width() && w->height() + kFrame.height() <= screen.height(),
                 qPrintable(size));
        for (const QString &name : buttons) {
            auto *b = w->findChild<QPushButton *>(name);
            QVERIFY2(b && b->isVisible(), qPrintable(name));
            for (QScrollArea *a : w->findChildren<QScrollArea *>())
                QVERIFY2(!a->isAncestorOf(b), qPrintable(name + QStringLiteral(" scrolls in ") + a->objectName()));
            const QRect at(b->mapTo(w, QPoint(0, 0)), b->size());
            QVERIFY2(w->rect().contains(at), qPrintable(name + u' ' + size));
        }
        // The buttons end the window: no empty band below them and the summary.
        auto *summary = w->findChild<QWidget *>(QStringLiteral("summary"));
        QVERIFY(summary);
        const int below = w->height() - summary->mapTo(w, QPoint(0, summary->height())).y();
        QVERIFY2(below <= 16, qPrintable(QStringLiteral("%1 px below the summary; %2").arg(below).arg(size)));
        // A screen of 1024 logical pixels and more has room for all of it.
        if (screen.height() >= 1024 - kFrame.height())
            QVERIFY2(scrolling(w).isEmpty(), qPrintable(scrolling(w) + QStringLiteral(" scrolls; ") + size));
        w->close();
    }
};

QTEST_MAIN(TestWindowFit)
#include "test_window_fit.moc"
