#pragma once
// Label sheets: the sizes of a sheet of labels, read from the glabels template database or typed
// in as a custom sheet in millimetres, and where each label lies on the page. Lengths are in
// points (1/72 inch), as the database keeps them.
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class QIODevice;

namespace veltrano {

// One grid of labels on the sheet; a sheet may have more than one (glabels' Layout elements).
struct LabelGrid {
    int nx = 1;
    int ny = 1;
    double x0 = 0, y0 = 0; // the first label's top-left corner
    double dx = 0, dy = 0; // from one label to the next
};

struct LabelSheet {
    QString brand;
    QString part;
    QString description;
    QString paperId; // "A4", "US-Letter", "Other", or "custom"
    QSizeF paper;    // points
    QSizeF label;    // points
    QVector<LabelGrid> grids;

    // "Avery L7160"
    QString name() const { return brand.isEmpty() ? part : brand + u' ' + part; }
    // Every label's rectangle on the page, row by row (left to right, top to bottom) in each grid.
    QVector<QRectF> labelRects() const;
    int labelCount() const;
};

// A length as glabels writes it: a number with an optional unit, pt (the default), in, mm, cm or
// pc. Nothing for anything else.
std::optional<double> glabelsLength(const QString &text);

// Paper sizes by id, as the database's paper-sizes.xml gives them (points).
using PaperSizes = QVector<std::pair<QString, QSizeF>>;
PaperSizes readPaperSizes(QIODevice &xml);
// The paper of an id: from `known`, else Qt's own page size of that name (A4, Letter...).
std::optional<QSizeF> paperSize(const QString &id, const PaperSizes &known);

// The rectangular label sheets of a database, and a note for each template or file that could
// not be read (skipped, never fatal).
struct LabelDatabase {
    QVector<LabelSheet> sheets;
    QStringList notes;
    // Lower-case names of templates read but not offered (round, CD, ellipse labels), whose
    // equivalents are left out as quietly.
    QSet<QString> otherShapes;
    // The sheet named exactly (brand and part, any case), or nothing.
    const LabelSheet *find(const QString &name) const;
    // Sheets whose brand, part or description hold every word of `text` (any case).
    QVector<const LabelSheet *> search(const QString &text) const;
};

// Reads one template file's text into `db` (`file` names it in notes); equivalents are resolved
// by resolveEquivalents once every file is read.
void readLabelTemplates(QIODevice &xml, const QString &file, const PaperSizes &papers, LabelDatabase &db);
// Reads every *-templates.xml of a folder (and its paper-sizes.xml).
LabelDatabase readLabelDatabase(const QString &folder);
// Where Debian's glabels-data puts the database.
QString defaultLabelDatabaseFolder();

// A custom sheet typed in millimetres.
struct CustomSheetMm {
    double paperWidth = 210, paperHeight = 297;
    double labelWidth = 63.5, labelHeight = 38.1;
    int columns = 3, rows = 7;
    double left = 7.2, top = 15.1;
    double hPitch = 66.0, vPitch = 38.1;
};
// What is wrong with a custom sheet: the field and why, for the caller to word.
enum class SheetProblem { None, NotPositive, TooMany, PitchBelowLabel, OffPaper, NotUnderstood };
enum class SheetField { Paper, Label, Grid, Margin, Pitch, Text };
struct SheetCheck {
    SheetProblem problem = SheetProblem::None;
    SheetField field = SheetField::Text;
    QString detail; // the text not understood, where there is one
};
SheetCheck checkCustomSheet(const CustomSheetMm &mm);
LabelSheet customSheet(const CustomSheetMm &mm); // a checked one
// "paper=210x297,label=63.5x38.1,grid=3x7,margin=7.2x15.1[,pitch=66x38.1]" (millimetres; the
// pitch is the label's size where left out).
std::optional<CustomSheetMm> parseCustomSheet(const QString &text, SheetCheck *check);
QString customSheetText(const CustomSheetMm &mm);

constexpr double kPointsPerMm = 72.0 / 25.4;

} // namespace veltrano
