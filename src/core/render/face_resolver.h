#pragma once
// Which installed face draws a face the card names. Cards name Windows faces (Times New Roman,
// Trebuchet MS, MS Sans Serif, Impact...) that a Linux machine lacks, and fontconfig's own guess
// for a missing face can be a symbol or script face. Every drawing of the card and the font
// dialog's preset go through here, so the card looks the same in every output:
// - a face the machine has is used as it is;
// - a Windows face it lacks is drawn by the stand-in of our table (a metric twin where Debian
//   has one, else the installed face whose widths come closest to the original's);
// - any other missing face is drawn by a plain face of its kind (sans, serif, mono), never by a
//   symbol, dingbat or script face.
// Characters the drawing face lacks come from the plain face of its kind, not from a guess.
#include <QFont>
#include <QString>
#include <QStringList>

#include <span>

namespace veltrano {

enum class FaceKind { Sans, Serif, Mono };

struct StandIn {
    const char *named;   // the Windows face, as a card names it
    const char *standIn; // the installed face that draws it
    FaceKind kind;
    bool heavy;          // the original has only a heavy cut: drawn bold whatever the style says
    // The original's published average width of running text (lower case and space weighted by
    // their frequency in English), in 1/2048 em; 0 where none is published.
    int publishedWidth;
};
std::span<const StandIn> standInTable();

struct ResolvedFace {
    QString named;    // the face the card names
    QString family;   // the installed face that draws it
    QString fallback; // the plain face of its kind, for characters `family` lacks
    bool heavy = false;
    // A face that is a style of `family` (Condensed, Light...): the words of its style that are
    // not bold or italic; empty for the family's plain faces.
    QString style;
    // The face that draws, as the card would name it.
    QString face() const { return style.isEmpty() ? family : family + u' ' + style; }
    bool replaced() const { return face().compare(named, Qt::CaseInsensitive) != 0; }
};

// The name a card gives the face `styleName` of `family`: the family for its plain, bold and
// italic faces, else the family and the style's own words ("DejaVu Sans" with "Condensed Bold"
// is "DejaVu Sans Condensed", drawn bold), so the face is drawn again after a save and a load.
QString faceName(const QString &family, const QString &styleName);

// The face drawing `named` among the `installed` families (foundry suffixes such as
// "Nimbus Sans [urw]" are allowed).
ResolvedFace resolveFace(const QString &named, const QStringList &installed);
// The same among the faces this machine has (read once per run).
ResolvedFace resolveFace(const QString &named);

// The plain face of a kind: the first of its list that is installed.
QString plainFace(FaceKind kind, const QStringList &installed);
// The kind a face's name suggests, for faces outside the table.
FaceKind guessKind(const QString &named);

// Sets `font` to draw `named` in the given style: the drawing face, then its kind's plain face.
void setCardFace(QFont &font, const QString &named, bool bold, bool italic);
// The font dialog's preset for a card face: its family and, for a face of its own, its style.
QFont dialogFace(const QString &named, bool bold, bool italic);
// A font drawing `named` (for the windows' own texts as well as the card's).
QFont cardFace(const QString &named);

} // namespace veltrano
