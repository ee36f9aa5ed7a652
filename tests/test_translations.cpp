// The English translation is complete and current: every text of the sources (as lupdate finds
// it now) has a finished English translation in translations/veltrano_en.ts, with the same
// placeholders; and the card's own texts stay what the user's card says in either language.
#include "core/adif/adif_reader.h"
#include "core/model/card_project.h"
#include "core/render/card_composition.h"
#include "core/platform/language.h"
#include "ui/adif/import_window.h"
#include "test_support.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTreeView>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace veltrano;
using namespace veltrano::test;

namespace {
const QString kTs = QStringLiteral(VELTRANO_TS_DIR "/veltrano_en.ts");

struct Message {
    QString context;
    QString source;
    QString translation;
    QString type; // the translation's type attribute: unfinished, vanished, obsolete or empty
};

QList<Message> readTs(const QString &path, QString *error)
{
    QList<Message> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = f.errorString();
        return out;
    }
    QXmlStreamReader xml(&f);
    QString context;
    Message m;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"context")
            context.clear();
        else if (xml.name() == u"name")
            context = xml.readElementText();
        else if (xml.name() == u"message")
            m = Message{context, {}, {}, {}};
        else if (xml.name() == u"source")
            m.source = xml.readElementText();
        else if (xml.name() == u"translation") {
            m.type = xml.attributes().value(QStringLiteral("type")).toString();
            m.translation = xml.readElementText();
            out << m;
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return out;
}

QStringList placeholders(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("%\\d"));
    QStringList found;
    for (auto it = re.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    found.sort();
    return found;
}
} // namespace

class TranslationsTest : public QObject {
    Q_OBJECT
private slots:
    void everyTextIsTranslated();
    void translationFileIsCurrent();
    void cardTextsStayTheCards();
    void cleanup() { installTranslations(Language::Russian); }
    void fixedEnglishWords_data();
    void fixedEnglishWords();
    void englishWordsInTheWindows();
    void awardCaptionsExplained_data();
    void awardCaptionsExplained();
};

void TranslationsTest::everyTextIsTranslated()
{
    QString error;
    const QList<Message> messages = readTs(kTs, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(!messages.isEmpty());
    QStringList faults;
    for (const Message &m : messages) {
        const QString where = m.context + QStringLiteral(": ") + m.source;
        if (!m.type.isEmpty() || m.translation.trimmed().isEmpty())
            faults << QStringLiteral("not finished (%1): %2").arg(m.type, where);
        else if (placeholders(m.source) != placeholders(m.translation))
            faults << QStringLiteral("placeholders differ: ") + where;
        else if (m.source.endsWith(u'\n') != m.translation.endsWith(u'\n'))
            faults << QStringLiteral("line end differs: ") + where;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// lupdate run on today's sources finds no text the file does not hold: a new tr() without a
// refreshed translation fails here (cmake --build build --target update_translations).
void TranslationsTest::translationFileIsCurrent()
{
    QTemporaryDir dir;
    const QString fresh = dir.filePath(QStringLiteral("fresh_en.ts"));
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(VELTRANO_LUPDATE),
                  {QStringLiteral("-locations"), QStringLiteral("none"), QStringLiteral("-source-language"),
                   QStringLiteral("ru_RU"), QStringLiteral("-target-language"), QStringLiteral("en_US"),
                   QStringLiteral(VELTRANO_SOURCE_DIR), QStringLiteral("-ts"), fresh});
    QVERIFY2(lupdate.waitForFinished(120000) && lupdate.exitCode() == 0, lupdate.readAll().constData());
    QString error;
    const QList<Message> found = readTs(fresh, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QSet<QString> held;
    for (const Message &m : readTs(kTs, &error))
        held.insert(m.context + u'\x1f' + m.source);
    QStringList missing;
    for (const Message &m : found)
        if (!held.contains(m.context + u'\x1f' + m.source))
            missing << m.context + QStringLiteral(": ") + m.source;
    QVERIFY(found.size() > 100);
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not in veltrano_en.ts:\n") + missing.join(u'\n')));
}

// The card's captions ("To Radio", "QSL Via", "TNX QSL"), prefixes and the user's texts are the
// card's, not the program's: the English program composes the same card as the Russian one.
void TranslationsTest::cardTextsStayTheCards()
{
    CardProject p = CardProject::initial();
    fillSample(p);
    p.elements[0].text = QString::fromUtf8("Позывной");  // the user's text, equal to a caption
    p.elements[1].text = QString::fromUtf8("Оператор");
    const auto texts = [&p] {
        const CardComposition c = composeCard(p, CardComposition::initial());
        QStringList all;
        for (const CardText &t : c.elements)
            all << t.text;
        for (const CardText &t : c.headers)
            all << t.text;
        for (const CardText &t : c.cells)
            all << t.text;
        return all;
    };
    installTranslations(Language::Russian);
    const QStringList russian = texts();
    QVERIFY(russian.join(u' ').contains(QStringLiteral("Op. ")));
    QCOMPARE(installTranslations(Language::English), Language::English);
    // The translation is really in force, or the comparison below would prove nothing.
    QCOMPARE(QCoreApplication::translate("ElementTable", "Позывной"), QStringLiteral("Call sign"));
    const QStringList english = texts();
    installTranslations(Language::Russian);
    QCOMPARE(english, russian);
}

// English that once read wrong, as the user now sees it.
void TranslationsTest::fixedEnglishWords_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("english");
    const auto row = [](const char *name, const char *context, const char *source, const char *english) {
        QTest::newRow(name) << QString::fromLatin1(context) << QString::fromUtf8(source) << QString::fromUtf8(english);
    };
    row("label sheet", "veltrano::LabelSheetPicker", "%1 — %2×%3 мм, %4 на листе %5", "%1 — %2×%3 mm, %4 per %5 sheet");
    row("save as", "veltrano::MainWindow", "Сохранить проект", "Save As…");
    row("per call, one row", "veltrano::BatchWindow", "По позывным подряд (одно QSO на карточке)",
        "Grouped by call sign (one QSO per card)");
    row("districts award caption", "ElementTable", "A-Z DA", "Other DA");
    row("locator caption", "ElementTable", "QTH -Loc", "QTH locator");
    row("import list frequency", "ImportWindow", "Band", "MHz / Band");
    row("help on saving", "HelpTexts", "ПРОЕКТ\" задайте имя проекта и сохраните его в папке ",
        "AS…\", give the project a name and save it in the folder ");
}

void TranslationsTest::fixedEnglishWords()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, english);
    installTranslations(Language::English);
    QCOMPARE(QCoreApplication::translate(qPrintable(context), qPrintable(source)), english);
}

