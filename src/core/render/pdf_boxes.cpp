// The library's newer pointer interface only.
#define POINTERHOLDER_TRANSITION 4
#include "core/render/pdf_boxes.h"

#include <QColorSpace>
#include <QFile>
#include <QIODevice>

#include <qpdf/Buffer.hh>
#include <qpdf/Pl_Function.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>

namespace veltrano {

namespace {
constexpr double kPtPerMm = 72.0 / 25.4;

// A box in PDF's points from the page's lower left, for a page `pageHeightPt` high.
QPDFObjectHandle box(const QRectF &mm, double left, double bottom, double pageHeightPt)
{
    const double x1 = left + mm.left() * kPtPerMm, x2 = left + mm.right() * kPtPerMm;
    const double y1 = bottom + pageHeightPt - mm.bottom() * kPtPerMm, y2 = bottom + pageHeightPt - mm.top() * kPtPerMm;
    return QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(x1, y1, x2, y2));
}

QPDFObjectHandle srgbIntent(QPDF &pdf)
{
    const QByteArray icc = QColorSpace(QColorSpace::SRgb).iccProfile();
    QPDFObjectHandle profile = QPDFObjectHandle::newStream(&pdf, std::string(icc.constData(), std::size_t(icc.size())));
    profile.getDict().replaceKey("/N", QPDFObjectHandle::newInteger(3));
    QPDFObjectHandle intent = QPDFObjectHandle::newDictionary();
    intent.replaceKey("/Type", QPDFObjectHandle::newName("/OutputIntent"));
    intent.replaceKey("/S", QPDFObjectHandle::newName("/GTS_PDFA1"));
    intent.replaceKey("/OutputConditionIdentifier", QPDFObjectHandle::newString("sRGB IEC61966-2.1"));
    intent.replaceKey("/Info", QPDFObjectHandle::newString("sRGB IEC61966-2.1"));
    intent.replaceKey("/DestOutputProfile", profile);
    return intent;
}
} // namespace

namespace {
// The output intent and the boxes set in `pdf`, which is then written by `write`.
void state(QPDF &pdf, const std::optional<PdfBoxes> &boxes)
{
    pdf.getRoot().replaceKey("/OutputIntents", QPDFObjectHandle::newArray({srgbIntent(pdf)}));
    if (!boxes)
        return;
    for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        const QPDFObjectHandle::Rectangle drawn = page.getMediaBox().getArrayAsRectangle();
        // The top left stays where the drawing put it.
        const double height = boxes->pageMm.height() * kPtPerMm;
        const double left = drawn.llx, bottom = drawn.ury - height;
        QPDFObjectHandle dict = page.getObjectHandle();
        dict.replaceKey("/MediaBox", box(QRectF(QPointF(0, 0), boxes->pageMm), left, bottom, height));
        dict.removeKey("/CropBox");
        dict.replaceKey("/TrimBox", box(boxes->trimMm, left, bottom, height));
        dict.replaceKey("/BleedBox", box(boxes->bleedMm, left, bottom, height));
    }
}

void writeSame(QPDFWriter &writer)
{
    // The same card gives the same bytes.
    writer.setDeterministicID(true);
    writer.write();
}
} // namespace

QByteArray statePdfColourAndBoxes(const QByteArray &bytes, const std::optional<PdfBoxes> &boxes, QString *error)
{
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile("card.pdf", bytes.constData(), std::size_t(bytes.size()));
        state(pdf, boxes);
        QPDFWriter writer(pdf);
        writer.setOutputMemory();
        writeSame(writer);
        const std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char *>(out->getBuffer()), qsizetype(out->getSize()));
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromLocal8Bit(e.what());
        return {};
    }
}

bool statePdfFileColourAndBoxes(const QString &path, QIODevice &out, const std::optional<PdfBoxes> &boxes, QString *error)
{
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processFile(QFile::encodeName(path).constData());
        state(pdf, boxes);
        bool written = true;
        Pl_Function sink("pdf file", nullptr, [&](unsigned char const *data, size_t size) {
            written = written && out.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size);
        });
        QPDFWriter writer(pdf);
        writer.setOutputPipeline(&sink);
        writeSame(writer);
        if (!written && error)
            *error = out.errorString();
        return written;
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromLocal8Bit(e.what());
        return false;
    }
}

} // namespace veltrano
