#include "core/files/project_file.h"

#include "core/files/input_file.h"

#include "core/files/item_text.h"
#include "core/files/picture_file.h"

#include <QCoreApplication>
#include <QFile>

#include <cmath>
#include <limits>

namespace veltrano {

namespace {
using E = ElementId;

// The twelve elements stored field by field (lines 1 to 6), in canonical order.
constexpr std::array<E, 12> kFieldwise = {E::Callsign, E::Operator, E::Qth, E::Region, E::Waz, E::Rda,
                                          E::Kda, E::Itu, E::QthLoc, E::Rig, E::Ant, E::Extra1};
// Position lines 8 to 19 follow the designer label numbers.
constexpr std::array<E, 12> kPositionLines = {E::Callsign, E::Qth, E::Region, E::Operator, E::QthLoc, E::Rda,
                                              E::Waz, E::Itu, E::Kda, E::Rig, E::Ant, E::Extra1};
// The last three are stored element by element (lines 21 to 23, positions 24 to 26).
constexpr std::array<E, 3> kElementwise = {E::Extra2, E::Extra3, E::Extra4};

// The item after the last line that says the picture fills the card with its proportions kept.
constexpr qint64 kPictureFillItem = 1;

qint64 signedColour(ColourValue c) { return qint64(std::int32_t(c)); }

struct PositionOut {
    float top;
    float left;
};

PositionOut positionToWrite(const CardProject &p, E id)
{
    const CardElement &e = p.element(id);
    if (positionsPending(p)) {
        const PendingPair &pair = p.pending[std::size_t(index(id))];
        const auto t = parseItemNumber(pair.top);
        const auto l = parseItemNumber(pair.left);
        if (t && l)
            return {float(*t), float(*l)};
    }
    return {e.top, e.left};
}

void writePosition(ItemTextWriter &w, const CardProject &p, E id)
{
    const PositionOut pos = positionToWrite(p, id);
    w.decimal(clampPosition(pos.top));
    w.decimal(clampPosition(pos.left));
    w.endLine();
}

// Reads items one by one, converting each for its field; the first failure sticks.
class ItemSource {
public:
    explicit ItemSource(const QByteArray &bytes) : m_reader(ItemTextReader::fromBytes(bytes)) {}
    bool ok() const { return m_ok; }

