/*
 * Reads label sheet templates and paper sizes from the XML files of a template database, and
 * builds sheets from the user's own measurements in millimetres. A sheet is a paper size and one
 * label size placed by one or more grids, all in points. readLabelDatabase reads the paper sizes
 * first, then each template file in name order through readLabelTemplates, which reads each
 * Template element with readTemplate. Problems become translated notes rather than failures.
 * Custom sheets go from text to measurements through parseCustomSheet, are checked by
 * checkCustomSheet, become sheets through customSheet and go back to text through customSheetText.
 */
#include "core/render/label_sheet.h"

#include "core/files/input_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QPageSize>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <cmath>

namespace veltrano {

namespace {
// The notes are shown to the user, in the user's language.
QString say(const char *text) { return QCoreApplication::translate("LabelDatabase", text); }
} // namespace

// Rectangles go grid by grid, each row by row from left to right, so a slot index from placeLabels
// points into this order; labelCount gives the same count.
QVector<QRectF> LabelSheet::labelRects() const
{
    QVector<QRectF> rects;
    for (const LabelGrid &g : grids)
        for (int y = 0; y < g.ny; ++y)
            for (int x = 0; x < g.nx; ++x)
                rects.append(QRectF(QPointF(g.x0 + x * g.dx, g.y0 + y * g.dy), label));
    return rects;
}

int LabelSheet::labelCount() const
{
    int n = 0;
    for (const LabelGrid &g : grids)
        n += g.nx * g.ny;
    return n;
}

// A length in points from a number with an optional sign, fraction and exponent and an optional
// lower-case unit. No unit or pt is points, in is 72, pc is 12, and mm and cm go through
// kPointsPerMm, so "2.5in" is 180. Any other unit, a value that is not finite or any other text
// gives nothing.
std::optional<double> glabelsLength(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^\\s*([-+]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][-+]?[0-9]+)?)\\s*([a-z]*)\\s*$"));
    const auto m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = m.captured(1).toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    const QString unit = m.captured(2);
    if (unit.isEmpty() || unit == u"pt")
        return v;
    if (unit == u"in")
        return v * 72.0;
    if (unit == u"mm")
        return v * kPointsPerMm;
    if (unit == u"cm")
        return v * 10 * kPointsPerMm;
    if (unit == u"pc")
        return v * 12.0;
    return std::nullopt;
}

// Only Paper-size elements whose width and height read as positive lengths are kept, in file
// order; the others are dropped without a note. An id given twice stays twice, and paperSize uses
// the first.
PaperSizes readPaperSizes(QIODevice &xml)
{
    PaperSizes sizes;
    QXmlStreamReader r(&xml);
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement() || r.name() != u"Paper-size")
            continue;
        const auto a = r.attributes();
        const auto w = glabelsLength(a.value(QLatin1String("width")).toString());
        const auto h = glabelsLength(a.value(QLatin1String("height")).toString());
        if (w && h && *w > 0 && *h > 0)
            sizes.append(std::pair{a.value(QLatin1String("id")).toString(), QSizeF(*w, *h)});
    }
    return sizes;
}

// The database's ids are matched first, ignoring case. Then the id, with every "US-" removed, is
// matched against Qt's page size keys, so "US-Letter" is looked up as "Letter". An unknown id
// gives nothing.
std::optional<QSizeF> paperSize(const QString &id, const PaperSizes &known)
{
    for (const auto &[k, size] : known)
        if (k.compare(id, Qt::CaseInsensitive) == 0)
            return size;
    QString key = id;
    key.remove(QStringLiteral("US-"));
    for (int i = 0; i < int(QPageSize::LastPageSize); ++i) {
        const QPageSize page{QPageSize::PageSizeId(i)};
        if (page.key().compare(key, Qt::CaseInsensitive) == 0)
            return page.size(QPageSize::Point);
    }
    return std::nullopt;
}

