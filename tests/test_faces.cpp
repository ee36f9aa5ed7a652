// Which installed face draws each face a card names, the widths of the stand-ins against the
// originals', and texts that run off the card. Links veltrano_core only.
#include "core/render/card_composition.h"
#include "core/render/face_resolver.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

using namespace veltrano;

namespace {
using E = ElementId;

// The families a text is drawn with, glyph run by glyph run.
QStringList familiesDrawing(const QFont &font, const QString &text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList families;
    for (const QGlyphRun &run : layout.glyphRuns())
        if (!families.contains(run.rawFont().familyName()))
            families << run.rawFont().familyName();
    return families;
}

bool isSymbolFace(const QString &family)
{
    const QList<QFontDatabase::WritingSystem> ws = QFontDatabase::writingSystems(family);
    return ws.contains(QFontDatabase::Symbol) || !ws.contains(QFontDatabase::Latin);
}

// Lower case and space weighted by their frequency in English, the weights the published
// widths were computed with; in 1/2048 em.
double runningTextWidth(const QString &family, bool bold)
{
    static const std::pair<char, double> weights[] = {
        {'a', 0.0668}, {'b', 0.0122}, {'c', 0.0228}, {'d', 0.0348}, {'e', 0.1039}, {'f', 0.0182}, {'g', 0.0165},
        {'h', 0.0499}, {'i', 0.057}, {'j', 0.0013}, {'k', 0.0063}, {'l', 0.0329}, {'m', 0.0197}, {'n', 0.0552},
        {'o', 0.0614}, {'p', 0.0158}, {'q', 0.0008}, {'r', 0.049}, {'s', 0.0518}, {'t', 0.0741}, {'u', 0.0226},
        {'v', 0.008}, {'w', 0.0193}, {'x', 0.0012}, {'y', 0.0162}, {'z', 0.0006}, {' ', 0.1818}};
    QFont font(family);
    font.setPixelSize(2048);
    font.setBold(bold);
    const QRawFont raw = QRawFont::fromFont(font);
    double width = 0;
    for (const auto &[c, w] : weights)
        width += raw.advancesForGlyphIndexes(raw.glyphIndexesForString(QString(QChar(c)))).value(0).x() * w;
    return width;
}

// The faces a card may name and what draws each here, written out as the design chose them: a
// metric twin where Debian has one, else the closest width of running text; Impact's narrow
// black cut is the narrow sans in bold. `published`: the original's width of running text,
// regular, in 1/2048 em (0: none published).
struct Face {
    const char *named;
    const char *standIn;
    bool heavy;
    int published;
};
constexpr Face kFaces[] = {
    {"Arial", "Liberation Sans", false, 904},
    {"Helvetica", "Liberation Sans", false, 904},
    {"Arial Narrow", "Liberation Sans Narrow", false, 0},
    {"MS Sans Serif", "Liberation Sans", false, 0},
    {"Microsoft Sans Serif", "Liberation Sans", false, 0},
    {"Segoe UI", "Liberation Sans", false, 906},
    {"Trebuchet MS", "Liberation Sans", false, 929},
    {"Verdana", "DejaVu Sans", false, 1041},
    {"Tahoma", "DejaVu Sans Condensed", false, 912},
    {"Lucida Grande", "DejaVu Sans", false, 1002},
    {"Lucida Sans Unicode", "DejaVu Sans", false, 0},
    {"Impact", "Liberation Sans Narrow", true, 0},
    {"Comic Sans MS", "Comic Neue", false, 0},
    {"Calibri", "Carlito", false, 0},
    {"Times New Roman", "Liberation Serif", false, 819},
    {"Times", "Liberation Serif", false, 819},
    {"Georgia", "DejaVu Serif Condensed", false, 899},
    {"Cambria", "Caladea", false, 0},
    {"Courier New", "Liberation Mono", false, 1229},
    {"Courier", "Liberation Mono", false, 1229},
    {"Lucida Console", "DejaVu Sans Mono", false, 0},
};

const QStringList kMachine = {QStringLiteral("Liberation Sans"), QStringLiteral("Liberation Serif"),
                              QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans"),
                              QStringLiteral("Nimbus Sans [urw]"), QStringLiteral("Sans Serif"),
                              QStringLiteral("D050000L"), QStringLiteral("Z003")};
} // namespace

