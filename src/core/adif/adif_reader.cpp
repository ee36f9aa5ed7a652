#include "core/adif/adif_reader.h"

#include "core/files/item_text.h"

#include <QFile>
#include <QStringDecoder>

#include <array>

namespace veltrano {

namespace {

// ---- Fixed layout -------------------------------------------------------------------------

struct FixedTag {
    const char16_t *text;
    int length;
};
constexpr std::array<FixedTag, 9> kFixedTags = {{
    {u"<qso_date:8:d>", 14}, {u"<time_on:4>", 11}, {u"<time_off:4>", 12}, {u"<mode:3>", 8},
    {u"<band:3>", 8}, {u"<stx:1>", 7}, {u"<call:5>", 8}, {u"<rst_sent:2>", 12}, {u"<rst_rcvd:2>", 12},
}};

// Characters from a 1-based position, fewer where the line ends sooner, none past its end.
QStringView midView(QStringView s, qsizetype pos, qsizetype n)
{
    if (pos < 1 || pos > s.size() || n <= 0)
        return {};
    return s.mid(pos - 1, qMin(n, s.size() - pos + 1));
}

QString mid1(QStringView s, qsizetype pos, qsizetype n) { return midView(s, pos, n).toString(); }

int digitAt(QStringView s, qsizetype pos)
{
    if (pos < 1 || pos > s.size())
        return 0;
    const QChar c = s[pos - 1];
    return (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : 0; // a non-digit reads as no length
}


// Day, month and two-digit year from YYYYMMDD: 20060612 gives 12.06.06.
QString reshapeDate(QStringView v)
{
    QString out;
    out.reserve(8);
    out.append(v.right(2)).append(u'.').append(midView(v, 5, 2)).append(u'.').append(midView(v, 3, 2));
    return out;
}

// Hours and minutes from HHMM: 1230 gives 12:30.
QString reshapeTime(QStringView v)
{
    QString out;
    out.reserve(5);
    out.append(v.left(2)).append(u':').append(v.right(2));
    return out;
}

struct FixedPositions {
    std::array<qsizetype, 9> tagEnd{};
    std::array<int, 9> length{};
};

FixedPositions fixedPositions(QStringView line)
{
    FixedPositions f;
    qsizetype e = kFixedTags[0].length;
    int n = digitAt(line, 11);
    f.tagEnd[0] = e;
    f.length[0] = n;
    for (std::size_t i = 1; i < kFixedTags.size(); ++i) {
        e = e + n + kFixedTags[i].length;
        n = digitAt(line, e - 1);
        f.tagEnd[i] = e;
        f.length[i] = n;
    }
    return f;
}

QStringView skipBlanks(QStringView s)
{
    qsizetype i = 0;
    while (i < s.size() && (s[i] == u' ' || s[i] == u'\t'))
        ++i;
    return s.mid(i);
}

// Whether a line has the nine tags exactly where the fixed layout puts them.
bool followsFixedLayout(QStringView rawLine)
{
    const QStringView line = skipBlanks(rawLine);
    const FixedPositions f = fixedPositions(line);
    for (std::size_t i = 0; i < kFixedTags.size(); ++i) {
        const QStringView tag(kFixedTags[i].text);
        const qsizetype start = f.tagEnd[i] - tag.size() + 1;
        if (start < 1 || f.tagEnd[i] > line.size())
            return false;
        const QStringView got = line.mid(start - 1, tag.size());
        // The length digit's place may hold any digit; everything else must match.
        const qsizetype digitPlace = (i == 0) ? 10 : tag.size() - 2;
        for (qsizetype k = 0; k < tag.size(); ++k) {
            if (k == digitPlace) {
                if (got[k] < u'0' || got[k] > u'9')
                    return false;
            } else if (got[k].toLower() != tag[k]) {
                return false;
            }
        }
    }
    return true;
}

bool isFixedLayoutFile(QStringView text)
{
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        const QStringView line = text.mid(start, end - start);
        if (line.contains(u'<') && !followsFixedLayout(line))
            return false;
        if (end >= text.size())
            break;
        start = end + 1;
    }
    return true;
}

AdifResult readFixed(const QString &text)
{
    AdifResult r;
    r.fixedLayout = true;
    ItemTextReader reader(text);
    while (auto item = reader.next()) {
        QsoRecord rec = parseFixedLine(item->text);
        if (!rec.stx.isEmpty())
            r.records.push_back(std::move(rec));
    }
    return r;
}

// ---- Standard ADIF ------------------------------------------------------------------------

enum Field { Call, QsoDate, TimeOn, TimeOff, Mode, Freq, Band, RstSent, RstRcvd, Stx, StxString, Comment, FieldCount };
constexpr std::array<const char16_t *, FieldCount> kFieldNames = {
    u"CALL", u"QSO_DATE", u"TIME_ON", u"TIME_OFF", u"MODE", u"FREQ", u"BAND",
    u"RST_SENT", u"RST_RCVD", u"STX", u"STX_STRING", u"COMMENT",
};

// ASCII case-insensitive equality with an upper-case name; this runs for every field of a
// log, so it avoids the general Unicode comparison.
bool sameName(QStringView name, const char16_t *upper)
{
    qsizetype i = 0;
    for (; upper[i]; ++i) {
        if (i >= name.size())
            return false;
        char16_t c = name[i].unicode();
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - 32);
        if (c != upper[i])
            return false;
    }
    return i == name.size();
}

int fieldIndex(QStringView name)
{
    for (int i = 0; i < FieldCount; ++i)
        if (sameName(name, kFieldNames[std::size_t(i)]))
            return i;
    return -1;
}

bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// A '<' at `i` that opens something shaped like a tag: <NAME> or <NAME:digits...>.
bool looksLikeTag(QStringView t, qsizetype i)
{
    if (i >= t.size() || t[i] != u'<')
        return false;
    qsizetype k = i + 1;
    const qsizetype nameStart = k;
    while (k < t.size() && isNameChar(t[k]))
        ++k;
    if (k == nameStart || k >= t.size())
        return false;
    if (t[k] == u'>')
        return true;
    return t[k] == u':' && k + 1 < t.size() && t[k + 1] >= u'0' && t[k + 1] <= u'9';
}

bool landsOnTag(QStringView t, qsizetype i)
{
    while (i < t.size() && t[i].isSpace())
        ++i;
    return i >= t.size() || t[i] == u'<';
}

// Characters whose UTF-8 encoding takes `bytes` bytes, from `start`.
qsizetype charsForUtf8Bytes(QStringView t, qsizetype start, qsizetype bytes)
{
    qsizetype i = start, used = 0;
    while (i < t.size() && used < bytes) {
        const char16_t c = t[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < t.size()) {
            used += 4;
            i += 2;
            continue;
        }
        used += c < 0x80 ? 1 : (c < 0x800 ? 2 : 3);
        ++i;
    }
    return used == bytes ? i - start : -1;
}

// The first n digits of a time (HHMMSS gives HHMM).
QStringView firstDigits(QStringView v, int n)
{
    qsizetype start = 0;
    while (start < v.size() && (v[start] < u'0' || v[start] > u'9'))
        ++start;
    qsizetype end = start;
    while (end < v.size() && end - start < n && v[end] >= u'0' && v[end] <= u'9')
        ++end;
    return v.mid(start, end - start);
}

struct StandardRecord {
    std::array<QStringView, FieldCount> value{};
    std::array<bool, FieldCount> has{};
    bool any = false;
    bool broken = false;