namespace {
// A template as read: its sheet, the part it is an equivalent of (if any), whether it has a
// rectangular label, and its first problem, which makes readLabelTemplates skip it.
struct Template {
    LabelSheet sheet;
    QString equiv;
    bool rectangular = false;
    QString problem;
};

// Reads the Template element the reader stands on, up to its end.
Template readTemplate(QXmlStreamReader &r, const PaperSizes &papers)
{
    Template t;
    const auto a = r.attributes();
    t.sheet.brand = a.value(QLatin1String("brand")).toString();
    t.sheet.part = a.value(QLatin1String("part")).toString();
    t.sheet.description = a.value(QLatin1String("_description")).toString();
    if (t.sheet.description.isEmpty())
        t.sheet.description = a.value(QLatin1String("description")).toString();
    t.sheet.paperId = a.value(QLatin1String("size")).toString();
    t.equiv = a.value(QLatin1String("equiv")).toString();
    // Only the first problem is kept, so the note names the earliest fault.
    const auto bad = [&t](const QString &what) {
        if (t.problem.isEmpty())
            t.problem = what;
    };
    // An equivalent takes its shape from another template, so its body is not read.
    if (!t.equiv.isEmpty()) {
        r.skipCurrentElement();
        return t;
    }
    if (t.sheet.paperId.compare(u"Other", Qt::CaseInsensitive) == 0) {
        const auto w = glabelsLength(a.value(QLatin1String("width")).toString());
        const auto h = glabelsLength(a.value(QLatin1String("height")).toString());
        if (w && h && *w > 0 && *h > 0)
            t.sheet.paper = QSizeF(*w, *h);
        else
            bad(say(QT_TRANSLATE_NOOP("LabelDatabase", "размер бумаги не читается")));
    } else if (const auto size = paperSize(t.sheet.paperId, papers)) {
        t.sheet.paper = *size;
    } else {
        bad(say(QT_TRANSLATE_NOOP("LabelDatabase", "неизвестная бумага \"%1\"")).arg(t.sheet.paperId));
    }
    // Layouts count only inside the first Label-rectangle: inRectangle is cleared at its end, and
    // other label shapes are skipped whole, so their layouts are never seen.
    bool inRectangle = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isEndElement() && r.name() == u"Template")
            break;
        if (r.isEndElement() && r.name() == u"Label-rectangle")
            inRectangle = false;
        if (!r.isStartElement())
            continue;
        const auto e = r.attributes();
        if (r.name() == u"Label-rectangle") {
            if (t.rectangular) { // a second label shape: only the first is used
                r.skipCurrentElement();
                continue;
            }
            t.rectangular = inRectangle = true;
            const auto w = glabelsLength(e.value(QLatin1String("width")).toString());
            const auto h = glabelsLength(e.value(QLatin1String("height")).toString());
            if (w && h && *w > 0 && *h > 0)
                t.sheet.label = QSizeF(*w, *h);
            else
                bad(say(QT_TRANSLATE_NOOP("LabelDatabase", "ширина или высота наклейки не длина")));
        } else if (r.name().startsWith(u"Label-")) {
            r.skipCurrentElement();
        } else if (r.name() == u"Layout" && inRectangle) {
            LabelGrid g;
            bool okX = false, okY = false;
            g.nx = e.value(QLatin1String("nx")).toInt(&okX);
            g.ny = e.value(QLatin1String("ny")).toInt(&okY);
            const auto x0 = glabelsLength(e.value(QLatin1String("x0")).toString());
            const auto y0 = glabelsLength(e.value(QLatin1String("y0")).toString());
            // A single row or column may leave its pitch out.
            const auto dx = e.hasAttribute(QLatin1String("dx")) ? glabelsLength(e.value(QLatin1String("dx")).toString()) : std::optional(0.0);
            const auto dy = e.hasAttribute(QLatin1String("dy")) ? glabelsLength(e.value(QLatin1String("dy")).toString()) : std::optional(0.0);
            // A layout is taken only with whole counts from 1 to 1000, a readable origin and
            // pitches that are not negative. A bad one records a problem, and the template is
            // later skipped.
            if (!okX || !okY || g.nx < 1 || g.ny < 1 || g.nx > 1000 || g.ny > 1000 || !x0 || !y0 || !dx || !dy
                || *dx < 0 || *dy < 0) {
                bad(say(QT_TRANSLATE_NOOP("LabelDatabase", "числа раскладки не читаются")));
                continue;
            }
            g.x0 = *x0;
            g.y0 = *y0;
            g.dx = *dx;
            g.dy = *dy;
            t.sheet.grids.append(g);
        }
    }
    // A rectangle with no usable layout has no labels, which is a problem. A template with no
    // rectangle is not a problem; it goes to the other shapes.
    if (t.rectangular && t.sheet.grids.isEmpty())
        bad(say(QT_TRANSLATE_NOOP("LabelDatabase", "нет раскладки наклеек")));
    return t;
}
} // namespace

