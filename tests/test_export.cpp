// Export of the card and the sheet: the Файл menu's two entries and `veltrano --export`. Every
// file is drawn anew at its resolution and must show what the 96-dpi card shows.
#include "test_support.h"
#include "image_checks.h"
#include "core/files/project_file.h"
#include "core/render/card_export.h"
#include "core/render/card_painter.h"
#include "core/render/sheet.h"
#include "ui/output/card_output.h"

#include <QColorSpace>

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>

using namespace veltrano;
using namespace veltrano::test;

namespace {
// 523 x 329 and 1063 x 705 designer pixels at 300 dpi, each side rounded to the nearest pixel.
constexpr QSize kCardAt300(1634, 1028);
constexpr QSize kSheetAt300(3322, 2203);
constexpr int kPng = 0, kJpeg = 1, kPdf = 2, kBmp = 3; // the dialog's filters

Run runProgram(const QStringList &args) { return runProgramAt(QStringLiteral(VELTRANO_EXE), args); }

QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The page rasterised at 96 dpi.
QImage pdfPage(const QString &pdf, int dpi = 96)
{
    QTemporaryDir dir;
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                                   QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("p"))});
    return QImage(dir.filePath(QStringLiteral("p.png")));
}

// "Page size:      392.25 x 246.75 pts" as points.
QSizeF pdfPageSize(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished();
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(QStringLiteral("Page size:"))) {
            const QStringList w = line.mid(10).simplified().split(u' ');
            return {w.value(0).toDouble(), w.value(2).toDouble()};
        }
    return {};
}

int pdfPages(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished();
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return 0;
}

