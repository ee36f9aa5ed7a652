// The language: chosen from the locale, the user's choice and --lang; the windows, Qt's own
// buttons and the command line speak it; "Настройка" remembers the user's choice.
#include "app/app_start.h"
#include "core/platform/language.h"
#include "core/render/card_composition.h"
#include "test_support.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

using namespace veltrano;
using namespace veltrano::test;

namespace {
// The process's own locale for the duration of a test; the program reads it as it starts.
struct Locale {
    explicit Locale(const char *lang)
    {
        for (const char *v : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
            saved.push_back({v, qgetenv(v), qEnvironmentVariableIsSet(v)});
            qunsetenv(v);
        }
        if (lang)
            qputenv("LANG", lang);
    }
    ~Locale()
    {
        for (const auto &s : saved)
            s.set ? qputenv(s.name, s.value) : qunsetenv(s.name);
        installTranslations(Language::Russian);
    }
    struct Saved {
        const char *name;
        QByteArray value;
        bool set;
    };
    std::vector<Saved> saved;
};

void forgetChoice() { QSettings(QSettings::IniFormat, QSettings::UserScope, "Veltrano", "Veltrano").clear(); }

QString plain(QString text) { return text.remove(u'&'); }

// The texts of a real message box's buttons, read while it waits for the user, then closed.
QStringList buttonTexts(QMessageBox::StandardButtons buttons)
{
    QStringList texts;
    QTimer::singleShot(0, [&texts] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QAbstractButton *b : box->buttons())
            texts << plain(b->text());
        box->reject();
    });
    QMessageBox box(QMessageBox::Question, QStringLiteral("Veltrano"), QStringLiteral("?"), buttons);
    box.exec();
    texts.sort();
    return texts;
}

QMenu *menu(Program &prog, const char *name) { return prog.w().menuBar()->findChild<QMenu *>(QString::fromLatin1(name)); }

QAction *action(Program &prog, const char *name) { return prog.w().findChild<QAction *>(QString::fromLatin1(name)); }
} // namespace

class LanguageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { forgetChoice(); }
    void cleanup() { forgetChoice(); }

    void languageOfLocale_data();
    void languageOfLocale();
    void strongestChoiceWins();
    void englishProgram();
    void russianProgram();
    void settingsRemembersChoice();
    void commandLine_data();
    void commandLine();
};

void LanguageTest::languageOfLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("english");
    QTest::newRow("ru_RU.UTF-8") << "ru_RU.UTF-8" << false;
    QTest::newRow("ru_UA") << "ru_UA" << false;
    QTest::newRow("ru") << "ru" << false;
    QTest::newRow("en_US.UTF-8") << "en_US.UTF-8" << true;
    QTest::newRow("de_DE@euro") << "de_DE@euro" << true;
    QTest::newRow("uk_UA.UTF-8") << "uk_UA.UTF-8" << true;
    QTest::newRow("C") << "C" << false;
    QTest::newRow("C.UTF-8") << "C.UTF-8" << false;
    QTest::newRow("POSIX") << "POSIX" << false;
    QTest::newRow("unset") << "" << false;
}

// Russian for ru, English for any other language, Russian where no language is named.
void LanguageTest::languageOfLocale()
{
    QFETCH(QString, locale);
    QFETCH(bool, english);
    QCOMPARE(languageForLocale(locale), english ? Language::English : Language::Russian);
}

// --lang, then the user's choice, then the locale (LC_ALL before LC_MESSAGES before LANG).
void LanguageTest::strongestChoiceWins()
{
    Locale l("en_US.UTF-8");
    QCOMPARE(chooseLanguage(std::nullopt), Language::English);
    qputenv("LC_MESSAGES", "ru_RU.UTF-8");
    QCOMPARE(chooseLanguage(std::nullopt), Language::Russian);
    qputenv("LC_ALL", "C");
    QCOMPARE(chooseLanguage(std::nullopt), Language::Russian);
    qputenv("LC_ALL", "fr_FR.UTF-8");
    QCOMPARE(chooseLanguage(std::nullopt), Language::English);
    QVERIFY(storeLanguage(Language::Russian));
    QCOMPARE(chooseLanguage(std::nullopt), Language::Russian);
    QCOMPARE(chooseLanguage(Language::English), Language::English);
    QCOMPARE(requestedLanguage({"veltrano", "--lang", "en"}), std::optional(Language::English));
    QCOMPARE(requestedLanguage({"veltrano", "--lang=RU", "card.qso"}), std::optional(Language::Russian));
    QCOMPARE(requestedLanguage({"veltrano", "--", "--lang", "en"}), std::nullopt);
}

