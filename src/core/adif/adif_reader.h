#pragma once
// ADIF contacts for the card log. Files in the fixed one-record-per-line layout are read by
// their character positions; every other file as standard ADIF (fields by name, any order).
// Text is UTF-8 where a field (a line, in the fixed layout) is valid UTF-8, else Windows-1251;
// UTF-16 with a byte-order mark is read too. Every input is read in time linear in its size.
#include <QByteArray>
#include <QString>
#include <QVector>

#include <array>
#include <functional>

namespace veltrano {

struct QsoRecord {
    QString stx;
    QString call;
    QString qso_date;  // 12.06.06
    QString time_on;   // 12:30
    QString time_off;
    QString mode;
    QString band;
    QString rst_sent;
    QString rst_rcvd;
    QString note;
};

// The fields of a contact, in the import list's column order; `Stx` is not shown. The fields
// after it are kept for making cards from a whole log (the frequency, the submode, the QSL sent
// state, the QSL manager, whether their card came and the DXCC entity code the logger gave);
// `Record` is the record's whole text where the reading was asked to keep it.
enum class QsoField { Call, QsoDate, TimeOn, TimeOff, Mode, Band, RstSent, RstRcvd, Note, Stx,
                      Freq, QslSent, QslsDate, QslSentVia, Submode, QslVia, QslRcvd, Dxcc, Record, Count };
constexpr int kQsoFieldCount = int(QsoField::Count);

// Where a record lies in the bytes it was read from, for a list that kept only that
// (AdifOptions::placesOnly): the sent-ADIF reads it again from the same file (LogRecordReader).
struct RecordPlace {
    qint64 offset = -1;
    qint64 length = 0;
    bool isValid() const { return offset >= 0; }
};

// The contacts of a file, kept compactly: the bytes of each record's fields one after another
// in one buffer, each after its length (a byte for most), decoded (and the date and times
// reshaped) only when a field is asked for. An entry is a few bytes beside them, so a log of tiny
// records costs a small multiple of its size. Copies share the buffer.
class QsoList {
public:
    qsizetype size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    QsoRecord at(qsizetype i) const;
    // One field as shown; with maxChars >= 0 at most that many characters of it, so a cell of
    // a huge field costs no more than the cell.
    QString field(qsizetype i, QsoField f, qsizetype maxChars = -1) const;
    // One field as the log wrote it: the date as YYYYMMDD, the start time as its first four
    // digits, `Band` the BAND field alone (where `field` shows the frequency when there is one).
    QString value(qsizetype i, QsoField f) const;
    // The record's text as the file holds it (from its first tag up to its end-of-record tag),
    // or empty where the reading did not keep records (or kept only their places). Read it with
    // forEachAdifField.
    QByteArrayView record(qsizetype i) const;
    // Where the record lies in the bytes read, where the reading kept only that.
    RecordPlace recordPlace(qsizetype i) const;
    // Whether `text` (read again from a record's place) is still that record: its call and date
    // are the ones the list holds, so a log changed since is not taken for the one read.
    bool holdsRecord(qsizetype i, QByteArrayView text) const;

    // For the reader. Values are bytes as read, each decoded by its own encoding; the date and
    // the times are reshaped when their flag says they were present, and the frequency is shown
    // for the band when its flag says the log gave one. With a `place` the record's text is not
    // kept (values[Record] is not used), only where it lies.
    enum Flag : quint32 { HasDate = 1u << 24, HasTimeOn = 1u << 25, HasTimeOff = 1u << 26, HasFreq = 1u << 27,
                          ByPlace = 1u << 28 };
    void add(const std::array<QByteArrayView, kQsoFieldCount> &values, quint32 flags, RecordPlace place = {});
    void reserveBytes(qsizetype n) { m_bytes.reserve(n); }
    void squeeze() { m_bytes.squeeze(); m_entries.squeeze(); }

private:
    struct Entry {
        quint64 offset; // of its first field's length in m_bytes
        quint32 flags;  // bit f (below 24): field f is Windows-1251, not UTF-8
    };
    QByteArrayView raw(const Entry &e, int f) const;
    QByteArray m_bytes;
    QVector<Entry> m_entries;
};

// The longest value a record may hold; a record with a longer one is skipped (no logger writes
// one: a QSO's longest fields, notes and comments, stay within a few kilobytes).
inline constexpr qsizetype kMaxFieldBytes = 64 * 1024;

struct AdifResult {
    QsoList records;
    int skipped = 0;        // records the standard reading could not use (no CALL, a broken tag, a field
                            // longer than kMaxFieldBytes)
    bool fixedLayout = false;
    bool cancelled = false;
    bool blank = true;      // the file held nothing but blanks (or could not be read)
    bool binary = false;    // the file is no text at all (a picture, an archive): nothing was read
    bool header = false;    // an end-of-header tag was found
    bool anyField = false;  // at least one field (a tag with a value) was found
    QString openError;      // why the file could not be read, where it could not
    // The header's text up to its end tag, where the reading kept whole records: the sent-ADIF
    // keeps the definitions of the log's own fields from it.
    QByteArray headerText;
};

// Why a reading gave no contacts a card could be made for, in the user's words (Russian); empty
// where it gave some.
QString unusableLogReason(const AdifResult &r);

struct AdifOptions {
    // Keep each record's whole text, so that the contacts can be written back with every field
    // (costs about the file's size again).
    bool wholeRecords = false;
    // With wholeRecords: keep only where each record lies in the bytes read, where those bytes are
    // the text read (standard ADIF in UTF-8 or an 8-bit encoding; not UTF-16, not the fixed
    // layout, whose records are kept whole). The caller reads them again from the same file.
    bool placesOnly = false;
};

// Called now and then with the share of the text read (0..1); returning false cancels.
using AdifProgress = std::function<bool(double)>;

AdifResult readAdif(const QByteArray &bytes, const AdifProgress &progress = {}, const AdifOptions &options = {});

// Reads a file; one that cannot be opened gives no records (and says why in openError).
AdifResult import_adi(const QString &path, const AdifProgress &progress = {}, const AdifOptions &options = {});

// One field of a record as written: its name, its type indicator (empty where none) and its
// value, with the length the tag declared.
struct AdifField {
    QByteArrayView name;
    QByteArrayView type;
    QByteArrayView value;
    qsizetype declared = 0;
};
// Every field of a record's text (QsoList::record), in order, read exactly as the reader reads it.
void forEachAdifField(QByteArrayView record, const std::function<void(const AdifField &)> &field);

// The fixed layout's reading of one line (an item), exposed for the worked example.
QsoRecord parseFixedLine(QStringView line);

} // namespace veltrano
