// The library's newer pointer interface only.
#define POINTERHOLDER_TRANSITION 4
#include "core/render/pdf_boxes.h"

#include <QColorSpace>
#include <QFile>
#include <QIODevice>
#include <QRegularExpression>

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
    // PDF's y runs up from the bottom, so the rectangle's bottom gives the lower y. On a page 100
    // mm (283.46 pt) high with bottom 0, a box from 3 mm to 97 mm down spans y 8.50 to 274.96.
    const double y1 = bottom + pageHeightPt - mm.bottom() * kPtPerMm, y2 = bottom + pageHeightPt - mm.top() * kPtPerMm;
    return QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(x1, y1, x2, y2));
}

QPDFObjectHandle srgbIntent(QPDF &pdf)
{
    // Qt's built-in sRGB colour space supplies the ICC profile bytes, embedded as a stream of this
    // document.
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
    // Any output intents already in the catalogue are replaced, so the document names this one
    // only.
    pdf.getRoot().replaceKey("/OutputIntents", QPDFObjectHandle::newArray({srgbIntent(pdf)}));
    if (!boxes)
        return;
    for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        const QPDFObjectHandle::Rectangle drawn = page.getMediaBox().getArrayAsRectangle();
        // The top left stays where the drawing put it.
        const double height = boxes->pageMm.height() * kPtPerMm;
        // The new MediaBox keeps the drawn page's top-left and reaches down `height`: a drawn box
        // 0 0 300 400 with a 100 mm page gives a bottom of 400 − 283.46 = 116.54.
        const double left = drawn.llx, bottom = drawn.ury - height;
        QPDFObjectHandle dict = page.getObjectHandle();
        dict.replaceKey("/MediaBox", box(QRectF(QPointF(0, 0), boxes->pageMm), left, bottom, height));
        // Without a CropBox, viewers show the MediaBox, so an old crop cannot differ from the new
        // page.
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
        // Warnings stay quiet; damage the library cannot get past arrives as an exception and ends
        // in the catch below.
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
        // Each chunk goes to `out` as the writer produces it; after one short write `written`
        // stays false and later chunks are not written.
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

namespace {
bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}
} // namespace

