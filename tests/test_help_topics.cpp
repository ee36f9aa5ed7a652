// The help's topics added to the original eight (cards from a log, labels, pre-printed cards and
// printer calibration, the language, the command line) and the installation on Linux, in
// Russian and in English: found by objectName, chosen by a click, naming the program's own
// menu entries and options, and every title fitting its place in the contents column.
#include "core/platform/language.h"
#include "ui/help/help_window.h"
#include "test_support.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>

using namespace veltrano;
using namespace veltrano::test;

// Covers topic 1 and topics 9 to 13 in both languages, how the window shows them, and how their
// titles are laid out.
class HelpTopicsTest : public QObject {
    Q_OBJECT
private slots:
    // cleanup runs after every test function and every data row, so each row starts again from the
    // Russian translations.
    void cleanup() { installTranslations(Language::Russian); }
    void topics_data();
    void topics();
    void menuEntriesAsTheMenuNamesThem_data();
    void menuEntriesAsTheMenuNamesThem();
    void titlesFitTheirPlaces_data();
    void titlesFitTheirPlaces();
};

void HelpTopicsTest::topics_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("says");
    // Adds one row, converting the title from UTF-8; says holds the phrases the topic's text must
    // contain.
    const auto row = [](const char *name, bool english, int topic, const char *title, QStringList says) {
        QTest::newRow(name) << english << topic << QString::fromUtf8(title) << says;
    };
    const auto u = [](const char *s) { return QString::fromUtf8(s); };
    row("ru install", false, 1, "УСТАНОВКА",
        {u("C:\\Program Files\\Veltrano"), u("В LINUX"), u("sudo apt install ./build/package/veltrano_*.deb"),
         u("scripts/run"), u("scripts/test"), u("veltrano --version")});
    row("ru cards", false, 9, "КАРТОЧКИ ПО ЛОГУ", {u("ADIF"), u("\"Не отправленные\""), u("QSL_SENT Y"), u("\"Создать\"")});
    row("ru labels", false, 10, "НАКЛЕЙКИ ПО ЛОГУ",
        {u("Avery 5160"), u("glabels-data"), u("\"Начать с наклейки №\""), u("\"В PDF…\"")});
    row("ru pre-printed", false, 11, "ГОТОВЫЕ КАРТОЧКИ И КАЛИБРОВКА ПРИНТЕРА",
        {u("\"На готовых карточках\""), u("IARU"), u("\"Напечатать тестовую страницу\""), u("20 мм")});
    row("ru language", false, 12, "ЯЗЫК", {u("\"Язык\""), u("--lang en"), u("следующего запуска")});
    row("ru command line", false, 13, "КОМАНДНАЯ СТРОКА",
        {u("--export"), u("--cards"), u("--labels"), u("--continue"), u("--help"), u("130")});
    row("en install", true, 1, "INSTALLATION",
        {u("C:\\Program Files\\Veltrano"), u("ON LINUX"), u("sudo apt install ./build/package/veltrano_*.deb"),
         u("scripts/run"), u("scripts/test"), u("veltrano --version")});
    row("en cards", true, 9, "CARDS FROM A LOG", {u("ADIF"), u("\"Not sent\""), u("QSL_SENT Y"), u("\"Make\"")});
    row("en labels", true, 10, "LABELS FROM A LOG",
        {u("Avery 5160"), u("glabels-data"), u("\"Start at label no.\""), u("\"To PDF…\"")});
    row("en pre-printed", true, 11, "PRE-PRINTED CARDS AND PRINTER CALIBRATION",
        {u("\"On pre-printed cards\""), u("IARU"), u("\"Print test page\""), u("20 mm")});
    row("en language", true, 12, "LANGUAGE", {u("\"Language\""), u("--lang en"), u("next start")});
    row("en command line", true, 13, "THE COMMAND LINE",
        {u("--export"), u("--cards"), u("--labels"), u("--continue"), u("--help"), u("130")});
}

