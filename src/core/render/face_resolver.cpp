#include "core/render/face_resolver.h"

#include <QFontDatabase>
#include <QHash>
#include <QMutex>

#include <array>

namespace veltrano {

namespace {
using K = FaceKind;

// The stand-ins. Metric twins where Debian has one (Liberation, Carlito, Caladea); for the rest
// the installed face whose width of running text, regular and bold, comes closest to the
// original's published width (the widths test prints the comparison): DejaVu Sans is Verdana's
// width, its condensed cut Tahoma's, Liberation Sans is within 3 % of Trebuchet MS, DejaVu Serif
// Condensed within 5 % of Georgia. Impact, a narrow face with only a black cut, is drawn by
// the narrow sans in bold.
// clang-format off
constexpr std::array<StandIn, 21> kTable = {{
//   named                   stand-in                  kind     heavy  published
    {"Arial",                "Liberation Sans",        K::Sans,  false, 904},
    {"Helvetica",            "Liberation Sans",        K::Sans,  false, 904},
    {"Arial Narrow",         "Liberation Sans Narrow", K::Sans,  false, 0},
    {"MS Sans Serif",        "Liberation Sans",        K::Sans,  false, 0},
    {"Microsoft Sans Serif", "Liberation Sans",        K::Sans,  false, 0},
    {"Segoe UI",             "Liberation Sans",        K::Sans,  false, 906},
    {"Trebuchet MS",         "Liberation Sans",        K::Sans,  false, 929},
    {"Verdana",              "DejaVu Sans",            K::Sans,  false, 1041},
    {"Tahoma",               "DejaVu Sans Condensed",  K::Sans,  false, 912},
    {"Lucida Grande",        "DejaVu Sans",            K::Sans,  false, 1002},
    {"Lucida Sans Unicode",  "DejaVu Sans",            K::Sans,  false, 0},
    {"Impact",               "Liberation Sans Narrow", K::Sans,  true,  0},
    {"Comic Sans MS",        "Comic Neue",             K::Sans,  false, 0},
    {"Calibri",              "Carlito",                K::Sans,  false, 0},
    {"Times New Roman",      "Liberation Serif",       K::Serif, false, 819},
    {"Times",                "Liberation Serif",       K::Serif, false, 819},
    {"Georgia",              "DejaVu Serif Condensed", K::Serif, false, 899},
    {"Cambria",              "Caladea",                K::Serif, false, 0},
    {"Courier New",          "Liberation Mono",        K::Mono,  false, 1229},
    {"Courier",              "Liberation Mono",        K::Mono,  false, 1229},
    {"Lucida Console",       "DejaVu Sans Mono",       K::Mono,  false, 0},
}};
// clang-format on

// Generic names whose face would be fontconfig's choice: read as the plain face of the kind.
struct Generic {
    const char *name;
    FaceKind kind;
};
constexpr std::array<Generic, 7> kGeneric = {{{"sans serif", K::Sans}, {"sans-serif", K::Sans}, {"sans", K::Sans},
                                              {"serif", K::Serif}, {"monospace", K::Mono}, {"mono", K::Mono},
                                              {"system-ui", K::Sans}}};

std::span<const char *const> plainFaces(FaceKind kind)
{
    static constexpr std::array<const char *, 2> sans = {"Liberation Sans", "DejaVu Sans"};
    static constexpr std::array<const char *, 2> serif = {"Liberation Serif", "DejaVu Serif"};
    static constexpr std::array<const char *, 2> mono = {"Liberation Mono", "DejaVu Sans Mono"};
    switch (kind) {
    case K::Serif: return serif;
    case K::Mono: return mono;
    case K::Sans: break;
    }
    return sans;
}

// "Nimbus Sans [urw]" names the face "Nimbus Sans".
QString withoutFoundry(const QString &family)
{
    const qsizetype bracket = family.indexOf(QStringLiteral(" ["));
    return bracket < 0 ? family : family.left(bracket);
}

// The installed spelling of `name`, or empty.
QString installedName(const QString &name, const QStringList &installed)
{
    for (const QString &f : installed) {
        const QString face = withoutFoundry(f);
        if (face.compare(name, Qt::CaseInsensitive) == 0)
            return face;
    }
    return {};
}

const StandIn *tableEntry(const QString &named)
{
    for (const StandIn &s : kTable)
        if (named.compare(QLatin1String(s.named), Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}
} // namespace

std::span<const StandIn> standInTable() { return kTable; }

FaceKind guessKind(const QString &named)
{
    const QString n = named.toLower();
    for (const Generic &g : kGeneric)
        if (n == QLatin1String(g.name))
            return g.kind;
    if (const StandIn *s = tableEntry(named))
        return s->kind;
    const auto any = [&n](std::initializer_list<const char *> words) {
        for (const char *w : words)
            if (n.contains(QLatin1String(w)))
                return true;
        return false;
    };
    if (any({"mono", "courier", "console", "consolas", "typewriter", "fixed", "terminal", "code"}))
        return K::Mono;
    if (!n.contains(QLatin1String("sans"))
        && any({"serif", "roman", "times", "georgia", "garamond", "antiqua", "bodoni", "palatino", "century",
                "cambria", "bookman", "baskerville", "didot", "schoolbook", "caslon", "constantia", "book"}))
        return K::Serif;
    return K::Sans;
}

QString plainFace(FaceKind kind, const QStringList &installed)
{
    for (const char *face : plainFaces(kind)) {
        const QString name = installedName(QLatin1String(face), installed);
        if (!name.isEmpty())
            return name;
    }
    return QLatin1String(plainFaces(kind).front()); // a bare machine: the font system does what it can
}

ResolvedFace resolveFace(const QString &named, const QStringList &installed)
{
    ResolvedFace r;
    r.named = named;
    const QString name = named.trimmed();
    const FaceKind kind = guessKind(name);
    r.fallback = plainFace(kind, installed);
    bool generic = name.isEmpty();
    for (const Generic &g : kGeneric)
        generic = generic || name.compare(QLatin1String(g.name), Qt::CaseInsensitive) == 0;
    if (!generic) {
        r.family = installedName(name, installed);
        if (!r.family.isEmpty())
            return r;
        if (const StandIn *s = tableEntry(name)) {
            r.heavy = s->heavy;
            r.family = installedName(QLatin1String(s->standIn), installed);
        }
    }
    if (r.family.isEmpty())
        r.family = r.fallback;
    return r;
}

namespace {
bool isStyleFlag(const QString &word)
{
    static const QStringList flags = {QStringLiteral("bold"), QStringLiteral("italic"), QStringLiteral("oblique"),
                                      QStringLiteral("regular"), QStringLiteral("book"), QStringLiteral("normal"),
                                      QStringLiteral("roman")};
    return flags.contains(word.toLower());
}

// The words of a style that name a face of its own: "Condensed Bold Oblique" -> "Condensed".
QString ownStyle(const QString &styleName)
{
    QStringList own;
    for (const QString &w : styleName.split(u' ', Qt::SkipEmptyParts))
        if (!isStyleFlag(w))
            own << w;
    return own.join(u' ');
}

bool styleIsBold(const QString &styleName) { return styleName.contains(QLatin1String("Bold"), Qt::CaseInsensitive); }
bool styleIsItalic(const QString &styleName)
{
    return styleName.contains(QLatin1String("Italic"), Qt::CaseInsensitive)
           || styleName.contains(QLatin1String("Oblique"), Qt::CaseInsensitive);
}

// The installed style of `family` with the own words `style` and the given bold and italic;
// one with the own words alone where none matches both; empty where the family has none.
QString matchingStyle(const QString &family, const QString &style, bool bold, bool italic)
{
    QString near;
    for (const QString &s : QFontDatabase::styles(family)) {
        if (ownStyle(s).compare(style, Qt::CaseInsensitive) != 0)
            continue;
        if (styleIsBold(s) == bold && styleIsItalic(s) == italic)
            return s;
        if (near.isEmpty() || (!styleIsBold(s) && !styleIsItalic(s)))
            near = s;
    }
    return near;
}

// "DejaVu Sans ExtraLight": an installed family and the own words of one of its styles.
bool splitFace(const QString &name, const QStringList &installed, ResolvedFace &r)
{
    for (qsizetype space = name.lastIndexOf(u' '); space > 0; space = name.lastIndexOf(u' ', space - 1)) {
        const QString family = installedName(name.left(space), installed);
        const QString style = name.mid(space + 1);
        if (!family.isEmpty() && !matchingStyle(family, style, false, false).isEmpty()) {
            r.family = family;
            r.style = ownStyle(matchingStyle(family, style, false, false));
            return true;
        }
    }
    return false;
}
} // namespace

QString faceName(const QString &family, const QString &styleName)
{
    // "DejaVu Sans Condensed" with "Condensed": the family names the face already.
    const QStringList familyWords = family.split(u' ', Qt::SkipEmptyParts);
    QStringList own;
    for (const QString &w : ownStyle(styleName).split(u' ', Qt::SkipEmptyParts))
        if (!familyWords.contains(w, Qt::CaseInsensitive))
            own << w;
    return own.isEmpty() ? family : family + u' ' + own.join(u' ');
}

ResolvedFace resolveFace(const QString &named)
{
    // Fonts installed while the program runs are seen at its next start. Every card of a log is
    // composed anew, so each name is resolved once, not by a scan of the families per text.
    static const QStringList installed = QFontDatabase::families();
    static QMutex mutex;
    static QHash<QString, ResolvedFace> known;
    const QMutexLocker lock(&mutex);
    const auto it = known.constFind(named);
    if (it != known.constEnd())
        return *it;
    ResolvedFace r = resolveFace(named, installed);
    // A face of its own that the font system knows only as a style of its family.
    if (r.replaced() && !tableEntry(named.trimmed()))
        splitFace(named.trimmed(), installed, r);
    return *known.insert(named, r);
}

void setCardFace(QFont &font, const QString &named, bool bold, bool italic)
{
    const ResolvedFace r = resolveFace(named);
    QStringList families{r.family};
    if (r.fallback.compare(r.family, Qt::CaseInsensitive) != 0)
        families << r.fallback;
    font.setFamilies(families);
    font.setBold(bold || r.heavy);
    font.setItalic(italic);
    font.setStyleName(r.style.isEmpty() ? QString() : matchingStyle(r.family, r.style, bold || r.heavy, italic));
}

QFont dialogFace(const QString &named, bool bold, bool italic)
{
    const ResolvedFace r = resolveFace(named);
    QFont f(r.family);
    f.setBold(bold);
    f.setItalic(italic);
    if (!r.style.isEmpty())
        f.setStyleName(matchingStyle(r.family, r.style, bold, italic));
    return f;
}

QFont cardFace(const QString &named)
{
    QFont f;
    setCardFace(f, named, false, false);
    return f;
}

} // namespace veltrano
