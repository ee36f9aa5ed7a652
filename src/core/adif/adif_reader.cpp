#include "core/adif/adif_reader.h"

#include "core/files/input_file.h"

#include "core/files/item_text.h"
#include "core/platform/platform.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>

#include <array>
#include <cstring>
#include <map>

#ifdef __linux__
#endif

namespace veltrano {

namespace {

// ---- Bytes and encodings ------------------------------------------------------------------

bool isBlank(uchar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Letters, digits and '_' of a field name; bytes above ASCII count as letters, so a name
// written in Cyrillic is still a name.
bool isNameByte(uchar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c >= 0x80;
}

uchar lower(uchar c) { return (c >= 'A' && c <= 'Z') ? uchar(c + 32) : c; }

// The length of the well-formed UTF-8 sequence at p, or 0 where none starts there.
int utf8Sequence(const uchar *p, const uchar *end)
{
    const uchar c = p[0];
    if (c < 0x80)
        return 1;
    int len;
    uchar lo = 0x80, hi = 0xBF; // the allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        if (c == 0xE0)
            lo = 0xA0; // no overlong forms
        else if (c == 0xED)
            hi = 0x9F; // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        if (c == 0xF0)
            lo = 0x90;
        else if (c == 0xF4)
            hi = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (end - p < len || p[1] < lo || p[1] > hi)
        return 0;
    for (int k = 2; k < len; ++k)
        if ((p[k] & 0xC0) != 0x80)
            return 0;
    return len;
}

bool isUtf8(QByteArrayView v)
{
    const uchar *p = reinterpret_cast<const uchar *>(v.data()), *end = p + v.size();
    while (p < end) {
        // Plain ASCII eight bytes at a time: most fields are nothing else.
        while (end - p >= 8) {
            quint64 w;
            std::memcpy(&w, p, 8);
            if (w & 0x8080808080808080ULL)
                break;
            p += 8;
        }
        if (p >= end)
            break;
        if (*p < 0x80) {
            ++p;
            continue;
        }
        const int n = utf8Sequence(p, end);
        if (n == 0)
            return false;
        p += n;
    }
    return true;
}

// Each field (and each fixed-layout line) decides its own encoding: valid UTF-8 is UTF-8,
// anything else Windows-1251, so one stray byte cannot spoil a whole log.
QString decodeText(QByteArrayView v)
{
    return isUtf8(v) ? QString::fromUtf8(v) : decode1251(v.toByteArray());
}

// The decoded beginning of a line (at least `chars` characters of it where it has them), in
// the encoding of the whole line.
QString decodeLineStart(QByteArrayView line, qsizetype chars)
{
    const bool utf8 = isUtf8(line);
    qsizetype take = qMin(line.size(), chars * 4);
    if (utf8)
        while (take < line.size() && (uchar(line[take]) & 0xC0) == 0x80)
            --take; // never cut a character in two
    const QByteArrayView start = line.first(take);
    return utf8 ? QString::fromUtf8(start) : decode1251(start.toByteArray());
}

// UTF-16 with a byte-order mark becomes UTF-8; a UTF-8 mark is dropped; anything else is
// read as it is.
QByteArrayView withoutMark(QByteArrayView bytes, QByteArray &converted)
{
    const auto starts = [&bytes](const char *mark, qsizetype n) {
        return bytes.size() >= n && std::memcmp(bytes.data(), mark, size_t(n)) == 0;
    };
    if (starts("\xFF\xFE", 2) || starts("\xFE\xFF", 2)) {
        QStringDecoder dec(starts("\xFF\xFE", 2) ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        converted = QString(dec.decode(bytes.sliced(2))).toUtf8();
        return converted;
    }
    if (starts("\xEF\xBB\xBF", 3))
        return bytes.sliced(3);
    return bytes;
}

// Where an end-of-header tag that starts at `lt` ends: <eoh>, or <eoh:N> with a length that is
// ignored; -1 where none starts there.
qsizetype eohTagEnd(const uchar *b, qsizetype n, qsizetype lt)
{
    if (lt + 5 > n || lower(b[lt + 1]) != 'e' || lower(b[lt + 2]) != 'o' || lower(b[lt + 3]) != 'h')
        return -1;
    qsizetype k = lt + 4;
    if (b[k] == '>')
        return k + 1;
    if (b[k] != ':')
        return -1;
    ++k;
    const qsizetype digits = k;
    while (k < n && b[k] >= '0' && b[k] <= '9')
        ++k;
    if (k == digits)
        return -1;
    if (k < n && b[k] == ':') {
        ++k;
        while (k < n && isNameByte(b[k]))
            ++k;
    }
    return (k < n && b[k] == '>') ? k + 1 : -1;
}

// The end of the first end-of-header tag at or after `from`, or -1.
qsizetype findHeaderEnd(const uchar *b, qsizetype n, qsizetype from)
{
    for (qsizetype i = from; i < n;) {
        const void *lt = std::memchr(b + i, '<', size_t(n - i));
        if (!lt)
            return -1;
        const qsizetype at = static_cast<const uchar *>(lt) - b;
        const qsizetype end = eohTagEnd(b, n, at);
        if (end >= 0)
            return end;
        i = at + 1;
    }
    return -1;
}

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

// The values of a fixed-layout line as written (date and times not reshaped), by field.
using FixedValues = std::array<QString, kQsoFieldCount>;
FixedValues fixedValues(QStringView line)
{
    static constexpr std::array<QsoField, 9> kOrder = {QsoField::QsoDate, QsoField::TimeOn, QsoField::TimeOff,
                                                       QsoField::Mode,    QsoField::Band,   QsoField::Stx,
                                                       QsoField::Call,    QsoField::RstSent, QsoField::RstRcvd};
    const FixedPositions f = fixedPositions(line);
    FixedValues v;
    for (std::size_t i = 0; i < kOrder.size(); ++i)
        v[std::size_t(kOrder[i])] = mid1(line, f.tagEnd[i] + 1, f.length[i]);
    v[std::size_t(QsoField::Note)] = mid1(line, f.tagEnd[8] + f.length[8] + 3, 5);
    return v;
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

// Where the fixed-layout reading starts: after the line that holds a header's end tag, where
// the lines from the top reach one before they reach a line in the fixed layout or the end
// of a record; 0 where there is no header.
qsizetype fixedHeaderEnd(const uchar *b, qsizetype n)
{
    qsizetype start = 0;
    while (start < n) {
        qsizetype end = start;
        while (end < n && b[end] != '\r' && b[end] != '\n')
            ++end;
        const QByteArrayView line(b + start, end - start);
        if (line.contains('<')) {
            qsizetype lead = 0;
            while (lead < line.size() && (line[lead] == ' ' || line[lead] == '\t'))
                ++lead;
            if (followsFixedLayout(decodeLineStart(line.sliced(lead), 1024)))
                return 0;
            for (qsizetype i = start; i < end; ++i) {
                if (b[i] != '<')
                    continue;
                if (eohTagEnd(b, n, i) >= 0)
                    return end;
                if (i + 4 < n && lower(b[i + 1]) == 'e' && lower(b[i + 2]) == 'o' && lower(b[i + 3]) == 'r'
                    && (b[i + 4] == '>' || b[i + 4] == ':'))
                    return 0;
            }
        }
        start = end + 1;
    }
    return 0;
}

// A '<' at `i` that opens something shaped like a tag: <NAME> or <NAME:digits...>.
bool looksLikeTag(const uchar *t, qsizetype n, qsizetype i)
{
    if (i >= n || t[i] != '<')
        return false;
    qsizetype k = i + 1;
    const qsizetype nameStart = k;
    while (k < n && isNameByte(t[k]))
        ++k;
    if (k == nameStart || k >= n)
        return false;
    if (t[k] == '>')
        return true;
    return t[k] == ':' && k + 1 < n && t[k + 1] >= '0' && t[k + 1] <= '9';
}

bool blankOnly(QByteArrayView v)
{
    for (const char c : v)
        if (!isBlank(uchar(c)))
            return false;
    return true;
}


// ---- The reader ---------------------------------------------------------------------------
//
// Works on the bytes as read: finds tags with memchr, jumps over each value by its declared
// length, recognises the dozen names it keeps without building strings, and copies only the
// kept values into the result, which decodes them when they are shown.

const std::array<bool, 256> kNameByte = [] {
    std::array<bool, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[std::size_t(c)] = isNameByte(uchar(c));
    return t;
}();

enum Tag { TCall, TQsoDate, TTimeOn, TTimeOff, TMode, TFreq, TBand, TRstSent, TRstRcvd, TStx, TStxString, TComment,
           TQslSent, TQslsDate, TQslSentVia, TSubmode, TQslVia, TQslRcvd, TDxcc, TKept, TEor = TKept, TEoh, TOther };

Tag tagOf(const uchar *p, qsizetype len)
{
    if (len < 3 || len > 12)
        return TOther;
    char s[12];
    for (qsizetype k = 0; k < len; ++k)
        s[k] = char(lower(p[k]));
    const auto is = [&s, len](const char *name) { return std::memcmp(s, name, std::size_t(len)) == 0; };
    switch (len) {
    case 3:
        return is("stx") ? TStx : is("eor") ? TEor : is("eoh") ? TEoh : TOther;
    case 4:
        return is("call") ? TCall : is("mode") ? TMode : is("freq") ? TFreq : is("band") ? TBand : is("dxcc") ? TDxcc : TOther;
    case 7:
        return is("time_on") ? TTimeOn : is("comment") ? TComment : is("submode") ? TSubmode : is("qsl_via") ? TQslVia : TOther;
    case 8:
        return is("qso_date") ? TQsoDate : is("time_off") ? TTimeOff : is("rst_sent") ? TRstSent
             : is("rst_rcvd") ? TRstRcvd : is("qsl_sent") ? TQslSent : is("qslsdate") ? TQslsDate
             : is("qsl_rcvd") ? TQslRcvd : TOther;
    case 10:
        return is("stx_string") ? TStxString : TOther;
    case 12:
        return is("qsl_sent_via") ? TQslSentVia : TOther;
    default:
        return TOther;
    }
}

// Skips blanks, remembering the long runs already crossed, so that no byte of a run is crossed
// twice however many declared lengths point into it.
class BlankSkipper {
public:
    BlankSkipper(const uchar *b, qsizetype n) : m_b(b), m_n(n) {}

    qsizetype skip(qsizetype from)
    {
        qsizetype q = from;
        for (int k = 0; k < 64; ++k, ++q)
            if (q >= m_n || !isBlank(m_b[q]))
                return q;
        auto next = m_runs.upper_bound(from);
        if (next != m_runs.begin()) {
            const auto known = std::prev(next);
            if (known->second > from)
                return known->second;
        }
        const qsizetype limit = next == m_runs.end() ? m_n : next->first;
        while (q < limit && isBlank(m_b[q]))
            ++q;
        if (q >= limit && next != m_runs.end()) { // ran into a known run: it goes on to its end
            q = next->second;
            m_runs.erase(next);
        }
        m_runs[from] = q;
        return q;
    }

private:
    const uchar *m_b;
    qsizetype m_n;
    std::map<qsizetype, qsizetype> m_runs; // start -> first byte that is not blank
};

// How many bytes a value declared `len` long takes: the bytes when a tag (or the end) follows
// them, else `len` characters (loggers count either), ended early at a tag the length runs into.
// A '<' inside the text ("> 10 Watts & < 100 Watts") is text: the value never ends there.
qsizetype valueBytes(const uchar *b, qsizetype n, BlankSkipper &blanks, qsizetype start, qsizetype len)
{
    if (len <= n - start) {
        qsizetype q = start + len;
        if (q == n || b[q] == '<')
            return len;
        if (isBlank(b[q])) {
            q = blanks.skip(q);
            if (q >= n || b[q] == '<')
                return len;
        }
    }
    qsizetype pos = start;
    for (qsizetype count = 0; count < len; ++count) {
        if (pos >= n || (b[pos] == '<' && looksLikeTag(b, n, pos)))
            return std::min(pos, n) - start;
        if (b[pos] < 0x80) {
            ++pos;
        } else {
            const int seq = utf8Sequence(b + pos, b + n);
            pos += seq > 0 ? seq : 1;
        }
    }
    return pos - start;
}

// One tag as the scanner finds it.
struct Token {
    enum Kind { Field, Eor, Eoh, Broken, Bare } kind = Bare;
    Tag tag = TOther;         // the field's name where it is one the reader keeps
    qsizetype lt = 0;         // where its '<' is
    qsizetype nameStart = 0;
    qsizetype nameLen = 0;
    qsizetype typeStart = 0;
    qsizetype typeLen = 0;
    qsizetype declared = 0;
    qsizetype valueStart = 0;
    qsizetype valueLen = 0;
};

// Finds the tags of ADIF text one after another: the one tokenizer of the reader and of
// forEachAdifField, so a record read back field by field reads as it did in the log.
class TagScanner {
public:
    TagScanner(const uchar *b, qsizetype n, qsizetype from = 0) : m_b(b), m_n(n), m_i(from), m_blanks(b, n) {}

    // The next tag, false at the end.
    bool next(Token &t)
    {
        const uchar *const b = m_b;
        const qsizetype n = m_n;
        for (;;) {
            if (m_i >= n)
                return false;
            const void *ltp = std::memchr(b + m_i, '<', std::size_t(n - m_i));
            if (!ltp) {
                m_i = n;
                return false;
            }
            const qsizetype lt = static_cast<const uchar *>(ltp) - b;
            qsizetype k = lt + 1;
            while (k < n && kNameByte[b[k]])
                ++k;
            const qsizetype nameLen = k - lt - 1;
            if (nameLen == 0) { // a lone '<' between fields is just text
                m_i = lt + 1;
                continue;
            }
            t.lt = lt;
            t.nameStart = lt + 1;
            t.nameLen = nameLen;
            t.typeLen = 0;
            if (k >= n || (b[k] != '>' && b[k] != ':')) {
                t.kind = Token::Broken;
                m_i = lt + 1;
                return true;
            }
            const Tag tag = tagOf(b + lt + 1, nameLen);
            if (b[k] == '>') {
                // Length-less tags: EOR ends a record, EOH a header, anything else is tolerated.
                t.kind = tag == TEor ? Token::Eor : tag == TEoh ? Token::Eoh : Token::Bare;
                m_i = k + 1;
                return true;
            }
            ++k; // <NAME:LEN[:TYPE]>
            qsizetype len = 0;
            const qsizetype digitsStart = k;
            while (k < n && b[k] >= '0' && b[k] <= '9' && k - digitsStart < 9)
                len = len * 10 + (b[k++] - '0');
            if (k == digitsStart) {
                t.kind = Token::Broken;
                m_i = k;
                return true;
            }
            if (k < n && b[k] == ':') {
                ++k;
                t.typeStart = k;
                while (k < n && kNameByte[b[k]])
                    ++k;
                t.typeLen = k - t.typeStart;
            }
            if (k >= n || b[k] != '>') {
                t.kind = Token::Broken;
                m_i = k;
                return true;
            }
            if (tag == TEor || tag == TEoh) { // a length on them means nothing
                t.kind = tag == TEor ? Token::Eor : Token::Eoh;
                m_i = k + 1;
                return true;
            }
            t.kind = Token::Field;
            t.tag = tag;
            t.declared = len;
            t.valueStart = k + 1;
            t.valueLen = valueBytes(b, n, m_blanks, t.valueStart, len);
            m_i = t.valueStart + t.valueLen;
            return true;
        }
    }

private:
    const uchar *m_b;
    qsizetype m_n;
    qsizetype m_i;
    BlankSkipper m_blanks;
};

class StandardReader {
public:
    // `placeBase` >= 0: only where each record lies is kept, counted from that many bytes before `b`.
    StandardReader(const uchar *b, qsizetype n, const AdifProgress &progress, AdifResult &r, bool whole,
                   qint64 placeBase = -1)
        : m_b(b), m_n(n), m_progress(progress), m_r(r), m_whole(whole), m_placeBase(placeBase) {}

    void run()
    {
        const uchar *const b = m_b;
        const qsizetype n = m_n;
        qsizetype i = 0;
        // A header is anything before the end-of-header tag in a file that does not open with a tag.
        {
            qsizetype k = 0;
            while (k < n && isBlank(b[k]))
                ++k;
            if (k < n && b[k] != '<') {
                const qsizetype eoh = findHeaderEnd(b, n, k);
                if (eoh >= 0) {
                    i = eoh;
                    m_r.header = true;
                    if (m_whole)
                        m_r.headerText = QByteArray(reinterpret_cast<const char *>(b), eoh);
                }
            }
        }
        TagScanner scan(b, n, i);
        Token t;
        qsizetype nextReport = 1 << 20;
        while (scan.next(t)) {
            if (t.lt >= nextReport && m_progress) {
                nextReport = t.lt + (1 << 20);
                if (!m_progress(double(t.lt) / double(n))) {
                    m_r.cancelled = true;
                    return;
                }
            }
            switch (t.kind) {
            case Token::Broken:
                m_broken = true;
                break;
            case Token::Bare:
                break;
            case Token::Eor:
                finish(t.lt);
                break;
            case Token::Eoh:
                // A header of tags alone: the fields before it were its own, not a record's.
                if (m_whole && !m_r.header && m_r.records.isEmpty() && m_r.skipped == 0)
                    m_r.headerText = QByteArray(reinterpret_cast<const char *>(b), t.lt);
                m_r.header = true;
                clear();
                break;
            case Token::Field: {
                if (!m_any)
                    m_recordStart = t.lt;
                // No logger writes a field this long: its record is skipped, not kept at the
                // cost of copying and decoding it.
                if (t.valueLen > kMaxFieldBytes)
                    m_broken = true;
                m_any = true;
                m_r.anyField = true;
                if (t.tag < TKept) {
                    m_start[t.tag] = t.valueStart;
                    m_len[t.tag] = t.valueLen;
                    m_has |= 1u << t.tag;
                }
                break;
            }
            }
        }
        if (m_any)
            finish(n);
    }

private:
    QByteArrayView value(Tag t) const
    {
        return (m_has & (1u << t)) ? QByteArrayView(m_b + m_start[t], m_len[t]) : QByteArrayView();
    }
    bool has(Tag t) const { return m_has & (1u << t); }

    void clear()
    {
        m_has = 0;
        m_any = false;
        m_broken = false;
    }

    void finish(qsizetype end)
    {
        if (m_broken || (m_any && (!has(TCall) || blankOnly(value(TCall)))))
            ++m_r.skipped;
        else if (m_any)
            keep(end);
        clear();
    }

    void keep(qsizetype end)
    {
        std::array<QByteArrayView, kQsoFieldCount> v{};
        quint32 flags = 0;
        v[int(QsoField::Call)] = value(TCall);
        if (has(TQsoDate)) {
            v[int(QsoField::QsoDate)] = value(TQsoDate);
            flags |= QsoList::HasDate;
        }
        if (has(TTimeOn)) {
            v[int(QsoField::TimeOn)] = timeDigits(value(TTimeOn));
            flags |= QsoList::HasTimeOn;
        }
        if (has(TTimeOff)) {
            v[int(QsoField::TimeOff)] = timeDigits(value(TTimeOff));
            flags |= QsoList::HasTimeOff;
        }
        v[int(QsoField::Mode)] = value(TMode);
        v[int(QsoField::Band)] = value(TBand);
        if (has(TFreq)) {
            v[int(QsoField::Freq)] = value(TFreq);
            flags |= QsoList::HasFreq;
        }
        v[int(QsoField::QslSent)] = value(TQslSent);
        v[int(QsoField::QslsDate)] = value(TQslsDate);
        v[int(QsoField::QslSentVia)] = value(TQslSentVia);
        v[int(QsoField::RstSent)] = value(TRstSent);
        v[int(QsoField::RstRcvd)] = value(TRstRcvd);
        v[int(QsoField::Note)] = value(TComment);
        v[int(QsoField::Stx)] = has(TStx) ? value(TStx) : value(TStxString);
        v[int(QsoField::Submode)] = value(TSubmode);
        v[int(QsoField::QslVia)] = value(TQslVia);
        v[int(QsoField::QslRcvd)] = value(TQslRcvd);
        v[int(QsoField::Dxcc)] = value(TDxcc);
        if (m_whole && m_placeBase >= 0) {
            m_r.records.add(v, flags, RecordPlace{m_placeBase + m_recordStart, end - m_recordStart});
            return;
        }
        if (m_whole)
            v[int(QsoField::Record)] = QByteArrayView(m_b + m_recordStart, end - m_recordStart);
        m_r.records.add(v, flags);
    }

    // The first four digits of a time (HHMMSS gives HHMM).
    static QByteArrayView timeDigits(QByteArrayView v)
    {
        qsizetype start = 0;
        while (start < v.size() && (v[start] < '0' || v[start] > '9'))
            ++start;
        qsizetype end = start;
        while (end < v.size() && end - start < 4 && v[end] >= '0' && v[end] <= '9')
            ++end;
        return v.sliced(start, end - start);
    }

    const uchar *m_b;
    qsizetype m_n;
    const AdifProgress &m_progress;
    AdifResult &m_r;
    bool m_whole;
    qint64 m_placeBase;
    qsizetype m_recordStart = 0;
    std::array<qsizetype, TKept> m_start{};
    std::array<qsizetype, TKept> m_len{};
    unsigned m_has = 0;
    bool m_any = false;
    bool m_broken = false;
};

// Calls `line` with each line from `from` on (split at every CR and every LF) until it
// returns false.
template<typename F>
void forEachLine(const uchar *b, qsizetype n, qsizetype from, F line)
{
    qsizetype start = from;
    for (;;) {
        qsizetype end = start;
        while (end < n && b[end] != '\r' && b[end] != '\n')
            ++end;
        if (!line(QByteArrayView(b + start, end - start)) || end >= n)
            return;
        start = end + 1;
    }
}

bool isFixedLayoutFile(const uchar *b, qsizetype n, qsizetype from)
{
    bool fixed = true;
    forEachLine(b, n, from, [&fixed](QByteArrayView line) {
        if (!line.contains('<'))
            return true;
        qsizetype lead = 0;
        while (lead < line.size() && (line[lead] == ' ' || line[lead] == '\t'))
            ++lead;
        fixed = followsFixedLayout(decodeLineStart(line.sliced(lead), 1024));
        return fixed;
    });
    return fixed;
}

// A fixed-layout record written out as the standard reading reads it: its nine tags with their
// names and type as the layout writes them, each with the length of its value.
QByteArray fixedRecordText(const FixedValues &raw)
{
    static constexpr std::array<QsoField, 9> kOrder = {QsoField::QsoDate, QsoField::TimeOn, QsoField::TimeOff,
                                                       QsoField::Mode,    QsoField::Band,   QsoField::Stx,
                                                       QsoField::Call,    QsoField::RstSent, QsoField::RstRcvd};
    static constexpr const char *kNames[] = {"qso_date", "time_on", "time_off", "mode", "band", "stx",
                                             "call", "rst_sent", "rst_rcvd"};
    QByteArray out;
    for (std::size_t i = 0; i < kOrder.size(); ++i) {
        const QByteArray v = raw[std::size_t(kOrder[i])].toUtf8();
        out += '<';
        out += kNames[i];
        out += ':';
        out += QByteArray::number(v.size());
        if (i == 0)
            out += ":d";
        out += '>';
        out += v;
    }
    return out;
}

void readFixed(const uchar *b, qsizetype n, qsizetype from, const AdifProgress &progress, AdifResult &r,
               bool whole)
{
    r.fixedLayout = true;
    qsizetype nextReport = from + (1 << 20);
    forEachLine(b, n, from, [&](QByteArrayView line) {
        // Reported by lines as the standard reading is by bytes, so a huge file can be cancelled.
        const qsizetype at = line.data() - reinterpret_cast<const char *>(b);
        if (progress && at >= nextReport) {
            nextReport = at + (1 << 20);
            if (!progress(double(at) / double(n))) {
                r.cancelled = true;
                return false;
            }
        }
        ItemTextReader reader(decodeText(line));
        while (auto item = reader.next()) {
            if (item->text.isEmpty())
                continue; // gives no record, and a line of commas holds millions of them
            // Kept as written and reshaped when shown, as the standard reading's values are, so
            // the log's own date stays at hand.
            const FixedValues raw = fixedValues(item->text);
            if (raw[std::size_t(QsoField::Stx)].isEmpty())
                continue;
            std::array<QByteArray, kQsoFieldCount> utf8;
            std::array<QByteArrayView, kQsoFieldCount> v{};
            for (std::size_t f = 0; f < raw.size(); ++f) {
                utf8[f] = raw[f].toUtf8();
                v[f] = utf8[f];
            }
            if (whole) {
                utf8[std::size_t(QsoField::Record)] = fixedRecordText(raw);
                v[std::size_t(QsoField::Record)] = utf8[std::size_t(QsoField::Record)];
            }
            r.records.add(v, QsoList::HasDate | QsoList::HasTimeOn | QsoList::HasTimeOff);
        }
        return true;
    });
}

// Up to `bytes` bytes from the start of a value, never cutting a UTF-8 character.
QByteArrayView headOf(QByteArrayView v, qsizetype bytes, bool utf8)
{
    if (v.size() <= bytes)
        return v;
    if (utf8)
        while (bytes > 0 && (uchar(v[bytes]) & 0xC0) == 0x80)
            --bytes;
    return v.first(bytes);
}

// Up to `bytes` bytes from the end of a value, never cutting a UTF-8 character.
QByteArrayView tailOf(QByteArrayView v, qsizetype bytes, bool utf8)
{
    if (v.size() <= bytes)
        return v;
    qsizetype from = v.size() - bytes;
    if (utf8)
        while (from < v.size() && (uchar(v[from]) & 0xC0) == 0x80)
            ++from;
    return v.sliced(from);
}

} // namespace

QsoRecord parseFixedLine(QStringView line)
{
    const FixedValues v = fixedValues(line);
    const auto at = [&v](QsoField f) { return v[std::size_t(f)]; };
    QsoRecord r;
    r.qso_date = reshapeDate(at(QsoField::QsoDate));
    r.time_on = reshapeTime(at(QsoField::TimeOn));
    r.time_off = reshapeTime(at(QsoField::TimeOff));
    r.mode = at(QsoField::Mode);
    r.band = at(QsoField::Band);
    r.stx = at(QsoField::Stx);
    r.call = at(QsoField::Call);
    r.rst_sent = at(QsoField::RstSent);
    r.rst_rcvd = at(QsoField::RstRcvd);
    r.note = at(QsoField::Note);
    return r;
}

namespace {
// A length in m_bytes: seven bits a byte, the low ones first, the top bit saying more follow.
int lengthBytes(quint64 v)
{
    int n = 1;
    while (v >= 0x80) {
        v >>= 7;
        ++n;
    }
    return n;
}

char *putLength(char *to, quint64 v)
{
    while (v >= 0x80) {
        *to++ = char(uchar(v) | 0x80);
        v >>= 7;
    }
    *to++ = char(v);
    return to;
}

quint64 takeLength(const char *&p)
{
    quint64 v = 0;
    for (int shift = 0;; shift += 7) {
        const uchar c = uchar(*p++);
        v |= quint64(c & 0x7F) << shift;
        if (!(c & 0x80))
            return v;
    }
}
} // namespace

QByteArrayView QsoList::raw(const Entry &e, int f) const
{
    const char *p = m_bytes.constData() + e.offset;
    for (int k = 0; k < f; ++k)
        p += takeLength(p);
    const quint64 length = takeLength(p);
    if (f == int(QsoField::Record) && (e.flags & ByPlace))
        return {};
    return QByteArrayView(p, qsizetype(length));
}

void QsoList::add(const std::array<QByteArrayView, kQsoFieldCount> &values, quint32 flags, RecordPlace place)
{
    Entry e;
    e.offset = quint64(m_bytes.size());
    e.flags = flags | (place.isValid() ? quint32(ByPlace) : 0u);
    constexpr std::size_t kRecord = std::size_t(QsoField::Record);
    qsizetype total = 0;
    for (std::size_t f = 0; f < values.size(); ++f) {
        if (f == kRecord && place.isValid())
            total += lengthBytes(quint64(place.length)) + lengthBytes(quint64(place.offset));
        else
            total += lengthBytes(quint64(values[f].size())) + values[f].size();
    }
    m_bytes.resize(m_bytes.size() + total); // one growth a record, within the reserved room
    char *to = m_bytes.data() + e.offset;
    for (std::size_t f = 0; f < values.size(); ++f) {
        if (f == kRecord && place.isValid()) {
            // Its length, then where it lies: no bytes of its own.
            to = putLength(to, quint64(place.length));
            to = putLength(to, quint64(place.offset));
            continue;
        }
        to = putLength(to, quint64(values[f].size()));
        if (!values[f].isEmpty())
            std::memcpy(to, values[f].data(), std::size_t(values[f].size()));
        to += values[f].size();
        if (!isUtf8(values[f]))
            e.flags |= 1u << f;
    }
    m_entries.append(e);
}

RecordPlace QsoList::recordPlace(qsizetype i) const
{
    const Entry &e = m_entries[i];
    if (!(e.flags & ByPlace))
        return {};
    const char *p = m_bytes.constData() + e.offset;
    for (int k = 0; k < int(QsoField::Record); ++k)
        p += takeLength(p);
    RecordPlace place;
    place.length = qint64(takeLength(p));
    place.offset = qint64(takeLength(p));
    return place;
}

bool QsoList::holdsRecord(qsizetype i, QByteArrayView text) const
{
    const Entry &e = m_entries[i];
    // A record starts at its first tag: text moved by a byte or more does not.
    if (!text.startsWith('<'))
        return false;
    QByteArrayView call, date;
    bool hasDate = false;
    forEachAdifField(text, [&](const AdifField &f) {
        const Tag tag = tagOf(reinterpret_cast<const uchar *>(f.name.data()), f.name.size());
        if (tag == TCall)
            call = f.value;
        else if (tag == TQsoDate) {
            date = f.value;
            hasDate = true;
        }
    });
    return call == raw(e, int(QsoField::Call)) && hasDate == bool(e.flags & HasDate)
           && date == raw(e, int(QsoField::QsoDate));
}

QString QsoList::field(qsizetype i, QsoField field, qsizetype maxChars) const
{
    const Entry &e = m_entries[i];
    // The list shows the frequency where the log gives one, else the band.
    const int f = (field == QsoField::Band && (e.flags & HasFreq)) ? int(QsoField::Freq) : int(field);
    QByteArrayView v = raw(e, f);
    const bool utf8 = !(e.flags & (1u << f));
    const auto decode = [utf8](QByteArrayView x) { return utf8 ? QString::fromUtf8(x) : decode1251(x.toByteArray()); };
    switch (field) {
    case QsoField::QsoDate:
        if (!(e.flags & HasDate))
            return {};
        // Only the first six and the last two characters count; a huge value is not
        // decoded whole for them.
        if (v.size() > 64)
            return reshapeDate(decode(headOf(v, 32, utf8)) + decode(tailOf(v, 12, utf8)));
        return reshapeDate(decode(v));
    case QsoField::TimeOn:
    case QsoField::TimeOff:
        if (!(e.flags & (field == QsoField::TimeOn ? HasTimeOn : HasTimeOff)))
            return {};
        return reshapeTime(decode(v));
    default:
        break;
    }
    if (maxChars < 0)
        return decode(v);
    return decode(headOf(v, utf8 ? maxChars * 4 : maxChars, utf8)).left(maxChars);
}

QByteArrayView QsoList::record(qsizetype i) const
{
    return raw(m_entries[i], int(QsoField::Record));
}

void forEachAdifField(QByteArrayView record, const std::function<void(const AdifField &)> &field)
{
    const auto *b = reinterpret_cast<const uchar *>(record.data());
    TagScanner scan(b, record.size());
    Token t;
    while (scan.next(t)) {
        if (t.kind != Token::Field)
            continue;
        AdifField f;
        f.name = record.sliced(t.nameStart, t.nameLen);
        f.type = t.typeLen > 0 ? record.sliced(t.typeStart, t.typeLen) : QByteArrayView();
        f.value = record.sliced(t.valueStart, t.valueLen);
        f.declared = t.declared;
        field(f);
    }
}

QString unusableLogReason(const AdifResult &r)
{
    // In the program's language: the windows and the command line show it as it is.
    const auto say = [](const char *text) { return QCoreApplication::translate("AdifReader", text); };
    if (!r.records.isEmpty() || r.cancelled)
        return {};
    if (!r.openError.isEmpty())
        return say(QT_TRANSLATE_NOOP("AdifReader", "файл не читается: %1")).arg(r.openError);
    if (r.binary)
        return say(QT_TRANSLATE_NOOP("AdifReader", "это не текстовый файл и не лог ADIF"));
    if (r.blank)
        return say(QT_TRANSLATE_NOOP("AdifReader", "файл пуст"));
    if (r.skipped > 0)
        return say(QT_TRANSLATE_NOOP("AdifReader", "ни одна запись лога не годится (записей без позывного или с испорченным полем: %1)"))
            .arg(r.skipped);
    if (r.header && !r.anyField)
        return say(QT_TRANSLATE_NOOP("AdifReader", "в логе только заголовок, QSO нет"));
    return say(QT_TRANSLATE_NOOP("AdifReader", "в файле нет записей ADIF"));
}

QString QsoList::value(qsizetype i, QsoField field) const
{
    const Entry &e = m_entries[i];
    const int f = int(field);
    const QByteArrayView v = raw(e, f);
    return (e.flags & (1u << f)) ? decode1251(v.toByteArray()) : QString::fromUtf8(v);
}

QsoRecord QsoList::at(qsizetype i) const
{
    QsoRecord r;
    r.call = field(i, QsoField::Call);
    r.qso_date = field(i, QsoField::QsoDate);
    r.time_on = field(i, QsoField::TimeOn);
    r.time_off = field(i, QsoField::TimeOff);
    r.mode = field(i, QsoField::Mode);
    r.band = field(i, QsoField::Band);
    r.rst_sent = field(i, QsoField::RstSent);
    r.rst_rcvd = field(i, QsoField::RstRcvd);
    r.note = field(i, QsoField::Note);
    r.stx = field(i, QsoField::Stx);
    return r;
}

AdifResult readAdif(const QByteArray &bytes, const AdifProgress &progress, const AdifOptions &options)
{
    QByteArray converted;
    const QByteArrayView text = withoutMark(bytes, converted);
    const auto *b = reinterpret_cast<const uchar *>(text.data());
    const qsizetype n = text.size();
    AdifResult r;
    r.blank = blankOnly(text);
    // A log is text: a NUL byte near the start means a picture, an archive or the like, whose
    // bytes would otherwise read as a few nonsense contacts.
    if (n > 0 && std::memchr(b, 0, std::size_t(qMin<qsizetype>(n, 4096)))) {
        r.binary = true;
        return r;
    }
    const qsizetype first = fixedHeaderEnd(b, n);
    if (isFixedLayoutFile(b, n, first)) {
        if (first > 0)
            r.header = true;
        readFixed(b, n, first, progress, r, options.wholeRecords);
    } else {
        // Only the pages written to count, so room for the whole text costs nothing unused.
        r.records.reserveBytes(n);
        // Places count in the bytes given (past a UTF-8 mark); UTF-16 was converted, so its
        // records are kept whole.
        const bool places = options.wholeRecords && options.placesOnly && converted.isEmpty();
        StandardReader(b, n, progress, r, options.wholeRecords, places ? qint64(text.data() - bytes.constData()) : -1).run();
    }
    r.records.squeeze();
    return r;
}

AdifResult import_adi(const QString &path, const AdifProgress &progress, const AdifOptions &options)
{
    QFile f;
    // A log has no size limit, but it must be a file: a FIFO or a device would never end.
    const InputCheck check = openInputFile(f, path);
    if (!check.ok()) {
        AdifResult r;
        r.openError = inputProblemText(check);
        return r;
    }
    // A file with NUL bytes at its start is no log whatever its size: refused before the rest
    // of it is read (a 2 GB file of zeros would otherwise be read whole first).
    // UTF-16 (with its mark) is text whose every other byte may be NUL: its check comes once it is
    // converted.
    const QByteArray head = f.peek(4096);
    const bool utf16 = head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF");
    if (!utf16 && head.contains('\0')) {
        AdifResult r;
        r.blank = false;
        r.binary = true;
        return r;
    }
    // The file is read whole into fresh memory, which costs a page fault every 4 KB; on a
    // virtual machine those faults took longer than the reading itself, so a big file's buffer
    // asks for huge pages where the system has them.
    const qint64 size = f.size();
    if (size >= (qint64(1) << 21)) {
        if (char *mem = platform::takeHugeBuffer(size_t(size))) {
            const qint64 got = f.read(mem, size);
            AdifResult r;
            if (got == size && f.atEnd())
                r = readAdif(QByteArray::fromRawData(static_cast<const char *>(mem), qsizetype(size)), progress, options);
            platform::releaseHugeBuffer(mem, size_t(size));
            if (got == size && f.atEnd())
                return r;
            f.seek(0); // changed while being read: read it the plain way
        }
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        AdifResult r;
        r.openError = f.errorString();
        return r;
    }
    return readAdif(bytes, progress, options);
}

} // namespace veltrano