// Adds a file's rectangular templates to db in order, with notes for the ones skipped. byName
// starts from the sheets already in db, so an equivalent may name a template of an earlier file
// but not of a later one.
void readLabelTemplates(QIODevice &xml, const QString &file, const PaperSizes &papers, LabelDatabase &db)
{
    QXmlStreamReader r(&xml);
    QVector<Template> equivs;
    QHash<QString, qsizetype> byName;
    for (qsizetype i = 0; i < db.sheets.size(); ++i)
        byName.insert(db.sheets[i].name().toLower(), i);
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement() || r.name() != u"Template")
            continue;
        // The line of the Template's start is taken before reading moves past it, for the notes.
        const qint64 line = r.lineNumber();
        Template t = readTemplate(r, papers);
        const QString who = t.sheet.name().isEmpty() ? say(QT_TRANSLATE_NOOP("LabelDatabase", "шаблон")) : t.sheet.name();
        if (!t.equiv.isEmpty()) {
            // The template it is an equivalent of, by brand and part: read before it, in this file or an earlier one.
            const QString base = (t.sheet.brand + u' ' + t.equiv).toLower();
            const auto found = byName.constFind(base);
            // An equivalent of a shape that is not rectangular is itself recorded as such, not as
            // missing.
            if (db.otherShapes.contains(base)) {
                db.otherShapes.insert(t.sheet.name().toLower());
                continue;
            }
            if (found == byName.cend()) {
                db.notes << say(QT_TRANSLATE_NOOP("LabelDatabase", "%1, строка %2: %3 равен %4, которого нет в базе"))
                                .arg(file).arg(line).arg(who, t.equiv);
                continue;
            }
            // The copy keeps everything of the base but the part.
            LabelSheet copy = db.sheets[*found];
            copy.part = t.sheet.part;
            byName.insert(copy.name().toLower(), db.sheets.size());
            db.sheets.append(copy);
        } else if (!t.problem.isEmpty()) {
            db.notes << say(QT_TRANSLATE_NOOP("LabelDatabase", "%1, строка %2: %3 пропущен: %4")).arg(file).arg(line).arg(who, t.problem);
        } else if (t.rectangular) {
            byName.insert(t.sheet.name().toLower(), db.sheets.size());
            db.sheets.append(t.sheet);
        } else {
            db.otherShapes.insert(t.sheet.name().toLower());
        }
    }
    // An XML error stops this file; the templates read before it stay in db.
    if (r.hasError())
        db.notes << say(QT_TRANSLATE_NOOP("LabelDatabase", "%1, строка %2: дальше не прочитан: %3")).arg(file).arg(r.lineNumber()).arg(r.errorString());
}

// A missing folder gives an empty database with one note. If paper-sizes.xml does not open, only
// Qt's page keys can name a paper. Files are read in name order, which decides which equivalents
// find their base.
LabelDatabase readLabelDatabase(const QString &folder)
{
    LabelDatabase db;
    const QDir dir(folder);
    if (!dir.exists()) {
        db.notes << say(QT_TRANSLATE_NOOP("LabelDatabase", "%1: нет базы наклеек (её устанавливает пакет Debian glabels-data)")).arg(folder);
        return db;
    }
    PaperSizes papers;
    // Only regular files of a database's size: a FIFO or a device among them would never end.
    QFile paperFile;
    if (openInputFile(paperFile, dir.filePath(QStringLiteral("paper-sizes.xml")), kMaxTemplateBytes).ok())
        papers = readPaperSizes(paperFile);
    const QStringList files = dir.entryList({QStringLiteral("*-templates.xml")}, QDir::Files | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : files) {
        QFile f;
        const InputCheck check = openInputFile(f, dir.filePath(name), kMaxTemplateBytes);
        // A file that openInputFile refuses gets a note with the reason and is skipped.
        if (!check.ok()) {
            db.notes << QStringLiteral("%1: %2").arg(name, inputProblemText(check));
            continue;
        }
        readLabelTemplates(f, name, papers, db);
    }
    return db;
}

