#pragma once
// What Qt's PDF writer leaves unsaid and a print shop reads: the colour space the numbers are in
// (sRGB, as an output intent with its ICC profile) and, for the shop's file, where the sheet is
// cut (TrimBox) and how far the print runs past it (BleedBox). The PDF is read and written again
// by libqpdf; its drawing is not touched.
#include <QByteArray>
#include <QRectF>
#include <QString>

class QIODevice;

#include <optional>

namespace veltrano {

// Boxes in millimetres from the page's top left (the page's own corner, whatever PDF counts from).
// The page is drawn from the top left of a page at least as large; its MediaBox is cut to `pageMm`.
struct PdfBoxes {
    QSizeF pageMm;
    QRectF trimMm;
    QRectF bleedMm;
};

// The PDF with an sRGB output intent and, with `boxes`, the boxes on every page; empty with
// `error` set (the library's words) when the bytes could not be read or written.
QByteArray statePdfColourAndBoxes(const QByteArray &pdf, const std::optional<PdfBoxes> &boxes, QString *error = nullptr);
// The same for the PDF file at `path`, written into `out` as the library goes: a log's PDF need
// not be held in memory. False with `error` set when it could not be read or written.
bool statePdfFileColourAndBoxes(const QString &path, QIODevice &out, const std::optional<PdfBoxes> &boxes,
                                QString *error = nullptr);

// The sRGB output intent appended to the PDF file at `path` as an update of its own (a new
// catalogue, the profile and the intent after the file's end, as PDF's incremental updates are
// written), so a log's PDF of any length is stated without being read whole. False with `error`
// set where the file is not one Qt's writer made (its catalogue not found by its cross-reference
// table) or could not be written.
bool appendSrgbIntent(const QString &path, QString *error = nullptr);

} // namespace veltrano