// Started under an English locale: the menus, the entries, a message and Qt's buttons in English.
void LanguageTest::englishProgram()
{
    Locale l("en_US.UTF-8");
    QCOMPARE(speakUsersLanguage({QStringLiteral("veltrano")}), Language::English);
    Program prog;
    QCOMPARE(menu(prog, "file")->title(), QStringLiteral("File"));
    QCOMPARE(menu(prog, "edit")->title(), QStringLiteral("Edit"));
    QCOMPARE(menu(prog, "help")->title(), QStringLiteral("Help"));
    QCOMPARE(action(prog, "open_data")->text(), QStringLiteral("Open project"));
    QCOMPARE(action(prog, "opt")->text(), QStringLiteral("Settings"));
    QVERIFY2(prog.w().windowTitle().startsWith(QStringLiteral("QSL Card Designer")), qPrintable(prog.w().windowTitle()));
    // The colour command with no element chosen answers with its message box.
    action(prog, "color")->trigger();
    QCOMPARE(prog.prompts.messages.size(), std::size_t(1));
    QCOMPARE(prog.prompts.messages[0].title, QStringLiteral("Error"));
    QCOMPARE(prog.prompts.messages[0].text, QStringLiteral("Click the box whose color you want to change"));
    QCOMPARE(buttonTexts(QMessageBox::Yes | QMessageBox::Cancel), (QStringList{"Cancel", "Yes"}));
    // Nothing of the card changed its language: the sample's texts, the card's prefixes and the
    // log's captions are the card's own, as under a Russian system.
    action(prog, "sample")->trigger();
    const CardComposition card = composeCard(prog.p(), CardComposition::initial());
    QCOMPARE(card.element(ElementId::Callsign).text, QStringLiteral("QQ1ABC"));
    QCOMPARE(card.element(ElementId::Operator).text, QStringLiteral("Op. Arvid"));
    QCOMPARE(card.element(ElementId::Qth).text, QStringLiteral("QTH: Kelmarsk"));
    QCOMPARE(card.element(ElementId::Region).text, QStringLiteral("WESTERN STEPPE"));
    QCOMPARE(card.element(ElementId::Rig).text, QStringLiteral("Rig: Kenwood TS-1000"));
    QCOMPARE(card.element(ElementId::Extra2).text, QStringLiteral("QSL Via______"));
    QStringList captions;
    for (const CardText &h : card.headers)
        captions << h.text;
    QCOMPARE(captions, (QStringList{"To Radio", "Date", "UTC", "MHz", "2-Way", "RST"}));
    QCOMPARE(card.cells[0].text, QStringLiteral("QQ2XYZ/QRP"));
    QCOMPARE(prog.box("Text1")->text(), QStringLiteral("QQ1ABC"));
}

// Started under a Russian locale: the program's texts as they always were, Qt's in Russian too.
void LanguageTest::russianProgram()
{
    Locale l("ru_RU.UTF-8");
    QCOMPARE(speakUsersLanguage({QStringLiteral("veltrano")}), Language::Russian);
    Program prog;
    QCOMPARE(menu(prog, "file")->title(), QString::fromUtf8("Файл"));
    QCOMPARE(action(prog, "opt")->text(), QString::fromUtf8("Настройка"));
    QCOMPARE(buttonTexts(QMessageBox::Yes | QMessageBox::Cancel), (QStringList{QString::fromUtf8("Да"), QString::fromUtf8("Отмена")}));
    QCOMPARE(buttonTexts(QMessageBox::Ok | QMessageBox::No), (QStringList{QStringLiteral("OK"), QString::fromUtf8("Нет")}));
    // --lang beats the locale.
    QCOMPARE(speakUsersLanguage({QStringLiteral("veltrano"), QStringLiteral("--lang"), QStringLiteral("en")}), Language::English);
    QCOMPARE(buttonTexts(QMessageBox::Yes | QMessageBox::Cancel), (QStringList{"Cancel", "Yes"}));
}