bool appendSrgbIntent(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return fail(error, file.errorString());
    const qint64 size = file.size();
    // The trailer: where the cross-reference table starts, the catalogue, the object count.
    const qint64 tailAt = qMax<qint64>(0, size - 2048);
    if (!file.seek(tailAt))
        return fail(error, file.errorString());
    const QByteArray tail = file.read(size - tailAt);
    const qsizetype trailerAt = tail.lastIndexOf("trailer");
    const qsizetype startAt = tail.lastIndexOf("startxref");
    // The last startxref must follow the last trailer, the order in which a file with a
    // cross-reference table ends.
    if (trailerAt < 0 || startAt < trailerAt)
        return fail(error, QStringLiteral("no trailer"));
    const QString trailer = QString::fromLatin1(tail.mid(trailerAt, startAt - trailerAt));
    const auto number = [&trailer](const char *pattern) {
        const QRegularExpressionMatch m = QRegularExpression(QString::fromLatin1(pattern)).match(trailer);
        return m.hasMatch() ? m.captured(1).toLongLong() : -1;
    };
    const qint64 root = number("/Root\\s+(\\d+)\\s+0\\s+R");
    const qint64 count = number("/Size\\s+(\\d+)");
    const qint64 info = number("/Info\\s+(\\d+)\\s+0\\s+R");
    bool xrefOk = false;
    const qint64 xrefAt = tail.mid(startAt + 9).trimmed().split('\n').value(0).trimmed().toLongLong(&xrefOk);
    // /Size is one more than the highest object number, so the catalogue's number must be below
    // it, and the table's offset must lie inside the file.
    if (root <= 0 || count <= root || !xrefOk || xrefAt <= 0 || xrefAt >= size)
        return fail(error, QStringLiteral("trailer not understood"));
    // The catalogue's place: the table is one section from object 0, each entry 20 bytes.
    if (!file.seek(xrefAt))
        return fail(error, file.errorString());
    const QByteArray head = file.read(64);
    const QList<QByteArray> lines = head.split('\n');
    // The first line must be "xref" and the second a subsection starting at object 0, or the entry
    // arithmetic below does not hold.
    if (lines.size() < 3 || lines[0].trimmed() != "xref" || !lines[1].trimmed().startsWith("0 "))
        return fail(error, QStringLiteral("cross-reference table not understood"));
    // Line sizes include any carriage return, since lines split only at '\n': "xref\n0 12\n" puts
    // the entries 10 bytes after xrefAt.
    const qint64 entriesAt = xrefAt + lines[0].size() + 1 + lines[1].size() + 1;
    if (!file.seek(entriesAt + 20 * root))
        return fail(error, file.errorString());
    bool placeOk = false;
    // An entry's first 10 bytes are the object's byte offset.
    const qint64 catalogAt = file.read(10).toLongLong(&placeOk);
    if (!placeOk || catalogAt <= 0 || catalogAt >= xrefAt || !file.seek(catalogAt))
        return fail(error, QStringLiteral("catalogue not found"));
    const QByteArray object = file.read(4096);
    // The dictionary runs from the first "<<" to the last ">>" before "endobj"; a catalogue whose
    // "endobj" lies beyond the 4096 bytes read is refused.
    const qsizetype open = object.indexOf("<<"), end = object.indexOf("endobj");
    const qsizetype close = end < 0 ? -1 : object.lastIndexOf(">>", end);
    if (!object.startsWith(QByteArray::number(root) + " 0 obj") || open < 0 || close < open)
        return fail(error, QStringLiteral("catalogue not found"));
    // The dictionary is kept without its closing ">>", so keys can be added before it is closed
    // anew.
    const QByteArray catalog = object.mid(open, close - open);
    // A file that already has an intent is left as it is, so calling this twice appends nothing.
    if (catalog.contains("/OutputIntents"))
        return true;

    // The update: the profile, the intent, the catalogue naming it; their table; a new trailer.
    const QByteArray icc = QColorSpace(QColorSpace::SRgb).iccProfile();
    // New objects take the first numbers past /Size, which no existing object uses.
    const qint64 profileNo = count, intentNo = count + 1;
    QByteArray update = "\n";
    QList<qint64> places; // of the catalogue, the profile, the intent
    // Each place is the file size plus the update's length so far: the absolute offset at which
    // that object's header will land.
    places << size + update.size();
    // The catalogue keeps its number; a reader takes the newest table's entry, so this copy with
    // /OutputIntents replaces the old one.
    update += QByteArray::number(root) + " 0 obj\n" + catalog + " /OutputIntents [" + QByteArray::number(intentNo)
              + " 0 R] >>\nendobj\n";
    places << size + update.size();
    update += QByteArray::number(profileNo) + " 0 obj\n<< /N 3 /Length " + QByteArray::number(icc.size()) + " >>\nstream\n" + icc
              + "\nendstream\nendobj\n";
    places << size + update.size();
    update += QByteArray::number(intentNo)
              + " 0 obj\n<< /Type /OutputIntent /S /GTS_PDFA1 /OutputConditionIdentifier (sRGB IEC61966-2.1) "
                "/Info (sRGB IEC61966-2.1) /DestOutputProfile "
              + QByteArray::number(profileNo) + " 0 R >>\nendobj\n";
    const qint64 tableAt = size + update.size();
    // Ten digits, a space, generation 00000, a space, n, a space and a newline: exactly the 20
    // bytes each table entry takes.
    const auto entry = [](qint64 at) { return QByteArray::number(at).rightJustified(10, '0') + " 00000 n \n"; };
    // Two subsections: the catalogue alone, then the profile and the intent, whose numbers follow
    // each other.
    update += "xref\n" + QByteArray::number(root) + " 1\n" + entry(places[0]) + QByteArray::number(profileNo) + " 2\n"
              + entry(places[1]) + entry(places[2]);
    update += "trailer\n<< /Size " + QByteArray::number(intentNo + 1) + " /Root " + QByteArray::number(root) + " 0 R";
    if (info > 0)
        update += " /Info " + QByteArray::number(info) + " 0 R";
    if (const QRegularExpressionMatch id = QRegularExpression(QStringLiteral("/ID\\s*\\[[^\\]]*\\]")).match(trailer); id.hasMatch())
        update += ' ' + id.captured(0).toLatin1();
    // /Prev links to the earlier table, so objects outside this update are still found; startxref
    // now points at the new table.
    update += " /Prev " + QByteArray::number(xrefAt) + " >>\nstartxref\n" + QByteArray::number(tableAt) + "\n%%EOF\n";
    if (!file.seek(size) || file.write(update) != update.size() || !file.flush())
        return fail(error, file.errorString());
    return true;
}

} // namespace veltrano
