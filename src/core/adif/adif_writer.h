#pragma once
// The contacts that got a card, as an ADIF file for the logger to import back: each contact is
// the log's own record with every field as the log wrote it (name, type indicator, value and
// its length, the logger's own fields too), marked as a QSL card sent on the day of the run.
// Loggers match a contact on call, date, time, band and mode, so none of these may change. The
// log's header fields that define fields (USERDEFn, APP_...) go into the header too, so a logger
// that learns a record's own fields from the header takes them.
#include "core/adif/adif_reader.h"
#include "core/files/save_file.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QVector>

#include <optional>

class QIODevice;

namespace veltrano {

struct SentAdifOptions {
    QDateTime created;       // CREATED_TIMESTAMP, in UTC
    QDate sentOn;            // QSLSDATE; when not given, the UTC date of `created`, as ADIF dates are UTC
    QString via;             // QSL_SENT_VIA: "B", "D", "E", or empty to keep the log's own
    QString programVersion;  // PROGRAMVERSION
};

// The sent records in the given order. A record keeps its bytes, so a Windows-1251 log gives a
// Windows-1251 file; QSL_SENT, QSLSDATE (and QSL_SENT_VIA where a route is given) are replaced.
// A list read without whole records (AdifOptions) gives the fields it kept instead.
// `logHeader` is the log's header as read (AdifResult::headerText).
QByteArray writeSentAdif(const QsoList &log, const QVector<qsizetype> &contacts, const SentAdifOptions &options,
                         QByteArrayView logHeader = {});

// The records of a list that kept only their places (AdifOptions::placesOnly), read again from
// the log file one by one, so a long log's records are never all in memory at once.
class LogRecordReader {
public:
    explicit LogRecordReader(const QString &logPath);
    // Record `i`'s text; none where the file cannot be read or no longer holds that record there
    // (changed since it was read): error() says why, in the user's words.
    std::optional<QByteArray> text(const QsoList &log, qsizetype i);
    QString error() const { return m_error; }

private:
    QString m_path;
    QFile m_file;
    QString m_error;
};

// The same file written into `out` as it is made, its records taken from `log` or, for those
// kept by place, read again through `records`. The reason it stopped (the log changed, `out`
// refused a write), or empty.
QString writeSentAdif(QIODevice &out, const QsoList &log, const QVector<qsizetype> &contacts,
                      const SentAdifOptions &options, QByteArrayView logHeader, LogRecordReader *records = nullptr);

// The sent-ADIF file itself: written as it is made into a part file beside `path`, which takes
// its place only when whole (a failed run leaves the old file); the records a list kept by place
// are read again from `logPath`. The write's failure, or (WriteError::Other, with the reason in
// the user's words) a log that no longer holds the records read.
WriteResult writeSentAdifFile(const QString &path, const QString &logPath, const QsoList &log,
                              const QVector<qsizetype> &contacts, const SentAdifOptions &options,
                              QByteArrayView logHeader);

// The routes a card can go by, as QSL_SENT_VIA writes them, with the user's words for them.
struct QslRoute {
    const char *code;
    const char *name; // Russian, UTF-8, the source of its translations
};
inline constexpr QslRoute kQslRoutes[] = {{"B", QT_TRANSLATE_NOOP("QslRoute", "через бюро")},
                                           {"D", QT_TRANSLATE_NOOP("QslRoute", "напрямую")},
                                           {"E", QT_TRANSLATE_NOOP("QslRoute", "электронно")}};

} // namespace veltrano