// The same words where the English user meets them: the menu, the editor's captions, the undo
// entry after typing, the import list's heading, a label sheet's description.
void TranslationsTest::englishWordsInTheWindows()
{
    installTranslations(Language::English);
    Program prog;
    QCOMPARE(prog.find<QAction>(QStringLiteral("save_data"))->text(), QStringLiteral("Save As…"));
    QCOMPARE(prog.find<QLabel>(QStringLiteral("caption_kda"))->text(), QStringLiteral("Other DA"));
    QCOMPARE(prog.find<QLabel>(QStringLiteral("caption_qth_loc"))->text(), QStringLiteral("QTH locator"));
    QTest::keyClicks(prog.box("Text3"), QStringLiteral("KO85"));
    QVERIFY2(prog.find<QAction>(QStringLiteral("undo"))->text().endsWith(QStringLiteral(": QTH locator")),
             qPrintable(prog.find<QAction>(QStringLiteral("undo"))->text()));
    QTest::keyClicks(prog.box("Text22"), QStringLiteral("KDA"));
    QVERIFY(prog.find<QAction>(QStringLiteral("undo"))->text().endsWith(QStringLiteral(": Other DA")));

    // A log with a frequency: the column shows it, and its heading says so.
    ImportWindow w(import_adi(QStringLiteral(VELTRANO_TEST_DATA "/logger.adi")));
    QAbstractItemModel *m = w.list()->model();
    QCOMPARE(m->headerData(5, Qt::Horizontal).toString(), QStringLiteral("MHz / Band"));
    QVERIFY(m->rowCount() > 0);
}

void TranslationsTest::awardCaptionsExplained_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("russian");
    QTest::addColumn<QString>("english");
    QTest::newRow("WAZ") << "caption_waz" << "зоны CQ" << "Worked All Zones";
    QTest::newRow("RDA") << "caption_rda" << "Russian Districts Award" << "Russian Districts Award";
    QTest::newRow("A-Z DA") << "caption_kda" << "KDA (Казахстан)" << "KDA (Kazakhstan)";
    QTest::newRow("ITU") << "caption_itu" << "зоны ITU" << "ITU zone";
    QTest::newRow("QTH -Loc") << "caption_qth_loc" << "Maidenhead" << "Maidenhead grid square";
}

// The award and zone names a ham outside Russia may not know say what they are, in either language.
void TranslationsTest::awardCaptionsExplained()
{
    QFETCH(QString, caption);
    QFETCH(QString, russian);
    QFETCH(QString, english);
    for (const Language l : {Language::Russian, Language::English}) {
        installTranslations(l);
        Program prog;
        const QString tip = prog.find<QLabel>(caption)->toolTip();
        QVERIFY2(tip.contains(l == Language::English ? english : russian), qPrintable(tip));
    }
    Program prog;
    QVERIFY(prog.find<QLabel>(QStringLiteral("caption_operator"))->toolTip().isEmpty());
}

QTEST_MAIN(TranslationsTest)
#include "test_translations.moc"
