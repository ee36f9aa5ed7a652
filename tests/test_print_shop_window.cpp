// The print shop from the windows: the export dialog's stock size, bleed and JPEG quality (kept
// per user), the "Фон" menu's "Растянуть" and "Заполнить", and the designer's safe-area guide
// and remark.
#include "core/files/project_file.h"
#include "core/render/card_painter.h"
#include "core/render/card_stock.h"
#include "ui/designer/card_label.h"
#include "ui/output/export_dialogs.h"
#include "test_support.h"

#include <QColorSpace>
#include <QProcess>
#include <QRegularExpression>

using namespace veltrano;
using namespace veltrano::test;

namespace {
constexpr int kPng = 0, kJpeg = 1, kPdf = 2;
constexpr double kPtPerMm = 72 / 25.4;

// "TrimBox:  31.18 30.70 428.03 285.82" for each box pdfinfo names: width and height in mm.
QSizeF boxMm(const QString &pdf, const char *box)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {QStringLiteral("-box"), pdf});
    p.waitForFinished(30000);
    const QRegularExpression re(QLatin1String(box) + QStringLiteral(":\\s+([-0-9.]+)\\s+([-0-9.]+)\\s+([-0-9.]+)\\s+([-0-9.]+)"));
    const QRegularExpressionMatch m = re.match(QString::fromUtf8(p.readAllStandardOutput()));
    if (!m.hasMatch())
        return {};
    return QSizeF((m.captured(3).toDouble() - m.captured(1).toDouble()) / kPtPerMm,
                  (m.captured(4).toDouble() - m.captured(2).toDouble()) / kPtPerMm);
}

// As the dialog words it, in the user's numbers.
QString iaru()
{
    return QString::fromUtf8("IARU %1 × %2 мм").arg(QLocale().toString(139.7), QLocale().toString(88.9));
}

bool near(QSizeF a, QSizeF b) { return std::abs(a.width() - b.width()) < 0.05 && std::abs(a.height() - b.height()) < 0.05; }

CardComposition sampleCard()
{
    CardProject p = CardProject::initial();
    fillSample(p);
    p.log_on = 1;
    return composeCard(p, CardComposition::initial());
}
} // namespace

