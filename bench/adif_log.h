/*
 * Builds ADIF bytes from Options with one seeded Random, so a given seed always gives the same log
 * and the same expected records. Each record draws its values from that Random, then either writes
 * the fixed one-line layout or collects the fields, shuffles them, writes them in one of four tag
 * styles and may damage them. Alongside, it pushes the QsoRecord a reader should give, with dates
 * as dd.mm.yy and times as hh:mm. The order of `rnd` calls shapes the output: adding or moving one
 * draw changes every later record.
 */
#pragma once
// A deterministic ADIF log in the styles of several loggers: upper, lower and mixed-case tags,
// fields in any order, 16 fields a record, some records over several lines, lengths in bytes
// or (some UTF-8 loggers) in characters, UTF-8 or Windows-1251 names, with or without a
// header; or the fixed one-record-per-line layout. Also gives the records a reader must find,
// and can damage records the way broken exports do. Used by the benchmark and the tests.
#include "core/adif/adif_reader.h"
#include "core/files/item_text.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <algorithm>

namespace veltrano::adiflog {

struct Options {
    int contacts = 1000;
    bool utf8 = true;     // else Windows-1251
    bool header = true;
    bool fixedLayout = false;
    bool damaged = false; // every so often a broken tag, a wrong length, a record without CALL
    // Seed 0 still works: the constructor turns it into state 1.
    quint32 seed = 1;
};

class Random {
public:
    // The odd multiplier spreads neighbouring seeds (1, 2, 3…) far apart before the first shift.
    explicit Random(quint32 seed) : m_state(seed * 2654435761u + 1) {}
    // Xorshift with shifts 13, 17 and 5: a nonzero state never becomes zero.
    quint32 next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    // `n` must be at least 1; below(7) gives 0 to 6.
    int below(int n) { return int(next() % quint32(n)); }

private:
    quint32 m_state;
};

// two(3) is "03"; rightJustified never cuts, so two(123) stays "123".
inline QByteArray two(int v) { return QByteArray::number(v).rightJustified(2, '0'); }

// The log's bytes; `expected` (when given) receives the records a correct reading gives,
// which for a damaged log is left empty.
inline QByteArray generate(const Options &o, QVector<QsoRecord> *expected = nullptr)
{
    // Each string is UTF-8 source text; `text` re-encodes it for the log.
    static const char *const kNames[] = {"Иван", "Jürgen", "Пётр", "Ольга", "John", "Алексей", "Zoë", "Мария"};
    static const char *const kQth[] = {"Москва", "Berlin", "Новосибирск", "Łódź", "Kyiv", "Екатеринбург"};
    static const char *const kModes[] = {"SSB", "CW", "FT8", "FT4", "RTTY", "FM"};
    static const char *const kBands[] = {"160M", "80M", "40M", "20M", "15M", "10M", "2M"};
    // Read with the same `bandIndex` as kBands, so both tables must keep seven entries in the same
    // order.
    static const char *const kFreqs[] = {"1.840", "3.573", "7.074", "14.074000", "21.074", "28.074", "144.300"};
    static const char *const kComments[] = {"tnx QSO, 73!", "спасибо за связь, 73!", "<3 gl", "", "QSL via bureau",
                                            "до встречи в эфире"};
    Random rnd(o.seed);
    // Windows-1251 has no Latin letters with marks: such names are left out of those logs.
    const auto text = [&o](const char *utf8Text) {
        const QString s = QString::fromUtf8(utf8Text);
        return o.utf8 ? s.toUtf8() : encode1251(s);
    };
    // Under Windows-1251, "Jürgen", "Zoë" and "Łódź" fail this and are never picked.
    const auto usable = [&o](const char *utf8Text) { return o.utf8 || unencodable1251(QString::fromUtf8(utf8Text)).isEmpty(); };
    // Draws again until a usable entry comes up; each table needs at least one entry that
    // Windows-1251 can hold.
    const auto pick = [&rnd, &usable](const char *const *list, int n) {
        for (;;) {
            const char *s = list[rnd.below(n)];
            if (usable(s))
                return s;
        }
    };

    QByteArray out;
    // A size guess: about 300 bytes a tagged record, 150 a fixed line, 200 for the header.
    out.reserve(qsizetype(o.contacts) * (o.fixedLayout ? 150 : 300) + 200);
    if (o.header)
        out += o.fixedLayout ? "Log, fixed layout\r\n<adif_ver:5>3.1.0<eoh>\r\n"
                             : "Generated log for the reader's tests and benchmark\r\n<ADIF_VER:5>3.1.4\r\n"
                               "<PROGRAMID:8>Veltrano <PROGRAMVERSION:3>1.0 <EOH>\r\n\r\n";
    for (int i = 0; i < o.contacts; ++i) {
        // Day stops at 28, so every month's date exists.
        const int year = 2000 + rnd.below(25), month = 1 + rnd.below(12), day = 1 + rnd.below(28);
        const int hour = rnd.below(24), minute = rnd.below(60), second = rnd.below(60);
        const QByteArray date = QByteArray::number(year) + two(month) + two(day);
        // Half the time seconds are added, so `on` is 4 or 6 characters.
        const QByteArray on = two(hour) + two(minute) + (rnd.below(2) ? two(second) : QByteArray());
        // Wraps: from 23:58, off is 00:05 or 23:05.
        const QByteArray off = two((hour + rnd.below(2)) % 24) + two((minute + 7) % 60);
        // "QQ", a digit and two letters, with a third letter in one call of four: at most six
        // bytes.
        const QByteArray call = QByteArray("QQ") + QByteArray::number(rnd.below(10)) + char('A' + rnd.below(26))
                                + char('A' + rnd.below(26)) + (rnd.below(4) ? QByteArray() : QByteArray(1, char('A' + rnd.below(26))));
        const int bandIndex = rnd.below(7);
        const QByteArray mode = kModes[rnd.below(6)];
        // CW and RTTY send 599, FT modes "-1" and a digit, others 59.
        const QByteArray rstSent = mode == "CW" || mode == "RTTY" ? "599" : (mode.startsWith("FT") ? "-1" + QByteArray::number(rnd.below(10)) : "59");
        const QByteArray rstRcvd = mode == "CW" || mode == "RTTY" ? "579" : (mode.startsWith("FT") ? "-0" + QByteArray::number(rnd.below(10)) : "57");
        // Runs 1 to 999, then starts again at 1.
        const QByteArray stx = QByteArray::number(1 + i % 999);

        if (o.fixedLayout) {
            // One record a line, every length one digit; now and then a blank line, leading
            // blanks, or a line whose stx is empty (no record).
            const bool noStx = rnd.below(20) == 0;
            const QByteArray band = kBands[bandIndex];
            // Calls are at most six bytes, so this keeps them whole.
            const QByteArray shortCall = call.left(9);
            // Every value here is under ten bytes, so each length is one digit.
            QByteArray line = (rnd.below(10) == 0 ? "  " : "") + QByteArray("<qso_date:8:d>") + date + "<time_on:4>"
                              + on.left(4) + "<time_off:4>" + off + "<mode:" + QByteArray::number(mode.size()) + ">"
                              + mode + "<band:" + QByteArray::number(band.size()) + ">" + band + "<stx:"
                              + (noStx ? "0>" : QByteArray::number(stx.size()) + ">" + stx) + "<call:"
                              + QByteArray::number(shortCall.size()) + ">" + shortCall + "<rst_sent:"
                              + QByteArray::number(rstSent.size()) + ">" + rstSent + "<rst_rcvd:"
                              + QByteArray::number(rstRcvd.size()) + ">" + rstRcvd + "<eor>\r\n";
            if (rnd.below(15) == 0)
                line += "\r\n";
            out += line;
            // Expected time_on keeps only hh:mm even when `on` has seconds.
            if (expected && !noStx)
                expected->push_back({QString::fromLatin1(stx), QString::fromLatin1(shortCall),
                                     QString::fromLatin1(date.mid(6, 2) + "." + date.mid(4, 2) + "." + date.mid(2, 2)),
                                     QString::fromLatin1(on.left(2) + ":" + on.mid(2, 2)),
                                     QString::fromLatin1(off.left(2) + ":" + off.right(2)), QString::fromLatin1(mode),
                                     QString::fromLatin1(band), QString::fromLatin1(rstSent),
                                     QString::fromLatin1(rstRcvd), QStringLiteral("or>")});
            continue;
        }

        const int style = rnd.below(4); // 0 upper, one line; 1 lower, no blanks; 2 mixed, a line each; 3 upper, typed
        // Only UTF-8 logs in style 2 count characters; the same style in Windows-1251 counts
        // bytes.
        const bool characters = o.utf8 && style == 2; // this logger counts characters, not bytes
        const bool withFreq = rnd.below(3) != 0, withStxString = rnd.below(5) == 0, withOff = rnd.below(6) != 0;
        const char *nameText = pick(kNames, 8);
        const char *qthText = pick(kQth, 6);
        const char *commentText = pick(kComments, 6);
        struct F {
            QByteArray name, value;
            int chars;
        };
        // Without `chars`, the character count is the byte count, right for ASCII values.
        const auto f = [&](const char *name, const QByteArray &v, int chars = -1) { return F{name, v, chars < 0 ? int(v.size()) : chars}; };
        // "Иван" is four characters but eight UTF-8 bytes; the name is left empty and set by the
        // caller.
        const auto t = [&](const char *utf8Text) { return f("", text(utf8Text), int(QString::fromUtf8(utf8Text).size())); };
        QVector<F> fields = {
            f("CALL", call), f("QSO_DATE", date), f("TIME_ON", on), f("BAND", kBands[bandIndex]), f("MODE", mode),
            f("RST_SENT", rstSent), f("RST_RCVD", rstRcvd), f("OPERATOR", "QQ1OP"), f("STATION_CALLSIGN", "QQ1OP"),
            f("GRIDSQUARE", "KO85" + QByteArray(1, char('a' + rnd.below(20)))), f("TX_PWR", QByteArray::number(5 + rnd.below(100))),
        };
        F name = t(nameText), qth = t(qthText), comment = t(commentText);
        name.name = "NAME";
        qth.name = "QTH";
        comment.name = "COMMENT";
        fields << name << qth << comment;
        // One record in five sends the serial as "A" plus the number.
        fields << (withStxString ? f("STX_STRING", "A" + stx) : f("STX", stx));
        if (withFreq)
            fields << f("FREQ", kFreqs[bandIndex]);
        else
            fields << f("SRX", QByteArray::number(rnd.below(999)));
        if (withOff)
            fields << f("TIME_OFF", off);
        else
            fields << f("CONT", "EU");
        // Fisher–Yates shuffle: any order of the 16 fields can come out.
        for (int k = int(fields.size()) - 1; k > 0; --k)
            std::swap(fields[k], fields[rnd.below(k + 1)]);

        bool noCall = false, broken = false;
        QByteArray rec;
        for (const F &fld : fields) {
            QByteArray tagName = fld.name;
            if (style == 1)
                tagName = tagName.toLower();
            else if (style == 2)
                tagName = tagName.left(1) + tagName.mid(1).toLower();
            // "Пётр" gets 4 in a UTF-8 style 2 record and 8 in the other UTF-8 styles.
            QByteArray length = QByteArray::number(characters ? fld.chars : int(fld.value.size()));
            // Style 3 adds a type: D for the date, S for text, none for FREQ and TX_PWR.
            if (style == 3 && fld.name == "QSO_DATE")
                length += ":D";
            else if (style == 3 && fld.name != "FREQ" && fld.name != "TX_PWR")
                length += ":S";
            // About one field in 40 of a damaged log is spoiled one of four ways.
            if (o.damaged && rnd.below(40) == 0) {
                switch (rnd.below(4)) {
                case 0: // a length far too long for its value
                    length = "999999";
                    break;
                case 1: // a length one too short
                    length = QByteArray::number(qMax<qsizetype>(0, fld.value.size() - 1));
                    break;
                case 2: // a tag without its length
                    length = "X";
                    broken = true;
                    break;
                // On any field but CALL this case leaves the field as it was.
                default: // no CALL at all
                    if (fld.name == "CALL") {
                        noCall = true;
                        continue;
                    }
                }
            }
            rec += "<" + tagName + ":" + length + ">" + fld.value;
            // Style 1 writes fields with nothing between, style 2 a line each, the rest a space.
            rec += style == 1 ? "" : (style == 2 ? "\r\n" : " ");
        }
        rec += style == 1 ? "<eor>\n" : (style == 2 ? "<Eor>\r\n\r\n" : "<EOR>\r\n");
        // One damaged record in 50 also gets a stray "<" or "<oops " at a random byte.
        if (o.damaged && rnd.below(50) == 0)
            rec.insert(rnd.below(int(rec.size())), rnd.below(2) ? "<" : "<oops ");
        out += rec;
        // A damaged log pushes no records at all, even for records that came out whole.
        if (expected && !o.damaged && !noCall && !broken) {
            QsoRecord q;
            q.call = QString::fromLatin1(call);
            q.qso_date = QString::fromLatin1(date.mid(6, 2) + "." + date.mid(4, 2) + "." + date.mid(2, 2));
            q.time_on = QString::fromLatin1(on.left(2) + ":" + on.mid(2, 2));
            // Records with CONT in place of TIME_OFF expect an empty time_off.
            q.time_off = withOff ? QString::fromLatin1(off.left(2) + ":" + off.mid(2, 2)) : QString();
            q.mode = QString::fromLatin1(mode);
            // When FREQ was written the expected band is the frequency text, otherwise the band
            // name.
            q.band = QString::fromLatin1(withFreq ? kFreqs[bandIndex] : kBands[bandIndex]);
            q.rst_sent = QString::fromLatin1(rstSent);
            q.rst_rcvd = QString::fromLatin1(rstRcvd);
            q.stx = QString::fromLatin1(withStxString ? "A" + stx : stx);
            // The note keeps the full text, whichever encoding the log used.
            q.note = QString::fromUtf8(commentText);
            expected->push_back(q);
        }
    }
    return out;
}

} // namespace veltrano::adiflog