class FacesTest : public QObject {
    Q_OBJECT
private slots:
    void tableFacesDrawWithTheirStandIn_data();
    void tableFacesDrawWithTheirStandIn();
    void missingFacesFallToPlainFaces_data();
    void missingFacesFallToPlainFaces();
    void standInWidthsAgainstPublished_data();
    void standInWidthsAgainstPublished();
    void textsOffTheCardAreNamed();
};

void FacesTest::tableFacesDrawWithTheirStandIn_data()
{
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("standIn");
    QTest::addColumn<bool>("heavy");
    for (const Face &f : kFaces)
        QTest::newRow(f.named) << QString::fromLatin1(f.named) << QString::fromLatin1(f.standIn) << f.heavy;
}

// Every face of the table resolves to its installed, non-symbol stand-in, and a text drawn in
// it uses that face's glyphs alone; Cyrillic it lacks comes from the plain face of its kind.
void FacesTest::tableFacesDrawWithTheirStandIn()
{
    QFETCH(QString, named);
    QFETCH(QString, standIn);
    QFETCH(bool, heavy);
    QVERIFY2(QFontDatabase::families().contains(standIn), qPrintable(standIn + QStringLiteral(" is not installed")));
    const ResolvedFace face = resolveFace(named);
    QCOMPARE(face.family, standIn);
    QVERIFY(face.replaced());
    QVERIFY(!isSymbolFace(face.family));
    QVERIFY(!isSymbolFace(face.fallback));

    QFont font;
    setCardFace(font, named, false, true);
    font.setPointSize(14);
    QCOMPARE(font.bold(), heavy);
    QCOMPARE(familiesDrawing(font, QStringLiteral("EUROPEAN RUSSIA western steppe 0123456789 QTH: 73!")),
             QStringList{standIn});
    const bool cyrillic = QFontDatabase::writingSystems(standIn).contains(QFontDatabase::Cyrillic);
    QCOMPARE(familiesDrawing(font, QStringLiteral("Москва")), QStringList{cyrillic ? standIn : face.fallback});
}