    // A text of the card: one line, whatever the file held.
    QString text() { return singleLine(path()); }
    // A text taken exactly as stored (the picture path names a file).
    QString path()
    {
        const auto it = take();
        return it ? itemToText(*it) : QString();
    }
    // A position: a number far off the card is brought within reach, anything else is kept as
    // read for `positions` to judge.
    QString position()
    {
        const auto it = take();
        if (!it)
            return QString();
        const auto v = parseItemNumber(it->text);
        if (v && std::fabs(*v) > kPositionLimit)
            return formatDecimal(clampPosition(*v));
        return it->text;
    }
    bool yesNo()
    {
        const auto it = take();
        const auto v = it ? itemToYesNo(*it) : std::nullopt;
        if (!v)
            m_ok = false;
        return v.value_or(false);
    }
    ColourValue colour()
    {
        const auto v = wholeIn(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::uint32_t>::max());
        return ColourValue(std::uint32_t(v));
    }
    int switchValue() { return int(wholeIn(0, 2)); }
    // An item past the 136 of the format, if the file has one; its absence is no failure.
    std::optional<Item> optional() { return m_ok ? m_reader.next() : std::nullopt; }

private:
    qint64 wholeIn(qint64 lo, qint64 hi)
    {
        const auto it = take();
        const auto v = it ? itemToWhole(*it) : std::nullopt;
        if (!v || *v < lo || *v > hi) {
            m_ok = false;
            return 0;
        }
        return *v;
    }
    std::optional<Item> take()
    {
        if (!m_ok)
            return std::nullopt;
        auto it = m_reader.next();
        if (!it)
            m_ok = false;
        return it;
    }
    ItemTextReader m_reader;
    bool m_ok = true;
};
} // namespace

QByteArray writeProject(const CardProject &p)
{
    ItemTextWriter w;
    for (E id : kFieldwise)
        w.text(p.element(id).text);
    for (int i = 0; i < kLogFieldCount; ++i)
        w.text(p.logField(i));
    w.text(p.pictpath);
    w.text(p.winver);
    w.endLine();
    for (E id : kFieldwise)
        w.text(p.element(id).size_text);
    w.endLine();
    for (E id : kFieldwise)
        w.text(p.element(id).font_name);
    w.endLine();
    for (E id : kFieldwise)
        w.yesNo(p.element(id).bold);
    w.endLine();
    for (E id : kFieldwise)
        w.yesNo(p.element(id).italic);
    w.endLine();
    for (E id : kFieldwise)
        w.whole(signedColour(p.element(id).color));
    w.endLine();
    w.whole(p.log_white);
    w.whole(p.second_row_on);
    w.endLine();
    for (E id : kPositionLines)
        writePosition(w, p, id);
    w.whole(p.log_on);
    w.endLine();
    for (E id : kElementwise) {
        const CardElement &e = p.element(id);
        w.text(e.text);
        w.text(e.font_name);
        w.yesNo(e.bold);
        w.yesNo(e.italic);
        w.whole(signedColour(e.color));
        w.text(e.size_text);
        w.endLine();
    }
    for (E id : kElementwise)
        writePosition(w, p, id);
    // Choices the format did not have follow its last line, and only when they differ from what
    // a card without them has: a card that makes none of them is written exactly as before, and
    // a reader of the old format stops before them.
    if (p.picture_fit == PictureFit::Fill) {
        w.whole(kPictureFillItem);
        w.endLine();
    }
    return w.bytes();
}

QStringList fieldsNotIn1251(const CardProject &p)
{
    // Named as the editor shows them, in the program's language, for the user to find.
    const auto say = [](const char *text) { return QCoreApplication::translate("ProjectFile", text); };
    QStringList names;
    const auto check = [&names](const QString &name, const QString &value) {
        if (!unencodable1251(value).isEmpty())
            names << name;
    };
    for (const ElementSpec &s : elementTable()) {
        const CardElement &e = p.element(s.id);
        const QString name = s.caption ? QCoreApplication::translate("ElementTable", s.caption)
                                       : say(QT_TRANSLATE_NOOP("ProjectFile", "Дополнительно %1")).arg(index(s.id) - index(E::Extra1) + 1);
        check(name, e.text);
        check(name + say(QT_TRANSLATE_NOOP("ProjectFile", " (размер)")), e.size_text);
        check(name + say(QT_TRANSLATE_NOOP("ProjectFile", " (шрифт)")), e.font_name);
    }
    const char *columns[] = {"DATE", "UTC", "MHz", "2-WAY", "RST"};
    for (int i = 0; i < kLogFieldCount; ++i) {
        const LogFieldSpec &f = logFieldTable()[std::size_t(i)];
        check(f.row == 0 ? QStringLiteral("TO RADIO")
                         : say(QT_TRANSLATE_NOOP("ProjectFile", "%1, строка %2")).arg(QString::fromLatin1(columns[int(f.column)])).arg(f.row),
              p.logField(i));
    }
    check(say(QT_TRANSLATE_NOOP("ProjectFile", "Фоновый рисунок")), p.pictpath);
    check(say(QT_TRANSLATE_NOOP("ProjectFile", "Стиль оформления")), p.winver);
    return names;
}

std::optional<CardProject> readProject(const QByteArray &bytes)
{
    CardProject p = CardProject::initial();
    ItemSource in(bytes);
    for (E id : kFieldwise)
        p.element(id).text = in.text();
    for (int i = 0; i < kLogFieldCount; ++i)
        p.logField(i) = in.text();
    p.pictpath = in.path();
    p.winver = in.text();
    for (E id : kFieldwise)
        p.element(id).size_text = in.text();
    for (E id : kFieldwise)
        p.element(id).font_name = in.text();
    for (E id : kFieldwise)
        p.element(id).bold = in.yesNo();
    for (E id : kFieldwise)
        p.element(id).italic = in.yesNo();
    for (E id : kFieldwise)
        p.element(id).color = in.colour();
    p.log_white = in.switchValue();
    p.second_row_on = in.switchValue();
    const auto readPair = [&](E id) {
        PendingPair &pair = p.pending[std::size_t(index(id))];
        pair.top = in.position();
        pair.left = in.position();
    };
    for (E id : kPositionLines)
        readPair(id);
    p.log_on = in.switchValue();
    for (E id : kElementwise) {
        CardElement &e = p.element(id);
        e.text = in.text();
        e.font_name = in.text();
        e.bold = in.yesNo();
        e.italic = in.yesNo();
        e.color = in.colour();
        e.size_text = in.text();
    }
    for (E id : kElementwise)
        readPair(id);
    if (!in.ok())
        return std::nullopt;
    // A file of the old format ends here and keeps its stretched picture; an item not known
    // (a later version's choice) leaves it as well.
    if (const std::optional<Item> fit = in.optional()) {
        const auto v = itemToWhole(*fit);
        if (v && *v == kPictureFillItem)
            p.picture_fit = PictureFit::Fill;
    }
    markPositionsPending(p);
    return p;
}

OpenedProject openProjectAt(const QString &path, const CardProject &current, PictureCache *pictures)
{
    OpenedProject r;
    QFile file;
    const InputCheck check = openInputFile(file, path, kMaxProjectBytes);
    if (!check.ok()) {
        r.error = ProjectOpenError::Unreadable;
        r.reason = inputProblemText(check);
        return r;
    }
    const std::optional<CardProject> read = readProject(file.readAll());
    if (!read) {
        r.error = ProjectOpenError::NotAProject;
        return r;
    }
    r.project = replaceOnOpen(current, *read);
    CardProject &p = *r.project;
    // The placeholder a card starts with names no picture: nothing to read, nothing to report.
    if (p.pictpath.isEmpty()) {
        p.background = QImage();
    } else if (p.pictpath != QString::fromUtf8(kPictPathPlaceholder)) {
        QImage picture = pictures ? pictures->read(p.pictpath, &r.pictureError) : readPicture(p.pictpath, &r.pictureError);
        if (!picture.isNull()) {
            p.background = std::move(picture);
            r.pictureError.clear();
        }
    }
    return r;
}

} // namespace veltrano