// "Язык" in "Настройка": a choice the user makes is remembered for the next start and said so;
// OK with the choice untouched remembers nothing, so the program keeps following the system.
void LanguageTest::settingsRemembersChoice()
{
    Program prog;
    action(prog, "opt")->trigger();
    QWidget *form4 = topLevel("Form4");
    QVERIFY(form4);
    auto *combo = form4->findChild<QComboBox *>(QStringLiteral("Combo1"));
    auto *note = form4->findChild<QLabel *>(QStringLiteral("Label3"));
    QCOMPARE(combo->currentText(), QString::fromUtf8("Русский"));
    QVERIFY(!note->isVisibleTo(form4));
    form4->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    QCOMPARE(storedLanguage(), std::nullopt);

    action(prog, "opt")->trigger();
    form4 = topLevel("Form4");
    combo = form4->findChild<QComboBox *>(QStringLiteral("Combo1"));
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentText(), QStringLiteral("English"));
    QVERIFY(form4->findChild<QLabel *>(QStringLiteral("Label3"))->isVisibleTo(form4));
    form4->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    QCOMPARE(storedLanguage(), std::optional(Language::English));
    QCOMPARE(chooseLanguage(std::nullopt), Language::English);
    // This run keeps its language until the next start.
    QCOMPARE(currentLanguage(), Language::Russian);
    QCOMPARE(menu(prog, "file")->title(), QString::fromUtf8("Файл"));
}

void LanguageTest::commandLine_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("expected"); // on stdout or stderr

    const QStringList help{"--help"};
    QTest::newRow("English locale") << "en_US.UTF-8" << help << 0 << "Print this help.";
    QTest::newRow("English locale, Qt's words") << "en_GB.UTF-8" << help << 0 << "Usage:";
    QTest::newRow("Russian locale") << "ru_RU.UTF-8" << help << 0 << QString::fromUtf8("Показать эту справку.");
    QTest::newRow("Russian locale, Qt's words") << "ru_RU.UTF-8" << help << 0 << QString::fromUtf8("Использование:");
    QTest::newRow("C locale") << "C.UTF-8" << help << 0 << QString::fromUtf8("Показать эту справку.");
    QTest::newRow("--lang en beats Russian") << "ru_RU.UTF-8" << QStringList{"--lang", "en", "--help"} << 0 << "Print this help.";
    QTest::newRow("--lang ru beats English") << "en_US.UTF-8" << QStringList{"--help", "--lang=ru"} << 0
                                             << QString::fromUtf8("Показать эту справку.");
    QTest::newRow("message in Russian") << "ru_RU.UTF-8" << QStringList{"--export", "x.png"} << 2
                                        << QString::fromUtf8("--export требует --project CARD.qso.");
    QTest::newRow("message in English") << "de_DE.UTF-8" << QStringList{"--export", "x.png"} << 2
                                        << "--export needs --project CARD.qso.";
    QTest::newRow("bad --lang") << "en_US.UTF-8" << QStringList{"--lang", "fr", "--help"} << 2 << "--lang: ru or en.";
    QTest::newRow("unknown option, Qt's message in Russian") << "ru_RU.UTF-8" << QStringList{"--frobnicate"} << 2
                                                             << QString::fromUtf8("Неизвестный параметр");
}

// The command line speaks the locale's language, or the one --lang names, Qt's own words too.
void LanguageTest::commandLine()
{
    QFETCH(QString, lang);
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, expected);
    QTemporaryDir config; // no remembered choice of the user's
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(v));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    setTestLocale(env, lang);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VELTRANO_EXE), args);
    QVERIFY(p.waitForFinished(60000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    QCOMPARE(p.exitCode(), status);
    QVERIFY2(out.contains(expected), qPrintable(out));
}

QTEST_MAIN(LanguageTest)
#include "test_language.moc"