void HelpTopicsTest::topics()
{
    QFETCH(bool, english);
    QFETCH(int, topic);
    QFETCH(QString, title);
    QFETCH(QStringList, says);
    // The language is installed before the HelpWindow is built, so the window takes its texts from
    // that language.
    installTranslations(english ? Language::English : Language::Russian);
    HelpWindow w;
    // The window is shown so that isVisible reports which topic is chosen; in a hidden window
    // every child reports invisible.
    w.show();
    auto *label = w.findChild<QLabel *>(QStringLiteral("Label%1").arg(topic));
    QVERIFY(label);
    QCOMPARE(label->text(), title);
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(w.topic(), topic);
    const auto *box = w.findChild<QPlainTextEdit *>(QStringLiteral("Text%1").arg(topic));
    QVERIFY(box->isVisible());
    QVERIFY(box->isReadOnly());
    // Every other topic's text box, up to helpTopicCount, must be hidden after the click.
    for (int other = 1; other <= helpTopicCount(); ++other)
        if (other != topic)
            QVERIFY(!w.findChild<QPlainTextEdit *>(QStringLiteral("Text%1").arg(other))->isVisible());
    const QString text = box->toPlainText();
    for (const QString &s : says)
        QVERIFY2(text.contains(s), qPrintable(QStringLiteral("topic %1 does not say %2").arg(topic).arg(s)));
    // No Russian word in the English help, but the name the language list gives Russian.
    if (english)
        QVERIFY2(!QString(text).remove(QString::fromUtf8("Русский")).contains(QRegularExpression(QStringLiteral("\\p{Cyrillic}"))),
                 qPrintable(text));
}

// Pairs each topic that tells the user where to click with the objectName of that action, for both
// languages: 9 cards_from_log, 10 labels_from_log, 11 printer_calibration, 12 opt.
void HelpTopicsTest::menuEntriesAsTheMenuNamesThem_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("action");
    for (const bool english : {false, true}) {
        const char *lang = english ? "en" : "ru";
        QTest::addRow("%s cards", lang) << english << 9 << "cards_from_log";
        QTest::addRow("%s labels", lang) << english << 10 << "labels_from_log";
        QTest::addRow("%s calibration", lang) << english << 11 << "printer_calibration";
        QTest::addRow("%s settings", lang) << english << 12 << "opt";
    }
}

// A topic that says where to click names the entry in the words of the menu the user sees.
void HelpTopicsTest::menuEntriesAsTheMenuNamesThem()
{
    QFETCH(bool, english);
    QFETCH(int, topic);
    QFETCH(QString, action);
    installTranslations(english ? Language::English : Language::Russian);
    Program prog;
    // The entry is read from a live program's action after the translations are installed, so the
    // help and the menu must agree in the chosen language.
    const QString entry = prog.find<QAction>(action)->text();
    QVERIFY(!entry.isEmpty());
    // The entry must appear in double quotes, as the English row for topic 12 expects "Language".
    QVERIFY2(helpText(topic).contains(QLatin1Char('"') + entry + QLatin1Char('"')), qPrintable(entry));
}

void HelpTopicsTest::titlesFitTheirPlaces_data()
{
    QTest::addColumn<bool>("english");
    QTest::newRow("ru") << false;
    QTest::newRow("en") << true;
}

// Each title's words fit its label, no two labels overlap, all stand on the contents' box, and
// the window fits an 800 x 600 screen.
void HelpTopicsTest::titlesFitTheirPlaces()
{
    QFETCH(bool, english);
    installTranslations(english ? Language::English : Language::Russian);
    HelpWindow w;
    w.show();
    QVERIFY(w.width() <= 800 && w.height() <= 600);
    const QWidget *shape = w.findChild<QWidget *>(QStringLiteral("Shape1"));
    // The count is pinned at 13, so adding a topic forces this layout check to be revisited.
    QCOMPARE(helpTopicCount(), 13);
    int lastBottom = -1;
    for (int i = 1; i <= helpTopicCount(); ++i) {
        const auto *label = w.findChild<QLabel *>(QStringLiteral("Label%1").arg(i));
        QVERIFY(label);
        // heightForWidth at the label's width is the height its wrapped title needs, and it must
        // not exceed the label's height.
        QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(label->text()));
        const QRect r(label->mapTo(&w, QPoint(0, 0)), label->size());
        // Labels must run downwards without sharing a pixel row: each top lies below the previous
        // bottom, and the start value of -1 lets a first label at y = 0 pass.
        QVERIFY(r.top() > lastBottom);
        lastBottom = r.bottom();
        // Both rectangles are mapped into window coordinates so that each label can be tested as
        // lying inside Shape1.
        QVERIFY(QRect(shape->mapTo(&w, QPoint(0, 0)), shape->size()).contains(r));
    }
}

QTEST_MAIN(HelpTopicsTest)
#include "test_help_topics.moc"
