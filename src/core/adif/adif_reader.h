#pragma once
// ADIF contacts for the card log. Files in the fixed one-record-per-line layout are read by
// their character positions; every other file as standard ADIF (fields by name, any order).
// Text is UTF-8 where a field (a line, in the fixed layout) is valid UTF-8, else Windows-1251;
// UTF-16 with a byte-order mark is read too. Every input is read in time linear in its size.
#include <QByteArray>
#include <QString>
#include <QVector>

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

struct AdifResult {
    QVector<QsoRecord> records;
    int skipped = 0;        // records the standard reading could not use (no CALL, a broken tag)
    bool fixedLayout = false;
    bool cancelled = false;
    bool blank = true;      // the file held nothing but blanks (or could not be read)
};

// Called now and then with the share of the text read (0..1); returning false cancels.
using AdifProgress = std::function<bool(double)>;

AdifResult readAdif(const QByteArray &bytes, const AdifProgress &progress = {});

// Reads a file; one that cannot be opened gives no records.
AdifResult import_adi(const QString &path, const AdifProgress &progress = {});

// The fixed layout's reading of one line (an item), exposed for the worked example.
QsoRecord parseFixedLine(QStringView line);

} // namespace veltrano