bool popplerMissing()
{
    for (const char *tool : {"pdftoppm", "pdftotext", "pdfinfo"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return true;
    return false;
}

QString messagesOf(Program &prog)
{
    QStringList texts;
    for (const AskedMessage &m : prog.prompts.messages)
        texts << m.text;
    return texts.join(u'\n');
}

DesignerWindow *sampleDesigner(Program &prog, const char *cardsPerSheet)
{
    prog.find<QAction>(QStringLiteral("sample"))->trigger();
    DesignerWindow *d = openDesigner(prog);
    d->cardsPerSheet()->setEditText(QString::fromLatin1(cardsPerSheet));
    return d;
}

// The 96-dpi images "Сохранить" writes today: the card from the designer, the sheet from the
// preview.
QImage screenCard(DesignerWindow *d) { return renderCard(d->composition()); }

void checkSameDrawing(const QImage &exported, const QImage &screen)
{
    const QImage down = scaledTo(exported, screen.size());
    const PixelDifference diff = difference(down, screen);
    qInfo("against the 96-dpi image: mean %.2f, worst within a pixel %d", diff.mean, diff.worst);
    QVERIFY2(diff.mean < 6 && diff.worst < 170, qPrintable(QString::number(diff.mean)));
    // The red call sign in the same box, within a pixel or two; on the 96-dpi card its ink lies
    // at 68..266 x 28..68 (its label stands at 65..268 x 16..73 of the card image), so the
    // drawing compared with is itself right.
    const QRect a = boundsOf(screen, isRedInk), b = boundsOf(down, isRedInk);
    if (screen.size() == kCardImageSize) {
        const QRect call = boundsOf(screen.copy(QRect(0, 0, 300, 80)), isRedInk); // the card's top left: the call alone
        QVERIFY2(qAbs(call.left() - 68) <= 1 && qAbs(call.top() - 28) <= 1 && qAbs(call.right() - 266) <= 1
                     && qAbs(call.bottom() - 68) <= 1,
                 qPrintable(QStringLiteral("%1,%2 to %3,%4").arg(call.left()).arg(call.top()).arg(call.right()).arg(call.bottom())));
    }
    QVERIFY(a.width() > 100);
    for (const auto &[x, y] : {std::pair{a.left(), b.left()}, {a.top(), b.top()}, {a.right(), b.right()},
                               {a.bottom(), b.bottom()}})
        QVERIFY2(qAbs(x - y) <= 2, qPrintable(QStringLiteral("%1 against %2").arg(x).arg(y)));
}
} // namespace

class ExportTest : public QObject {
    Q_OBJECT
private slots:
    void menuEntries();
    void bitmapAtPrintResolution_data();
    void bitmapAtPrintResolution();
    void pdfAtRealSize_data();
    void pdfAtRealSize();
    void formatFolderAndResolutionRemembered();
    void designerNeverOpened();
    void failedExportLeavesFolderAsItWas();
    void commandLineMatchesWindow();
    void windowsFacesSameOnCommandLine();
    void commandLineErrors_data();
    void commandLineErrors();
    void typedNameDecidesFormat_data();
    void typedNameDecidesFormat();
    void smallPictureSmoothInPdf();
    void cardKeepsPictureShownBefore();
};

void ExportTest::menuEntries()
{
    Program prog;
    const QList<QAction *> file = prog.find<QMenu>(QStringLiteral("file"))->actions();
    QStringList names;
    for (QAction *a : file)
        if (!a->isSeparator())
            names << a->objectName();
    QCOMPARE(names.mid(0, 9), (QStringList{QStringLiteral("new_data"), QStringLiteral("open_data"),
                                           QStringLiteral("recent_projects"), QStringLiteral("save_current"),
                                           QStringLiteral("save_data"), QStringLiteral("export_card"),
                                           QStringLiteral("export_sheet"), QStringLiteral("print_dialog"),
                                           QStringLiteral("im_adif")}));
    QCOMPARE(prog.find<QAction>(QStringLiteral("export_card"))->text(), QString::fromUtf8("Экспорт карточки…"));
    QCOMPARE(prog.find<QAction>(QStringLiteral("export_sheet"))->text(), QString::fromUtf8("Экспорт листа…"));
}

void ExportTest::bitmapAtPrintResolution_data()
{
    QTest::addColumn<bool>("sheet");
    QTest::addColumn<int>("filter");
    QTest::newRow("card, PNG") << false << kPng;
    QTest::newRow("card, JPEG") << false << kJpeg;
    QTest::newRow("sheet, PNG") << true << kPng;
    QTest::newRow("sheet, JPEG") << true << kJpeg;
}

void ExportTest::bitmapAtPrintResolution()
{
    QFETCH(bool, sheet);
    QFETCH(int, filter);
    Program prog;
    DesignerWindow *d = sampleDesigner(prog, "4");
    const QString path = prog.path(QStringLiteral("card") + (filter == kPng ? ".png" : ".jpg"));
    prog.prompts.files = {path};
    prog.prompts.filters = {filter};
    prog.find<QAction>(QLatin1String(sheet ? "export_sheet" : "export_card"))->trigger();
    QVERIFY2(prog.prompts.messages.empty(), qPrintable(messagesOf(prog)));

    // The dialog: four filters in order, then the resolution, 300 dpi preselected; a card's
    // stock size after it, a JPEG's quality last.
    QCOMPARE(prog.prompts.fileRequests.size(), std::size_t(1));
    QCOMPARE(prog.prompts.fileRequests[0].request.filter,
             QString::fromUtf8("PNG-рисунок (*.png)|*.png|JPEG-рисунок (*.jpg)|*.jpg|PDF-документ (*.pdf)|*.pdf|"
                               "Точечный рисунок (*.bmp)|*.bmp"));
    QCOMPARE(prog.prompts.itemRequests.size(), std::size_t(1 + (sheet ? 0 : 1) + (filter == kJpeg ? 1 : 0)));
    if (!sheet)
        QCOMPARE(prog.prompts.itemRequests[1].title, QString::fromUtf8("Размер карточки"));
    if (filter == kJpeg)
        QCOMPARE(prog.prompts.itemRequests.back().title, QString::fromUtf8("Качество JPEG"));
    QCOMPARE(prog.prompts.itemRequests[0].title, QString::fromUtf8("Разрешение"));
    QCOMPARE(prog.prompts.itemRequests[0].items,
             (QStringList{QStringLiteral("96 dpi"), QStringLiteral("150 dpi"), QStringLiteral("300 dpi"),
                          QStringLiteral("600 dpi")}));
    QCOMPARE(prog.prompts.itemRequests[0].current, 2);

    const QByteArray bytes = readAll(path);
    QVERIFY(bytes.startsWith(filter == kPng ? QByteArray("\x89PNG") : QByteArray("\xFF\xD8")));
    const QImage image = QImage::fromData(bytes);
    QCOMPARE(image.size(), sheet ? kSheetAt300 : kCardAt300);
    QCOMPARE(qRound(image.dotsPerMeterX() * 0.0254), 300);
    QCOMPARE(qRound(image.dotsPerMeterY() * 0.0254), 300);
    const QImage screen = sheet ? composeSheet(screenCard(d), QStringLiteral("4")) : screenCard(d);
    checkSameDrawing(image, screen);
}

void ExportTest::pdfAtRealSize_data()
{
    QTest::addColumn<bool>("sheet");
    QTest::newRow("card") << false;
    QTest::newRow("sheet") << true;
}

void ExportTest::pdfAtRealSize()
{
    QFETCH(bool, sheet);
    if (popplerMissing())
        QSKIP("poppler-utils is not installed");
    Program prog;
    DesignerWindow *d = sampleDesigner(prog, "4");
    const QString path = prog.path(QStringLiteral("card.pdf"));
    prog.prompts.files = {path};
    prog.prompts.filters = {kPdf};
    if (sheet)
        prog.prompts.items = {QStringLiteral("A4")};
    prog.find<QAction>(QLatin1String(sheet ? "export_sheet" : "export_card"))->trigger();
    QVERIFY2(prog.prompts.messages.empty(), qPrintable(messagesOf(prog)));
    // A PDF has no resolution to ask; the sheet's asks for its paper, the card's for its stock.
    QCOMPARE(prog.prompts.itemRequests.size(), std::size_t(1));

    // One page of the real size: 1/96 inch per designer pixel, 72 points per inch; the sheet on
    // landscape A4, where a printer puts it (200 and 400 twips off a printable corner 10 points
    // in from the edges).
    QCOMPARE(pdfPages(path), 1);
    const QSize px = sheet ? QSize(1123, 794) : kCardImageSize;
    const QSizeF pts = pdfPageSize(path), expected = sheet ? QSizeF(841.89, 595.28) : QSizeF(px) * 0.75;
    QVERIFY2(qAbs(pts.width() - expected.width()) < 0.5 && qAbs(pts.height() - expected.height()) < 0.5,
             qPrintable(QStringLiteral("%1 x %2").arg(pts.width()).arg(pts.height())));
    QCOMPARE(pdfText(path).count(QStringLiteral("QQ1ABC")), sheet ? 4 : 1);
    // At three times the screen's resolution the sheet's corner falls on whole pixels.
    const int scale = sheet ? 3 : 1;
    const QImage page = pdfPage(path, scale * 96);
    QVERIFY(qAbs(page.width() - scale * px.width()) <= scale && qAbs(page.height() - scale * px.height()) <= scale);
    const QImage screen = sheet ? composeSheet(screenCard(d), QStringLiteral("4")) : screenCard(d);
    // pdftoppm rounds the page up to whole pixels.
    const QPoint corner = sheet ? QPoint(80, 120) : QPoint(0, 0);
    checkSameDrawing(page.copy(QRect(corner, scale * screen.size())), screen);
}

// The selected filter decides the format unless the typed suffix names another; a name without
// a suffix gets the format's; folder, format and resolution are offered again.
void ExportTest::formatFolderAndResolutionRemembered()
{
    Program prog;
    sampleDesigner(prog, "1");
    QDir(prog.dir.path()).mkdir(QStringLiteral("out"));
    const QString typedJpeg = prog.path(QStringLiteral("out/a.jpg"));
    const QString bare = prog.path(QStringLiteral("out/b"));
    prog.prompts.files = {typedJpeg, bare};
    prog.prompts.filters = {kPng, kBmp};
    prog.prompts.items = {QStringLiteral("150 dpi"), QString::fromUtf8("Как в конструкторе"), QStringLiteral("95"),
                          QStringLiteral("96 dpi")};
    prog.find<QAction>(QStringLiteral("export_card"))->trigger();
    QVERIFY(readAll(typedJpeg).startsWith("\xFF\xD8"));
    QCOMPARE(QImage(typedJpeg).width(), 817); // 523 at 150 dpi
    prog.find<QAction>(QStringLiteral("export_card"))->trigger();
    QVERIFY(readAll(bare + QStringLiteral(".bmp")).startsWith("BM"));
    QCOMPARE(QImage(bare + QStringLiteral(".bmp")).size(), kCardImageSize);

    QCOMPARE(prog.prompts.fileRequests.size(), std::size_t(2));
    const FileRequest &second = prog.prompts.fileRequests[1].request;
    QCOMPARE(QDir(second.directory), QDir(prog.path(QStringLiteral("out"))));
    QCOMPARE(second.selectedFilter, kJpeg); // what was written, not what was selected
    QCOMPARE(prog.prompts.itemRequests[3].current, 1); // 150 dpi
    QCOMPARE(prog.prompts.fileRequests[0].request.title, QString::fromUtf8("Экспорт карточки"));

    // Cancelling the resolution writes nothing.
    const QString cancelled = prog.path(QStringLiteral("out/c.png"));
    prog.prompts.files = {cancelled};
    prog.prompts.items = {std::nullopt};
    prog.find<QAction>(QStringLiteral("export_sheet"))->trigger();
    QVERIFY(!QFile::exists(cancelled));
    QVERIFY(prog.prompts.messages.empty());
}

// Export composes the card from the model: no designer needed, and one card on the sheet.
void ExportTest::designerNeverOpened()
{
    if (popplerMissing())
        QSKIP("poppler-utils is not installed");
    Program prog;
    prog.find<QAction>(QStringLiteral("sample"))->trigger();
    QTest::keyClicks(prog.box("Text1"), QStringLiteral("Z"));
    const QString card = prog.path(QStringLiteral("card.pdf")), sheet = prog.path(QStringLiteral("sheet.pdf"));
    prog.prompts.files = {card, sheet};
    prog.prompts.filters = {kPdf, kPdf};
    prog.find<QAction>(QStringLiteral("export_card"))->trigger();
    prog.find<QAction>(QStringLiteral("export_sheet"))->trigger();
    QVERIFY(!prog.w().existingDesigner());
    QCOMPARE(pdfText(card).count(QStringLiteral("QQ1ABCZ")), 1);
    QCOMPARE(pdfText(sheet).count(QStringLiteral("QQ1ABCZ")), 1);
}

void ExportTest::failedExportLeavesFolderAsItWas()
{
    Program prog;
    sampleDesigner(prog, "1");
    // A folder nobody may write: for the superuser, a "folder" that is a file.
    QDir(prog.dir.path()).mkdir(QStringLiteral("locked"));
    const QString locked = prog.path(QStringLiteral("locked"));
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    writeAll(prog.path(QStringLiteral("plain")), "x");
    const QString target = (::geteuid() == 0 ? prog.path(QStringLiteral("plain")) : locked) + QStringLiteral("/card.png");
    const QStringList before = QDir(prog.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    prog.prompts.files = {target};
    prog.find<QAction>(QStringLiteral("export_card"))->trigger();
    QCOMPARE(prog.prompts.messages.size(), std::size_t(1));
    QCOMPARE(prog.prompts.messages[0].icon, MessageIcon::Warning);
    QVERIFY(prog.prompts.messages[0].text.contains(QDir::toNativeSeparators(target)));
    QCOMPARE(QDir(prog.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    QVERIFY(QDir(locked).isEmpty());
    QCOMPARE(readAll(prog.path(QStringLiteral("plain"))), QByteArray("x"));
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The command line draws exactly what the window exports, without a display.
void ExportTest::commandLineMatchesWindow()
{
    if (popplerMissing())
        QSKIP("poppler-utils is not installed");
    Program prog;
    sampleDesigner(prog, "3");
    const QString project = prog.path(QStringLiteral("card.qso"));
    prog.prompts.files = {project};
    prog.find<QAction>(QStringLiteral("save_data"))->trigger();
    const QString window = prog.path(QStringLiteral("window.png"));
    prog.prompts.files = {window};
    prog.find<QAction>(QStringLiteral("export_card"))->trigger();

    const QString script = prog.path(QStringLiteral("script.png"));
    Run r = runProgram({QStringLiteral("--export"), script, QStringLiteral("--project"), project});
    QVERIFY2(r.status == 0, qPrintable(r.err));
    QCOMPARE(QImage(script), QImage(window));

    const QString sheet = prog.path(QStringLiteral("sheet.pdf"));
    // A4 holds the sheet of three whole (Letter, the default of some systems, does not).
    r = runProgram({QStringLiteral("--export"), sheet, QStringLiteral("--project"), project, QStringLiteral("--sheet"),
                    QStringLiteral("3"), QStringLiteral("--paper"), QStringLiteral("a4")});
    QVERIFY2(r.status == 0, qPrintable(r.err));
    QCOMPARE(pdfText(sheet).count(QStringLiteral("QQ1ABC")), 3);
    const QString small = prog.path(QStringLiteral("small.jpg"));
    r = runProgram({QStringLiteral("--export"), small, QStringLiteral("--project"), project, QStringLiteral("--dpi"),
                    QStringLiteral("150")});
    QVERIFY2(r.status == 0, qPrintable(r.err));
    QCOMPARE(QImage(small).size(), QSize(817, 514));

    r = runProgram({QStringLiteral("--help")});
    QCOMPARE(r.status, 0);
    for (const char *option : {"--export <FILE>", "--project <CARD.qso>", "--dpi <N>", "--sheet <N>", "--version"})
        QVERIFY2(r.out.contains(QLatin1String(option)), option);
}

// Faces this machine lacks are drawn by the same stand-ins without the windows: the 96-dpi
// export is the designer's card image, pixel for pixel, and a text running off is named.
void ExportTest::windowsFacesSameOnCommandLine()
{
    Program prog;
    prog.find<QAction>(QStringLiteral("sample"))->trigger();
    const auto face = [&prog](ElementId id, const char *name) { prog.p().element(id).font_name = QString::fromLatin1(name); };
    face(ElementId::Callsign, "MS Sans Serif");
    face(ElementId::Operator, "MS Sans Serif");
    face(ElementId::Qth, "Trebuchet MS");
    face(ElementId::Rig, "Trebuchet MS");
    face(ElementId::Region, "Impact");
    prog.p().element(ElementId::Region).text = QStringLiteral("EUROPEAN RUSSIA");
    face(ElementId::Extra1, "Impact");
    DesignerWindow *d = openDesigner(prog);
    const QString project = prog.path(QStringLiteral("faces.qso"));
    prog.prompts.files = {project};
    prog.find<QAction>(QStringLiteral("save_data"))->trigger();

    const QString script = prog.path(QStringLiteral("faces.png"));
    // The Russian program (a locale that names no language), whose warnings are read below.
    const QString russian = QStringLiteral("C.UTF-8");
    Run r = runProgramAt(QStringLiteral(VELTRANO_EXE),
                         {QStringLiteral("--export"), script, QStringLiteral("--project"), project, QStringLiteral("--dpi"),
                          QStringLiteral("96")},
                         russian);
    QVERIFY2(r.status == 0, qPrintable(r.err));
    QVERIFY2(!r.err.contains(QString::fromUtf8("выходит за край")), qPrintable(r.err));
    // The file states sRGB; its pixels are compared.
    QImage exported = QImage(script).convertToFormat(QImage::Format_RGB32);
    exported.setColorSpace(QColorSpace());
    const QImage screen = screenCard(d).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(exported.size(), screen.size());
    QVERIFY(exported == screen);

    // Moved past the right edge in the designer: the command line names it once, by caption.
    prog.p().element(ElementId::Qth).left = 470;
    prog.prompts.files = {project};
    prog.find<QAction>(QStringLiteral("save_data"))->trigger();
    r = runProgramAt(QStringLiteral(VELTRANO_EXE), {QStringLiteral("--export"), script, QStringLiteral("--project"), project},
                     russian);
    QVERIFY2(r.status == 0, qPrintable(r.err));
    QCOMPARE(r.err.count(QString::fromUtf8("veltrano: Текст «QTH» выходит за край карточки")), 1);
    QCOMPARE(r.err.count(QString::fromUtf8("выходит за край")), 1);
}

void ExportTest::commandLineErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("named"); // the message names this
    const QString out = QStringLiteral("OUT/card.png"), proj = QStringLiteral("DIR/card.qso");
    const QString e = QStringLiteral("--export"), p = QStringLiteral("--project");
    QTest::newRow("missing project") << QStringList{e, out, p, QStringLiteral("DIR/none.qso")} << "none.qso";
    QTest::newRow("not a project") << QStringList{e, out, p, QStringLiteral("DIR/junk.qso")} << "junk.qso";
    QTest::newRow("unknown format") << QStringList{e, QStringLiteral("OUT/card.gif"), p, proj} << "card.gif";
    QTest::newRow("unwritable folder") << QStringList{e, QStringLiteral("DIR/plain/card.png"), p, proj}
                                       << "card.png";
    QTest::newRow("no project") << QStringList{e, out} << "--project";
    QTest::newRow("resolution too high") << QStringList{e, out, p, proj, QStringLiteral("--dpi"), QStringLiteral("5000")}
                                         << "--dpi";
    QTest::newRow("resolution not a number") << QStringList{e, out, p, proj, QStringLiteral("--dpi"), QStringLiteral("x")}
                                             << "--dpi";
    QTest::newRow("five cards") << QStringList{e, out, p, proj, QStringLiteral("--sheet"), QStringLiteral("5")}
                                << "--sheet";
    QTest::newRow("project without export") << QStringList{p, proj} << "--export";
    const QString size = QStringLiteral("--size"), bleed = QStringLiteral("--bleed"), quality = QStringLiteral("--quality");
    QTest::newRow("size of one number") << QStringList{e, out, p, proj, size, QStringLiteral("140")} << "--size";
    QTest::newRow("size too small") << QStringList{e, out, p, proj, size, QStringLiteral("10x10")} << "--size";
    QTest::newRow("bleed too wide") << QStringList{e, out, p, proj, bleed, QStringLiteral("30")} << "--bleed";
    QTest::newRow("bleed negative") << QStringList{e, out, p, proj, QStringLiteral("--bleed=-1")} << "--bleed";
    QTest::newRow("bleed on a sheet") << QStringList{e, out, p, proj, QStringLiteral("--sheet"), QStringLiteral("2"), bleed, QStringLiteral("3")}
                                      << "--sheet";
    QTest::newRow("quality of a PNG") << QStringList{e, out, p, proj, quality, QStringLiteral("80")} << ".jpg";
    QTest::newRow("quality too high") << QStringList{e, QStringLiteral("OUT/card.jpg"), p, proj, quality, QStringLiteral("101")}
                                      << "--quality";
    QTest::newRow("bleed without export") << QStringList{bleed, QStringLiteral("3")} << "--export";
    // --cards takes them as --export does, and refuses the same values before its log is read.
    const QStringList cards{QStringLiteral("--cards"), QStringLiteral("DIR/log.adi"), p, proj, QStringLiteral("--out"), QStringLiteral("OUT")};
    QTest::newRow("bleed too wide with --cards") << cards + QStringList{bleed, QStringLiteral("30")} << "--bleed";
    QTest::newRow("size too large with --cards") << cards + QStringList{size, QStringLiteral("500x90")} << "--size";
    QTest::newRow("quality with --cards of PNG") << cards + QStringList{quality, QStringLiteral("80")} << "--quality";
    QTest::newRow("quality too low with --cards of JPEG")
        << cards + QStringList{QStringLiteral("--format"), QStringLiteral("jpg"), quality, QStringLiteral("0")} << "--quality";
    QTest::newRow("export and a file to open") << QStringList{e, out, p, proj, QStringLiteral("DIR/card.qso")}
                                               << "--project";
}

// Exit status 2, a message naming what is wrong, and no file left behind.
void ExportTest::commandLineErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, named);
    QTemporaryDir dir, out;
    Program prog;
    prog.find<QAction>(QStringLiteral("sample"))->trigger();
    prog.prompts.files = {dir.filePath(QStringLiteral("card.qso"))};
    prog.find<QAction>(QStringLiteral("save_data"))->trigger();
    writeAll(dir.filePath(QStringLiteral("junk.qso")), "not, a \"card\"\r\n");
    writeAll(dir.filePath(QStringLiteral("plain")), "x");
    for (QString &a : args)
        a.replace(QStringLiteral("DIR"), dir.path()).replace(QStringLiteral("OUT"), out.path());
    const Run r = runProgram(args);
    QCOMPARE(r.status, 2);
    const QString last = r.err.trimmed().section(u'\n', -1);
    QVERIFY2(last.startsWith(QStringLiteral("veltrano: ")) && last.contains(named), qPrintable(r.err));
    QVERIFY(QDir(out.path()).isEmpty());
}

void ExportTest::typedNameDecidesFormat_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("magic");
    const QByteArray png("\x89PNG"), jpeg("\xFF\xD8"), pdf("%PDF"), bmp("BM");
    QTest::newRow("unknown suffix") << "card.gif" << kPng << "card.gif.png" << png;
    QTest::newRow("date in the name") << "UA3ABC 12.03.2024" << kJpeg << "UA3ABC 12.03.2024.jpg" << jpeg;
    QTest::newRow("year as suffix") << "UA3ABC.2024" << kPdf << "UA3ABC.2024.pdf" << pdf;
    QTest::newRow("no suffix") << "UA3ABC" << kBmp << "UA3ABC.bmp" << bmp;
    QTest::newRow("known suffix over the filter") << "card.JPEG" << kPng << "card.JPEG" << jpeg;
    QTest::newRow("bmp under the PDF filter") << "card.bmp" << kPdf << "card.bmp" << bmp;
}

// A name ending in a known suffix is written in its format; any other name gets the chosen
// filter's suffix: the bytes always match the name.
void ExportTest::typedNameDecidesFormat()
{
    QFETCH(QString, typed);
    QFETCH(int, filter);
    QFETCH(QString, written);
    QFETCH(QByteArray, magic);
    Program prog;
    sampleDesigner(prog, "1");
    prog.prompts.files = {prog.path(typed)};
    prog.prompts.filters = {filter};
    prog.find<QAction>(QStringLiteral("export_card"))->trigger();
    QVERIFY2(prog.prompts.messages.empty(), qPrintable(messagesOf(prog)));
    QCOMPARE(readAll(prog.path(written)).left(magic.size()), magic);
    if (written != typed)
        QVERIFY(!QFileInfo::exists(prog.path(typed)));
}

// A 40 x 30 picture stretched over the card: the PDF shows the same smooth gradient as the PNG
// of the same size, not bands a picture pixel wide.
void ExportTest::smallPictureSmoothInPdf()
{
    if (popplerMissing())
        QSKIP("poppler-utils is not installed");
    Program prog;
    QImage small(40, 30, QImage::Format_RGB32);
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 30; ++y)
            small.setPixel(x, y, qRgb(x * 255 / 39, x * 255 / 39, x * 255 / 39));
    const QString picture = prog.path(QStringLiteral("small.png"));
    QVERIFY(small.save(picture));
    prog.prompts.files = {picture, prog.path(QStringLiteral("card.pdf")), prog.path(QStringLiteral("card.png"))};
    prog.prompts.filters = {kPdf, kPng};
    prog.prompts.items = {QString::fromUtf8("Как в конструкторе"), QStringLiteral("96 dpi")};
    prog.find<QAction>(QStringLiteral("foto"))->trigger();
    prog.find<QAction>(QStringLiteral("export_card"))->trigger();
    prog.find<QAction>(QStringLiteral("export_card"))->trigger();
    QVERIFY2(prog.prompts.messages.empty(), qPrintable(messagesOf(prog)));
    const QImage fromPdf = pdfPage(prog.path(QStringLiteral("card.pdf"))).convertToFormat(QImage::Format_RGB32);
    const QImage fromPng = QImage(prog.path(QStringLiteral("card.png"))).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!fromPdf.isNull() && !fromPng.isNull());
    // Along a row of the bare card: the largest step between neighbours.
    const auto largestStep = [](const QImage &img) {
        int largest = 0;
        for (int x = 30; x < 500; ++x)
            largest = qMax(largest, qAbs(qGray(img.pixel(x + 1, 60)) - qGray(img.pixel(x, 60))));
        return largest;
    };
    QVERIFY2(largestStep(fromPng) <= 2, qPrintable(QString::number(largestStep(fromPng))));
    QVERIFY2(largestStep(fromPdf) <= 3, qPrintable(QString::number(largestStep(fromPdf))));
    for (int x = 30; x < 500; x += 37)
        QVERIFY2(qAbs(qGray(fromPdf.pixel(x, 60)) - qGray(fromPng.pixel(x, 60))) <= 6, qPrintable(QString::number(x)));
}

