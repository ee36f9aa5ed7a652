// Export of one card at 300 dpi, the way "Экспорт карточки…" makes it (drawn through the card
// painter, encoded, written through the atomic writer), against QImageWriter alone writing the
// same image to a file; and the print shop's PDF (stock size, bleed, crop marks, boxes and colour
// stated by a second pass through libqpdf) against the card's own PDF. scripts/bench prints the
// ratios.
//   export_bench DIR    prints <case>_seconds= and <case>_writer_seconds= for every case, then
//                       shop_pdf_seconds= and card_pdf_seconds=
#include "core/files/save_file.h"
#include "core/model/card_project.h"
#include "core/render/card_export.h"
#include "core/render/card_painter.h"
#include "core/render/image_memory.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>

#include <cstdio>
#include <functional>

using namespace veltrano;

namespace {
double bestSeconds(int rounds, const std::function<bool()> &work, bool *ok,
                   const std::function<void()> &prepare = {})
{
    double best = 1e9;
    for (int i = 0; i < rounds; ++i) {
        if (prepare)
            prepare();
        QElapsedTimer t;
        t.start();
        *ok = work() && *ok;
        best = qMin(best, t.nsecsElapsed() / 1e9);
    }
    return best;
}

// A photograph stands in: smooth colour with grain, which is what encoders find hard.
QImage photo()
{
    QImage img(1600, 1000, QImage::Format_RGB32);
    QRandomGenerator rng(7);
    for (int y = 0; y < img.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int n = int(rng.bounded(24));
            line[x] = qRgb(qBound(0, 90 + x / 12 + n, 255), qBound(0, 140 + y / 10 - n, 255), qBound(0, 200 - x / 16 + n, 255));
        }
    }
    return img;
}
} // namespace

int main(int argc, char **argv)
{
    keepImageMemoryInHeap(); // as the program does at start
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    CardProject p = CardProject::initial();
    fillSample(p);
    const CardComposition plain = composeCard(p, CardComposition::initial());
    p.background = photo();
    const CardComposition withPhoto = composeCard(p, CardComposition::initial());

    bool ok = true;
    struct Case {
        const char *name;
        const CardComposition *card;
        ExportFormat format;
    };
    for (const Case &c : {Case{"png", &plain, ExportFormat::Png}, Case{"jpeg", &plain, ExportFormat::Jpeg},
                          Case{"photo_png", &withPhoto, ExportFormat::Png},
                          Case{"photo_jpeg", &withPhoto, ExportFormat::Jpeg}}) {
        // Each round a card of its own: the painter keeps the last scaled picture, which would
        // make every round after the first a batch's next card rather than one export.
        CardComposition card = *c.card;
        const auto fresh = [&] {
            if (!card.background.isNull())
                card.background = c.card->background.copy();
        };
        const QString ours = dir.filePath(QStringLiteral("ours.") + exportSuffix(c.format));
        const QString alone = dir.filePath(QStringLiteral("writer.") + exportSuffix(c.format));
        const double exportSeconds = bestSeconds(5, [&] {
            const ExportedFile f = exportCard(card, c.format, 300);
            return f.ok() && saveFileAtomically(ours, f.bytes).isEmpty();
        }, &ok, fresh);
        const QImage image = renderCard(*c.card, 300);
        const double writerSeconds = bestSeconds(5, [&] {
            QImageWriter w(alone, c.format == ExportFormat::Png ? "png" : "jpeg");
            if (c.format == ExportFormat::Jpeg)
                w.setQuality(kJpegQuality);
            return w.write(image);
        }, &ok);
        std::printf("%s_seconds=%.6f\n%s_writer_seconds=%.6f\n", c.name, exportSeconds, c.name, writerSeconds);
    }
    CardOutputOptions shop;
    shop.stock = CardStock{kStockSizeMm, kDefaultBleedMm};
    const auto pdfSeconds = [&](const CardOutputOptions &o, const char *name) {
        return bestSeconds(5, [&] {
            const ExportedFile f = exportCard(withPhoto, ExportFormat::Pdf, kPdfResolution, o);
            return f.ok() && saveFileAtomically(dir.filePath(QLatin1String(name)), f.bytes).isEmpty();
        }, &ok);
    };
    const double shopSeconds = pdfSeconds(shop, "shop.pdf");
    const double cardSeconds = pdfSeconds({}, "card.pdf");
    std::printf("shop_pdf_seconds=%.6f\ncard_pdf_seconds=%.6f\n", shopSeconds, cardSeconds);
    return ok ? 0 : 1;
}
