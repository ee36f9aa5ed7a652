#pragma once
// `veltrano --export FILE --project CARD.qso [--dpi N] [--sheet N [--paper a4|letter] [--fit]]
// [--size WxH] [--bleed MM] [--quality N]`: a card project drawn to an image or PDF file without
// any window, exactly as "Экспорт карточки…" draws it.
#include "core/render/card_export.h"
#include "core/files/save_file.h"

#include <QString>
#include <QStringList>

#include <optional>

class QCommandLineParser;

namespace veltrano {

struct ExportRequest {
    QString file;          // the format comes from its suffix
    QString project;
    int dpi = 300;         // bitmaps; a PDF page has the card's real size
    QString cardsPerSheet; // empty: the card alone, else the sheet with that many cards
    std::optional<Paper> paper; // a sheet's PDF; none: the paper of the user's country
    // A sheet's PDF whose cards the paper cannot hold whole at real size: drawn smaller until it
    // does (the scale is said); without it such a sheet is refused, naming what fits.
    bool fit = false;
    // The card's stock size and the print shop's bleed (--size, --bleed), the JPEG's quality.
    CardOutputOptions output;
};

// --size, --bleed and --quality, for the program's one parser.
void addStockOptions(QCommandLineParser &parser);
bool stockOptionsSet(const QCommandLineParser &parser);
// Reads them into `request` after parsing; the error text for a value not understood, or empty.
QString readStockOptions(const QCommandLineParser &parser, ExportRequest &request);
// The same for every card of a run whose files are of `format` (--cards).
QString readStockOptions(const QCommandLineParser &parser, std::optional<ExportFormat> format, CardOutputOptions &output);

// The resolutions the command line takes: beyond them a sheet no longer fits in memory.
constexpr int kMinExportDpi = 24;
constexpr int kMaxExportDpi = 1200;

// The core's export errors in the command line's words.
QString exportErrorLine(ExportError error, const QString &detail);

// Writes the file through the atomic writer. Returns empty on success, else one line naming the
// file at fault and why; `warnings` gets what did not stop the export (a background picture
// that could not be read).
QString runExport(const ExportRequest &request, QStringList *warnings = nullptr);

// A failed write's reason as the command line words it.
QString writeFailureLine(const WriteResult &result);
// The paper of the user's locale (LC_ALL, LC_PAPER, LANG), where the command line names none.
Paper usersPaper();

} // namespace veltrano