void FacesTest::missingFacesFallToPlainFaces_data()
{
    QTest::addColumn<QString>("named");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("heavy");
    const QStringList bare = {QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif"),
                              QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Standard Symbols PS")};
    QTest::newRow("installed face as it is") << "liberation serif" << kMachine << "Liberation Serif" << false;
    QTest::newRow("foundry named") << "Nimbus Sans" << kMachine << "Nimbus Sans" << false;
    QTest::newRow("table face in other case") << "ARIAL" << kMachine << "Liberation Sans" << false;
    QTest::newRow("stand-in missing: plain, still heavy") << "Impact" << kMachine << "Liberation Sans" << true;
    QTest::newRow("symbol face") << "Wingdings" << kMachine << "Liberation Sans" << false;
    QTest::newRow("symbol alias") << "Symbol" << kMachine << "Liberation Sans" << false;
    QTest::newRow("script face") << "Brush Script MT" << kMachine << "Liberation Sans" << false;
    QTest::newRow("serif by name") << "Garamond" << kMachine << "Liberation Serif" << false;
    QTest::newRow("old style serif") << "Book Antiqua" << kMachine << "Liberation Serif" << false;
    QTest::newRow("mono by name") << "Consolas" << kMachine << "Liberation Mono" << false;
    QTest::newRow("sans serif is not serif") << "MS Reference Sans Serif" << kMachine << "Liberation Sans" << false;
    QTest::newRow("generic name is no face") << "Sans Serif" << kMachine << "Liberation Sans" << false;
    QTest::newRow("empty name") << "" << kMachine << "Liberation Sans" << false;
    QTest::newRow("no Liberation: DejaVu") << "Times New Roman" << bare << "DejaVu Serif" << false;
    QTest::newRow("no Liberation, mono") << "Courier New" << bare << "DejaVu Sans Mono" << false;
}

void FacesTest::missingFacesFallToPlainFaces()
{
    QFETCH(QString, named);
    QFETCH(QStringList, installed);
    QFETCH(QString, family);
    QFETCH(bool, heavy);
    const ResolvedFace face = resolveFace(named, installed);
    QCOMPARE(face.family, family);
    QCOMPARE(face.heavy, heavy);
    QCOMPARE(face.replaced(), named.compare(family, Qt::CaseInsensitive) != 0);
}

void FacesTest::standInWidthsAgainstPublished_data()
{
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("standIn");
    QTest::addColumn<int>("published");
    for (const Face &f : kFaces)
        if (f.published > 0)
            QTest::newRow(f.named) << QString::fromLatin1(f.named) << QString::fromLatin1(f.standIn) << f.published;
}

// The width of running text in each stand-in against the original's published width: within
// 5 % (metric twins within 0.5 %). The figures are printed for the record.
void FacesTest::standInWidthsAgainstPublished()
{
    QFETCH(QString, named);
    QFETCH(QString, standIn);
    QFETCH(int, published);
    const double width = runningTextWidth(resolveFace(named).family, false);
    const double off = (width - published) / published * 100;
    qInfo("%-16s %5d  %-24s %6.0f  %+5.1f %%", qPrintable(named), published, qPrintable(standIn), width, off);
    QVERIFY2(qAbs(off) <= 5, qPrintable(QString::number(off)));
}

void FacesTest::textsOffTheCardAreNamed()
{
    CardProject p = CardProject::initial();
    fillSample(p);
    // The built-in sample fits its card.
    const CardComposition sample = composeCard(p, CardComposition::initial());
    QCOMPARE(offCardWarnings(sample), QStringList());
    // It moves only what stands where the initial layout put it.
    CardProject moved = CardProject::initial();
    moved.element(E::Region).left = 300;
    fillSample(moved);
    QCOMPARE(moved.element(E::Region).left, 300.0F);
    QCOMPARE(moved.element(E::QthLoc).left, p.element(E::QthLoc).left);
    QVERIFY(p.element(E::QthLoc).left < float(elementSpec(E::QthLoc).initialLeft));

    p.element(E::Qth).text = QStringLiteral("Kelmarsk, a long name of a town far away");
    p.element(E::Qth).left = 300;
    p.element(E::Extra4).top = 320; // its lower part below the edge
    p.element(E::Rig).left = -30;
    p.element(E::Callsign).left = 600; // wholly off
    p.element(E::Ant).text.clear();
    p.element(E::Ant).left = 600; // empty: not drawn, nothing to say
    const CardComposition card = composeCard(p, CardComposition::initial());
    QCOMPARE(offCardWarnings(card),
             (QStringList{QStringLiteral("Текст «Позывной» выходит за край карточки"),
                          QStringLiteral("Текст «QTH» выходит за край карточки"),
                          QStringLiteral("Текст «RIG» выходит за край карточки"),
                          QStringLiteral("Текст «Дополнительно 4» выходит за край карточки")}));
    // Just inside the edge is on the card.
    const CardText &qth = sample.element(E::Qth);
    p = CardProject::initial();
    fillSample(p);
    p.element(E::Qth).left = float(kCardArea.right() + 1 - qth.ink.right() - 1);
    QCOMPARE(elementsOffCard(composeCard(p, CardComposition::initial())), std::vector<ElementId>{});
    p.element(E::Qth).left += 1;
    QCOMPARE(elementsOffCard(composeCard(p, CardComposition::initial())), std::vector<ElementId>{E::Qth});
}

QTEST_MAIN(FacesTest)
#include "test_faces.moc"
