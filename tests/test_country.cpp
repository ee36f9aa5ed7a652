// What a user gets before choosing anything, from the country the locale names: the paper (the
// locale variables weighed as the C library weighs them), the label sheet of that paper and the
// date form of the program's language.
#include "core/adif/contact.h"
#include "core/render/page.h"

#include <QTest>

using namespace veltrano;

class TestCountry : public QObject {
    Q_OBJECT
private slots:
    // Each row gives LC_ALL, LC_PAPER and LANG with the paper and label sheet expected. The rows
    // with an empty string play a variable left unset, as the "nothing set" row shows, so the rows
    // also pin down which variable outranks which.
    void paperFromLocale_data()
    {
        QTest::addColumn<QString>("lcAll");
        QTest::addColumn<QString>("lcPaper");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<bool>("letter");
        QTest::addColumn<QString>("sheet");
        QTest::newRow("ru_RU") << "" << "" << "ru_RU.UTF-8" << false << "Avery L7160";
        QTest::newRow("en_US") << "" << "" << "en_US.UTF-8" << true << "Avery 5160";
        QTest::newRow("en_GB") << "" << "" << "en_GB.UTF-8" << false << "Avery L7160";
        QTest::newRow("ru_RU speaker in the USA") << "" << "en_US.UTF-8" << "ru_RU.UTF-8" << true << "Avery 5160";
        QTest::newRow("en_US speaker in Germany") << "" << "de_DE.UTF-8" << "en_US.UTF-8" << false << "Avery L7160";
        // LC_ALL wins over both others: en_CA gives Letter although LC_PAPER names Germany and
        // LANG names Russia.
        QTest::newRow("LC_ALL over LC_PAPER") << "en_CA.UTF-8" << "de_DE.UTF-8" << "ru_RU.UTF-8" << true << "Avery 5160";
        QTest::newRow("Spanish in Mexico") << "" << "" << "es_MX" << true << "Avery 5160";
        QTest::newRow("with a modifier") << "" << "" << "en_PH.UTF-8@euro" << true << "Avery 5160";
        QTest::newRow("C") << "" << "" << "C.UTF-8" << false << "Avery L7160";
        // POSIX in LC_PAPER is still a choice made there, so it shadows the en_US of LANG and
        // gives A4, as C does.
        QTest::newRow("POSIX in LC_PAPER over en_US") << "" << "POSIX" << "en_US.UTF-8" << false << "Avery L7160";
        QTest::newRow("nothing set") << "" << "" << "" << false << "Avery L7160";
        // A bare language names no country, so it falls back to A4 like an unset locale.
        QTest::newRow("a language without a country") << "" << "" << "en" << false << "Avery L7160";
    }
    void paperFromLocale()
    {
        QFETCH(QString, lcAll);
        QFETCH(QString, lcPaper);
        QFETCH(QString, lang);
        QFETCH(bool, letter);
        QFETCH(QString, sheet);
        // The sheet depends only on the paper, so each row checks both steps of the chain: the
        // variables give the paper, and the paper gives the sheet.
        const Paper paper = paperForLocale(lcAll, lcPaper, lang);
        QCOMPARE(paper == Paper::Letter, letter);
        QCOMPARE(defaultLabelSheetName(paper), sheet);
    }

    void dateFormFromLanguage_data()
    {
        QTest::addColumn<QLocale::Language>("language");
        QTest::addColumn<QString>("form");
        QTest::newRow("Russian") << QLocale::Russian << "DD.MM.YY";
        QTest::newRow("English") << QLocale::English << "DD MMM YYYY";
        QTest::newRow("German") << QLocale::German << "DD MMM YYYY";
    }
    void dateFormFromLanguage()
    {
        QFETCH(QLocale::Language, language);
        QFETCH(QString, form);
        // The form is looked up by the enum's int value as an index into kDateFormNames, so the
        // names must stay in the enum's order.
        QCOMPARE(QLatin1String(kDateFormNames[int(defaultDateForm(language))]), form);
    }
};

QTEST_GUILESS_MAIN(TestCountry)
#include "test_country.moc"