class PrintShopWindowTest : public QObject {
    Q_OBJECT
private slots:
    void exportForThePrintShop_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QSizeF>("trimMm");
        QTest::addColumn<double>("bleedMm");
        QTest::newRow("PNG, 140 x 90, 3 mm preset")
            << kPng << QStringList{"300 dpi", QString::fromUtf8("140 × 90 мм")} << QSizeF(140, 90) << 3.0;
        QTest::newRow("JPEG, IARU, no bleed")
            << kJpeg << QStringList{"600 dpi", iaru(), QString::fromUtf8("Без выпуска, с рамкой"), "90"}
            << QSizeF(139.7, 88.9) << 0.0;
        QTest::newRow("PDF, 140 x 90, 3 mm preset")
            << kPdf << QStringList{QString::fromUtf8("140 × 90 мм")} << QSizeF(140, 90) << 3.0;
        QTest::newRow("PDF, another size, 5 mm")
            << kPdf << QStringList{QString::fromUtf8("Другой размер…"), "100x150", QString::fromUtf8("Для типографии: выпуск 5 мм, метки обреза")}
            << QSizeF(100, 150) << 5.0;
    }

    // What the user picks is what the file is: its size with the bleed, for a PDF its boxes.
    void exportForThePrintShop()
    {
        QFETCH(int, filter);
        QFETCH(QStringList, answers);
        QFETCH(QSizeF, trimMm);
        QFETCH(double, bleedMm);
        Program prog;
        prog.find<QAction>(QStringLiteral("sample"))->trigger();
        const QString path = prog.path(QStringLiteral("card") + (filter == kPng ? ".png" : filter == kJpeg ? ".jpg" : ".pdf"));
        prog.prompts.files = {path};
        prog.prompts.filters = {filter};
        // Past the answers given, what the dialog offers is taken (the bleed's 3 mm preset).
        for (const QString &a : answers)
            prog.prompts.items.push_back(a);
        prog.find<QAction>(QStringLiteral("export_card"))->trigger();
        prog.prompts.items.clear();
        QVERIFY(prog.prompts.messages.empty());
        const QSizeF withBleed = trimMm + QSizeF(2 * bleedMm, 2 * bleedMm);
        if (filter == kPdf) {
            QVERIFY2(near(boxMm(path, "TrimBox"), trimMm), qPrintable(QStringLiteral("%1").arg(boxMm(path, "TrimBox").width())));
            QVERIFY(near(boxMm(path, "BleedBox"), withBleed));
        } else {
            const QImage img(path);
            QVERIFY(!img.isNull());
            QVERIFY(near(QSizeF(img.width() * 1000.0 / img.dotsPerMeterX(), img.height() * 1000.0 / img.dotsPerMeterY()), withBleed));
            QCOMPARE(img.colorSpace(), QColorSpace(QColorSpace::SRgb));
        }
    }

    void commandLine_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSizeF>("pageMm");
        QTest::addColumn<QSizeF>("trimMm");
        QTest::newRow("--bleed alone: 140 x 90 for the print shop")
            << QStringList{"--bleed", "3"} << "shop.pdf" << QSizeF(162, 112) << QSizeF(140, 90);
        QTest::newRow("--size alone: the stock, no bleed")
            << QStringList{"--size", "139.7x88.9"} << "stock.pdf" << QSizeF(139.7, 88.9) << QSizeF(139.7, 88.9);
        QTest::newRow("PNG with bleed") << QStringList{"--size", "140x90", "--bleed", "2.5", "--dpi", "300"} << "shop.png"
                                        << QSizeF(145, 95) << QSizeF();
        QTest::newRow("JPEG at quality 80") << QStringList{"--size", "140x90", "--quality", "80", "--dpi", "600"} << "card.jpg"
                                            << QSizeF(140, 90) << QSizeF();
    }

    // `veltrano --export` with --size, --bleed and --quality: the file is what they say.
    void commandLine()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, file);
        QFETCH(QSizeF, pageMm);
        QFETCH(QSizeF, trimMm);
        Program prog;
        prog.find<QAction>(QStringLiteral("sample"))->trigger();
        const QString project = prog.path(QStringLiteral("card.qso")), out = prog.path(file);
        prog.prompts.files = {project};
        prog.find<QAction>(QStringLiteral("save_data"))->trigger();
        const Run r = runProgramAt(QStringLiteral(VELTRANO_EXE),
                                   QStringList{QStringLiteral("--export"), out, QStringLiteral("--project"), project} + options);
        QVERIFY2(r.status == 0, qPrintable(r.err));
        if (file.endsWith(QStringLiteral(".pdf"))) {
            QVERIFY(near(boxMm(out, "MediaBox"), pageMm));
            QVERIFY(near(boxMm(out, "TrimBox"), trimMm));
            return;
        }
        const QImage img(out);
        QVERIFY(near(QSizeF(img.width() * 1000.0 / img.dotsPerMeterX(), img.height() * 1000.0 / img.dotsPerMeterY()), pageMm));
        if (file.endsWith(QStringLiteral(".jpg"))) {
            QVERIFY(readAll(out).contains("ICC_PROFILE"));
            // The same card at the default quality, 95, takes more bytes.
            const QString best = prog.path(QStringLiteral("best.jpg"));
            QStringList again = QStringList{QStringLiteral("--export"), best, QStringLiteral("--project"), project} + options;
            again.removeAt(again.indexOf(QStringLiteral("--quality")) + 1);
            again.removeAll(QStringLiteral("--quality"));
            QCOMPARE(runProgramAt(QStringLiteral(VELTRANO_EXE), again).status, 0);
            QVERIFY(QFileInfo(best).size() > QFileInfo(out).size() * 5 / 4);
        }
    }

    // The answers are offered again, and kept for the user in the settings file.
    void choicesKeptPerUser()
    {
        QTemporaryDir dir;
        FakePrompts prompts;
        AppContext ctx{dir.path(), &prompts};
        ctx.userSettingsFile = dir.filePath(QStringLiteral("Veltrano.conf"));
        const QString path = dir.filePath(QStringLiteral("card.jpg"));
        {
            ExportDialogs first(ctx);
            prompts.files = {path};
            prompts.filters = {kJpeg};
            prompts.items = {QStringLiteral("150 dpi"), iaru(),
                             QString::fromUtf8("Для типографии: выпуск 2 мм, метки обреза"), QStringLiteral("85")};
            QCOMPARE(first.exportCardFile(nullptr, sampleCard()), path);
        }
        prompts.itemRequests.clear();
        ExportDialogs next(ctx);
        prompts.files = {path};
        prompts.filters = {kJpeg};
        QCOMPARE(next.exportCardFile(nullptr, sampleCard()), path);
        QCOMPARE(prompts.itemRequests.size(), std::size_t(4));
        const auto offered = [&](std::size_t k) { return prompts.itemRequests[k].items.value(prompts.itemRequests[k].current); };
        QCOMPARE(offered(1), iaru());
        QCOMPARE(offered(2), QString::fromUtf8("Для типографии: выпуск 2 мм, метки обреза"));
        QCOMPARE(offered(3), QStringLiteral("85"));
        const QImage img(path);
        QVERIFY(near(QSizeF(img.width() * 1000.0 / img.dotsPerMeterX(), img.height() * 1000.0 / img.dotsPerMeterY()),
                     QSizeF(143.7, 92.9)));
    }

    void otherSizeNotUnderstood()
    {
        Program prog;
        prog.find<QAction>(QStringLiteral("sample"))->trigger();
        const QString path = prog.path(QStringLiteral("card.pdf"));
        prog.prompts.files = {path};
        prog.prompts.filters = {kPdf};
        prog.prompts.items = {QString::fromUtf8("Другой размер…"), QStringLiteral("A6")};
        prog.find<QAction>(QStringLiteral("export_card"))->trigger();
        QVERIFY(!QFile::exists(path));
        QCOMPARE(prog.prompts.messages.size(), std::size_t(1));
        QVERIFY(prog.prompts.messages[0].text.contains(QStringLiteral("A6")));
    }

    // "Заполнить" is one step of the card's history, saved in the project and read back.
    void pictureFitFromTheMenu()
    {
        Program prog;
        QAction *fill = prog.find<QAction>(QStringLiteral("picture_fill"));
        QAction *stretch = prog.find<QAction>(QStringLiteral("picture_stretch"));
        QVERIFY(fill && stretch);
        QCOMPARE(fill->text(), QString::fromUtf8("Заполнить"));
        QCOMPARE(stretch->text(), QString::fromUtf8("Растянуть"));
        QVERIFY(stretch->isChecked());
        fill->trigger();
        QCOMPARE(prog.p().picture_fit, PictureFit::Fill);
        QVERIFY(fill->isChecked() && !stretch->isChecked());
        const QString project = prog.path(QStringLiteral("fill.qso"));
        prog.prompts.files = {project};
        prog.find<QAction>(QStringLiteral("save_data"))->trigger();
        QCOMPARE(readProject(readAll(project))->picture_fit, PictureFit::Fill);
        prog.w().findChild<QAction *>(QStringLiteral("undo"))->trigger();
        QCOMPARE(prog.p().picture_fit, PictureFit::Stretch);
        QVERIFY(stretch->isChecked());
        prog.prompts.files = {project};
        prog.find<QAction>(QStringLiteral("open_data"))->trigger();
        QCOMPARE(prog.p().picture_fit, PictureFit::Fill);
        QVERIFY(fill->isChecked());
    }

    // The dotted guide 3 mm inside the trim shows in the designer only; a text dragged into
    // that margin gets a remark, one in the middle none.
    void safeAreaInTheDesigner()
    {
        Program prog;
        prog.find<QAction>(QStringLiteral("sample"))->trigger();
        DesignerWindow *d = openDesigner(prog);
        const auto guided = [](const QImage &img) {
            int n = 0;
            const int y = qRound(safeArea().top());
            for (int x = 0; x < img.width(); ++x)
                n += img.pixel(x, y) == DesignerWindow::kSafeGuideColour;
            return n;
        };
        QVERIFY(guided(d->grab().toImage().convertToFormat(QImage::Format_RGB32)) > 100);
        QCOMPARE(guided(renderCard(d->composition())), 0);
        QAction *guide = d->findChild<QAction *>(QStringLiteral("safe_area_guide"));
        guide->setChecked(false);
        QCOMPARE(guided(d->grab().toImage().convertToFormat(QImage::Format_RGB32)), 0);

        CardLabel *call = d->elementLabel(ElementId::Callsign);
        prog.p().element(ElementId::Callsign).left = 12;
        prog.p().element(ElementId::Callsign).top = 120;
        reactivate(d);
        QVERIFY2(call->toolTip().contains(QString::fromUtf8("ближе 3 мм к краю обреза")), qPrintable(call->toolTip()));
        prog.p().element(ElementId::Callsign).left = 180;
        reactivate(d);
        QVERIFY(call->toolTip().isEmpty());
    }
};

QTEST_MAIN(PrintShopWindowTest)
#include "test_print_shop_window.moc"