QString defaultLabelDatabaseFolder() { return QStringLiteral("/usr/share/libglabels-3.0/templates"); }

// Whitespace in the name is collapsed first. The first sheet whose name matches, ignoring case, is
// returned, or null if none does.
const LabelSheet *LabelDatabase::find(const QString &name) const
{
    const QString wanted = name.simplified();
    for (const LabelSheet &s : sheets)
        if (s.name().compare(wanted, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

// A sheet matches when every word of the text appears in its name or description, ignoring case.
// Empty text has no words and matches every sheet.
QVector<const LabelSheet *> LabelDatabase::search(const QString &text) const
{
    const QStringList words = text.simplified().split(u' ', Qt::SkipEmptyParts);
    QVector<const LabelSheet *> found;
    for (const LabelSheet &s : sheets) {
        const QString hay = s.name() + u' ' + s.description;
        bool all = true;
        for (const QString &w : words)
            all = all && hay.contains(w, Qt::CaseInsensitive);
        if (all)
            found.append(&s);
    }
    return found;
}

// The checks run in order and report the first failure with its field: paper (positive, at most
// 2000 mm), label, grid (1 to 100 each way), margins, pitch, then the whole grid on the paper. For
// example, paper 210 x 297, label 70 x 37, grid 3 x 8, no margins and pitch 70 x 37 reach 210
// across and 296 down, and pass.
SheetCheck checkCustomSheet(const CustomSheetMm &m)
{
    const auto fail = [](SheetProblem p, SheetField f) { return SheetCheck{p, f, {}}; };
    const auto positive = [](double v) { return std::isfinite(v) && v > 0; };
    if (!positive(m.paperWidth) || !positive(m.paperHeight) || m.paperWidth > 2000 || m.paperHeight > 2000)
        return fail(SheetProblem::NotPositive, SheetField::Paper);
    if (!positive(m.labelWidth) || !positive(m.labelHeight))
        return fail(SheetProblem::NotPositive, SheetField::Label);
    if (m.columns < 1 || m.rows < 1)
        return fail(SheetProblem::NotPositive, SheetField::Grid);
    if (m.columns > 100 || m.rows > 100)
        return fail(SheetProblem::TooMany, SheetField::Grid);
    if (!std::isfinite(m.left) || !std::isfinite(m.top) || m.left < 0 || m.top < 0)
        return fail(SheetProblem::NotPositive, SheetField::Margin);
    // A pitch below the label's size is refused only where a second column or row would overlap;
    // 1e-6 allows for rounding.
    if (!std::isfinite(m.hPitch) || !std::isfinite(m.vPitch)
        || (m.columns > 1 && m.hPitch < m.labelWidth - 1e-6) || (m.rows > 1 && m.vPitch < m.labelHeight - 1e-6))
        return fail(SheetProblem::PitchBelowLabel, SheetField::Pitch);
    const double right = m.left + (m.columns - 1) * m.hPitch + m.labelWidth;
    const double bottom = m.top + (m.rows - 1) * m.vPitch + m.labelHeight;
    // Up to 0.05 mm beyond the paper is allowed.
    if (right > m.paperWidth + 0.05 || bottom > m.paperHeight + 0.05)
        return fail(SheetProblem::OffPaper, SheetField::Paper);
    return {};
}

// Converts millimetres to points with one grid and does no checking of its own; checkCustomSheet
// is the check.
LabelSheet customSheet(const CustomSheetMm &m)
{
    LabelSheet s;
    s.part = QStringLiteral("custom");
    s.paperId = QStringLiteral("custom");
    s.paper = QSizeF(m.paperWidth, m.paperHeight) * kPointsPerMm;
    s.label = QSizeF(m.labelWidth, m.labelHeight) * kPointsPerMm;
    s.grids.append(LabelGrid{m.columns, m.rows, m.left * kPointsPerMm, m.top * kPointsPerMm, m.hPitch * kPointsPerMm,
                             m.vPitch * kPointsPerMm});
    return s;
}

// Reads text such as "paper=210x297,label=70x37,grid=3x8,margin=0x4.5": comma-separated keys, each
// set once with two numbers joined by a lower-case x. An unknown or repeated key, or a part
// without '=', is refused as text, with the part as the detail.
std::optional<CustomSheetMm> parseCustomSheet(const QString &text, SheetCheck *check)
{
    CustomSheetMm m;
    bool pitch = false;
    QSet<QString> seen;
    const auto refuse = [check](SheetField f, const QString &detail) {
        if (check)
            *check = SheetCheck{SheetProblem::NotUnderstood, f, detail};
        return std::nullopt;
    };
    for (const QString &part : text.split(u',', Qt::SkipEmptyParts)) {
        const QString key = part.section(u'=', 0, 0).trimmed().toLower();
        const QStringList xy = part.section(u'=', 1).split(u'x');
        bool ok1 = false, ok2 = false;
        const double a = xy.value(0).trimmed().toDouble(&ok1);
        const double b = xy.size() == 2 ? xy[1].trimmed().toDouble(&ok2) : 0;
        const SheetField field = key == u"paper" ? SheetField::Paper : key == u"label" ? SheetField::Label
                               : key == u"grid" ? SheetField::Grid : key == u"margin" ? SheetField::Margin
                               : key == u"pitch" ? SheetField::Pitch : SheetField::Text;
        if (field == SheetField::Text || seen.contains(key) || !part.contains(u'='))
            return refuse(SheetField::Text, part.trimmed());
        seen.insert(key);
        // A value with one number, or more than two, leaves ok2 false and is refused with the
        // value as the detail.
        if (!ok1 || !ok2)
            return refuse(field, part.section(u'=', 1).trimmed());
        if (field == SheetField::Grid) {
            // Grid counts must be whole and within 1e6 so the conversion to int cannot overflow;
            // their range is left to checkCustomSheet.
            if (a != std::floor(a) || b != std::floor(b) || std::abs(a) > 1e6 || std::abs(b) > 1e6)
                return refuse(field, part.section(u'=', 1).trimmed());
            m.columns = int(a);
            m.rows = int(b);
            continue;
        }
        double &x = field == SheetField::Paper ? m.paperWidth : field == SheetField::Label ? m.labelWidth
                  : field == SheetField::Margin ? m.left : m.hPitch;
        double &y = field == SheetField::Paper ? m.paperHeight : field == SheetField::Label ? m.labelHeight
                  : field == SheetField::Margin ? m.top : m.vPitch;
        x = a;
        y = b;
        pitch = pitch || field == SheetField::Pitch;
    }
    // paper, label, grid and margin are required; the first one missing is the detail.
    for (const char *needed : {"paper", "label", "grid", "margin"})
        if (!seen.contains(QLatin1String(needed)))
            return refuse(SheetField::Text, QLatin1String(needed));
    // Without a pitch the labels touch: each pitch is the label's own size.
    if (!pitch) {
        m.hPitch = m.labelWidth;
        m.vPitch = m.labelHeight;
    }
    // Text that parses still goes through the full check, and the result is written to check
    // either way.
    const SheetCheck c = checkCustomSheet(m);
    if (check)
        *check = c;
    if (c.problem != SheetProblem::None)
        return std::nullopt;
    return m;
}

// Writes all five keys, pitch included, with numbers to 10 significant digits, in the form
// parseCustomSheet reads.
QString customSheetText(const CustomSheetMm &m)
{
    const auto n = [](double v) { return QString::number(v, 'g', 10); };
    return QStringLiteral("paper=%1x%2,label=%3x%4,grid=%5x%6,margin=%7x%8,pitch=%9x%10")
        .arg(n(m.paperWidth), n(m.paperHeight), n(m.labelWidth), n(m.labelHeight))
        .arg(m.columns)
        .arg(m.rows)
        .arg(n(m.left), n(m.top), n(m.hPitch), n(m.vPitch));
}

} // namespace veltrano
