// The real font dialog (not the scripted prompts): opened on an element and left with OK as it
// opened, it changes nothing, in either language of the program. Qt translates the style names
// it makes up, so a dialog preset by bold and italic alone can miss the face's own style.
#include "core/platform/language.h"
#include "test_support.h"

#include <QAction>
#include <QFontDatabase>
#include <QFontDialog>
#include <QListView>
#include <QTimer>

using namespace veltrano;
using namespace veltrano::test;

namespace {

struct Seen {
    bool shown = false;
    QString style;   // the style the dialog's list has selected
    int size = 0;    // the size it shows
    QFont selected;  // what OK would return
};

// Waits for the font dialog to be the active modal window, notes what it shows, then leaves it
// with OK, or with Cancel where `accept` is false.
void answerFontDialog(Seen &seen, bool accept = true, std::function<void(QFontDialog *)> before = {})
{
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &seen, accept, before] {
        auto *dlg = qobject_cast<QFontDialog *>(QApplication::activeModalWidget());
        if (!dlg || !dlg->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        if (before)
            before(dlg);
        seen.shown = true;
        seen.size = dlg->currentFont().pointSize();
        seen.selected = dlg->currentFont();
        // The style list: the dialog's list that holds the styles the database has for the face.
        const QStringList styles = QFontDatabase::styles(dlg->currentFont().family());
        for (QListView *l : dlg->findChildren<QListView *>()) {
            QStringList rows;
            for (int r = 0; l->model() && r < l->model()->rowCount(); ++r)
                rows << l->model()->index(r, 0).data().toString();
            if (rows == styles && l->currentIndex().isValid())
                seen.style = l->currentIndex().data().toString();
        }
        if (accept)
            dlg->accept();
        else
            dlg->reject();
    });
    timer->start();
}

// The program's window anew, asking its questions through Qt's own dialogs.
void withRealDialogs(Program &prog, QtPrompts &dialogs)
{
    prog.window = std::make_unique<MainWindow>(AppContext{prog.dir.path(), &dialogs});
    prog.window->startUp();
    prog.w().show();
}

Language languageOf(const QString &code) { return code == u"en" ? Language::English : Language::Russian; }

} // namespace

class FontDialogTest : public QObject {
    Q_OBJECT
private slots:
    void cleanupTestCase() { installTranslations(Language::Russian); }
    void okAsOpenedChangesNothing_data();
    void okAsOpenedChangesNothing();
    void chosenStyleReachesElement_data();
    void chosenStyleReachesElement();
};

void FontDialogTest::okAsOpenedChangesNothing_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("face");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("style"); // as the font database lists it for the drawing face
    for (const char *lang : {"ru", "en"}) {
        const auto row = [lang](const char *name) -> QTestData & {
            return QTest::addRow("%s %s", lang, name) << QString::fromLatin1(lang);
        };
        row("bold italic") << "Times New Roman" << true << true << "38" << "Bold Italic";
        row("regular") << "Times New Roman" << false << false << "38" << "Regular";
        row("italic") << "Liberation Sans" << false << true << "12" << "Italic";
        row("bold") << "Liberation Mono" << true << false << "10" << "Bold";
        // Styles named other than Regular and Italic, and a face of its own within its family.
        row("condensed bold oblique") << "DejaVu Sans Condensed" << true << true << "20" << "Bold Oblique";
        row("condensed book") << "DejaVu Sans Condensed" << false << false << "20" << "Book";
        row("extra light") << "DejaVu Sans ExtraLight" << false << false << "16" << "ExtraLight";
        row("heavy face, not bold") << "Impact" << false << false << "72" << "Regular";
    }
}

void FontDialogTest::okAsOpenedChangesNothing()
{
    QFETCH(QString, lang);
    QFETCH(QString, face);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(QString, size);
    QFETCH(QString, style);
    installTranslations(languageOf(lang));
    QtPrompts dialogs;
    Program prog;
    withRealDialogs(prog, dialogs);
    CardElement &call = prog.p().element(ElementId::Callsign);
    call.font_name = face;
    call.bold = bold;
    call.italic = italic;
    prog.box("Text24")->setText(size); // the call sign's size box
    const int steps = prog.w().history().count();
    const int at = prog.w().history().index();
    prog.box("Text1")->setFocus();

    Seen seen;
    answerFontDialog(seen);
    prog.find<QAction>(QStringLiteral("font_sign"))->trigger();
    QVERIFY(seen.shown);
    QCOMPARE(call.font_name, face);
    QCOMPARE(call.bold, bold);
    QCOMPARE(call.italic, italic);
    QCOMPARE(call.size_text, size);
    QCOMPARE(prog.w().history().count(), steps);
    QCOMPARE(prog.w().history().index(), at);
    // It opened on the element's own style and size.
    QCOMPARE(seen.style, style);
    QCOMPARE(QString::number(seen.size), size);
}

void FontDialogTest::chosenStyleReachesElement_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("pick"); // the style the user clicks in the dialog's list
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    for (const char *lang : {"ru", "en"}) {
        QTest::addRow("%s bold", lang) << QString::fromLatin1(lang) << "Bold" << true << false;
        QTest::addRow("%s italic", lang) << QString::fromLatin1(lang) << "Italic" << false << true;
    }
}

// A style chosen in the dialog is one step of the history, with the size box left alone.
void FontDialogTest::chosenStyleReachesElement()
{
    QFETCH(QString, lang);
    QFETCH(QString, pick);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    installTranslations(languageOf(lang));
    QtPrompts dialogs;
    Program prog;
    withRealDialogs(prog, dialogs);
    CardElement &call = prog.p().element(ElementId::Callsign);
    call.font_name = QStringLiteral("Times New Roman");
    call.bold = false;
    call.italic = false;
    prog.box("Text24")->setText(QStringLiteral("38"));
    const int at = prog.w().history().index();
    prog.box("Text1")->setFocus();

    Seen seen;
    answerFontDialog(seen, true, [&](QFontDialog *dlg) {
        QFont f = dlg->currentFont();
        f.setStyleName(pick);
        f.setPointSize(14); // a size chosen here is not the element's: its size box is
        dlg->setCurrentFont(f);
    });
    prog.find<QAction>(QStringLiteral("font_sign"))->trigger();
    QVERIFY(seen.shown);
    QCOMPARE(call.font_name, QStringLiteral("Times New Roman"));
    QCOMPARE(call.bold, bold);
    QCOMPARE(call.italic, italic);
    QCOMPARE(call.size_text, QStringLiteral("38"));
    QCOMPARE(prog.w().history().index(), at + 1);
}

QTEST_MAIN(FontDialogTest)
#include "test_font_dialog.moc"