// A project whose picture file is gone leaves the picture shown before in the main window's
// frame, and so on the card: in the designer, its capture and every export.
void ExportTest::cardKeepsPictureShownBefore()
{
    Program prog;
    CardProject other = CardProject::initial();
    other.winver = QStringLiteral("1");
    other.log_on = 1;
    other.pictpath = prog.path(QStringLiteral("gone.jpg"));
    const QString project = prog.path(QStringLiteral("gone.qso"));
    writeAll(project, writeProject(other));
    prog.prompts.files = {QStringLiteral(VELTRANO_TEST_DATA "/bg.jpg"), project};
    prog.find<QAction>(QStringLiteral("foto"))->trigger();
    DesignerWindow *d = openDesigner(prog);
    const QImage before = renderCard(d->composition());
    prog.w().closeDesigner();
    prog.find<QAction>(QStringLiteral("open_data"))->trigger();
    prog.w().repaint();
    QVERIFY(prog.prompts.messages.empty());
    QCOMPARE(prog.find<QLabel>(QStringLiteral("Image1"))->pixmap().size(), QSize(40, 30));

    d = openDesigner(prog);
    QCOMPARE(designerLabel(d, "Image1")->pixmap().size(), QSize(40, 30));
    QCOMPARE(renderCard(d->composition()), before);
    d->output().GetShot();
    QCOMPARE(d->output().cardPicture(), before);
    prog.prompts.files = {prog.path(QStringLiteral("card.png"))};
    prog.prompts.filters = {kPng};
    prog.prompts.items = {QStringLiteral("96 dpi")};
    prog.find<QAction>(QStringLiteral("export_card"))->trigger();
    QImage exported = QImage(prog.path(QStringLiteral("card.png"))).convertToFormat(QImage::Format_RGB32);
    exported.setColorSpace(QColorSpace()); // the file states sRGB; its pixels are compared
    QCOMPARE(exported, before);
}

QTEST_MAIN(ExportTest)
#include "test_export.moc"