    void clear() { *this = StandardRecord(); }
};

QsoRecord toQso(const StandardRecord &s)
{
    const auto v = [&s](Field f) { return s.value[f].toString(); };
    QsoRecord r;
    r.call = v(Call);
    if (s.has[QsoDate])
        r.qso_date = reshapeDate(s.value[QsoDate]);
    if (s.has[TimeOn])
        r.time_on = reshapeTime(firstDigits(s.value[TimeOn], 4));
    if (s.has[TimeOff])
        r.time_off = reshapeTime(firstDigits(s.value[TimeOff], 4));
    r.mode = v(Mode);
    r.band = s.has[Freq] ? v(Freq) : v(Band);
    r.rst_sent = v(RstSent);
    r.rst_rcvd = v(RstRcvd);
    r.stx = s.has[Stx] ? v(Stx) : v(StxString);
    r.note = v(Comment);
    return r;
}

AdifResult readStandard(QStringView t, bool utf8, const AdifProgress &progress)
{
    AdifResult r;
    qsizetype i = 0;
    const qsizetype n = t.size();
    // A header is anything before <EOH> in a file that does not open with a tag.
    {
        qsizetype k = 0;
        while (k < n && t[k].isSpace())
            ++k;
        if (k < n && t[k] != u'<') {
            const qsizetype eoh = t.indexOf(u"<eoh>", 0, Qt::CaseInsensitive);
            if (eoh >= 0)
                i = eoh + 5;
        }
    }
    StandardRecord rec;
    const auto finish = [&r, &rec] {
        if (rec.broken || (rec.any && (!rec.has[Call] || rec.value[Call].trimmed().isEmpty())))
            ++r.skipped;
        else if (rec.any)
            r.records.push_back(toQso(rec));
        rec.clear();
    };
    qsizetype nextReport = 1 << 20;
    while (i < n) {
        if (i >= nextReport && progress) {
            nextReport = i + (1 << 20);
            if (!progress(double(i) / double(n))) {
                r.cancelled = true;
                return r;
            }
        }
        const qsizetype lt = t.indexOf(u'<', i);
        if (lt < 0)
            break;
        qsizetype k = lt + 1;
        const qsizetype nameStart = k;
        while (k < n && isNameChar(t[k]))
            ++k;
        const QStringView name = t.mid(nameStart, k - nameStart);
        if (name.isEmpty()) { // a lone '<' between fields is just text
            i = lt + 1;
            continue;
        }
        if (k >= n || (t[k] != u'>' && t[k] != u':')) {
            rec.broken = true;
            i = lt + 1;
            continue;
        }
        if (t[k] == u'>') {
            // Length-less tags: EOR ends a record, EOH a header, anything else is tolerated.
            if (sameName(name, u"EOR"))
                finish();
            else if (sameName(name, u"EOH"))
                rec.clear();
            i = k + 1;
            continue;
        }
        // <NAME:LEN[:TYPE]>
        ++k;
        qsizetype len = 0;
        const qsizetype digitsStart = k;
        while (k < n && t[k] >= u'0' && t[k] <= u'9' && k - digitsStart < 9)
            len = len * 10 + (t[k++].unicode() - u'0');
        if (k == digitsStart) {
            rec.broken = true;
            i = k;
            continue;
        }
        if (k < n && t[k] == u':') {
            ++k;
            while (k < n && isNameChar(t[k]))
                ++k;
        }
        if (k >= n || t[k] != u'>') {
            rec.broken = true;
            i = k;
            continue;
        }
        const qsizetype valueStart = k + 1;
        qsizetype valueLen = len;
        if (valueStart + len > n || !landsOnTag(t, valueStart + len)) {
            const qsizetype byByte = utf8 ? charsForUtf8Bytes(t, valueStart, len) : -1;
            if (byByte >= 0 && landsOnTag(t, valueStart + byByte)) {
                valueLen = byByte;
            } else {
                bool overrun = valueStart + len > n;
                for (qsizetype m = valueStart; !overrun && m < valueStart + len; ++m)
                    overrun = looksLikeTag(t, m);
                if (overrun) {
                    const qsizetype nextLt = t.indexOf(u'<', valueStart);
                    valueLen = (nextLt < 0 ? n : nextLt) - valueStart;
                }
            }
        }
        const int f = fieldIndex(name);
        rec.any = true;
        if (f >= 0) {
            rec.value[std::size_t(f)] = t.mid(valueStart, valueLen);
            rec.has[std::size_t(f)] = true;
        }
        i = valueStart + valueLen;
    }
    if (rec.any)
        finish();
    return r;
}

} // namespace

QsoRecord parseFixedLine(QStringView line)
{
    const FixedPositions f = fixedPositions(line);
    std::array<QString, 9> v;
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = mid1(line, f.tagEnd[i] + 1, f.length[i]);
    QsoRecord r;
    r.qso_date = reshapeDate(v[0]);
    r.time_on = reshapeTime(v[1]);
    r.time_off = reshapeTime(v[2]);
    r.mode = v[3];
    r.band = v[4];
    r.stx = v[5];
    r.call = v[6];
    r.rst_sent = v[7];
    r.rst_rcvd = v[8];
    r.note = mid1(line, f.tagEnd[8] + f.length[8] + 3, 5);
    return r;
}

AdifResult readAdif(const QByteArray &bytes, const AdifProgress &progress)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    const bool isUtf8 = !utf8.hasError();
    if (!isUtf8)
        text = decode1251(bytes);
    else if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    if (isFixedLayoutFile(text))
        return readFixed(text); // already decoded once, by the file's own encoding
    return readStandard(text, isUtf8, progress);
}

AdifResult import_adi(const QString &path, const AdifProgress &progress)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return {};
    return readAdif(bytes, progress);
}

} // namespace veltrano
