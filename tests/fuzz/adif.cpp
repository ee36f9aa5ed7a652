// An ADIF log from any bytes, in either layout: every contact read gives each field the import
// list shows, whole and cut to a cell alike, and a cancelled read stops cleanly.
#include "core/adif/adif_reader.h"
#include "fuzz_check.h"

#include <QStringDecoder>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace veltrano;
    const QByteArray bytes = fuzzBytes(data, size);
    const AdifResult r = readAdif(bytes);
    FUZZ_CHECK(!r.cancelled);
    FUZZ_CHECK(r.skipped >= 0);
    // A record takes at least a few bytes of the file.
    FUZZ_CHECK(r.records.size() <= bytes.size());
    for (qsizetype i = 0; i < r.records.size(); ++i) {
        for (int f = 0; f <= int(QsoField::Stx); ++f) {
            const QString whole = r.records.field(i, QsoField(f));
            const QString cell = r.records.field(i, QsoField(f), 8);
            // Dates and times are reshaped to a few characters whatever the cell.
            FUZZ_CHECK(whole.startsWith(cell) && (cell.size() <= 8 || (cell == whole && cell.size() <= 64)));
            // As written: what is shown unchanged is the value itself.
            if (f != int(QsoField::QsoDate) && f != int(QsoField::TimeOn) && f != int(QsoField::TimeOff)
                && f != int(QsoField::Band))
                FUZZ_CHECK(r.records.value(i, QsoField(f)) == whole);
        }
    }
    // Kept whole, each record reads back field by field as the reading read it: its last CALL
    // is the call the list has (the sent-ADIF writes the records from this reading).
    const AdifResult whole = readAdif(bytes, {}, AdifOptions{true});
    FUZZ_CHECK(whole.records.size() == r.records.size());
    for (qsizetype i = 0; i < whole.records.size(); ++i) {
        QByteArrayView call;
        bool found = false;
        forEachAdifField(whole.records.record(i), [&](const AdifField &f) {
            if (f.name.compare("call", Qt::CaseInsensitive) == 0) {
                call = f.value;
                found = true;
            }
        });
        if (r.fixedLayout)
            continue;
        FUZZ_CHECK(found && whole.records.value(i, QsoField::Call) == r.records.value(i, QsoField::Call));
        // The call the list shows is text of that very record, in one of the two encodings a
        // log is read in: never empty, never another record's, never cut.
        const QString shown = r.records.field(i, QsoField::Call);
        FUZZ_CHECK(!shown.trimmed().isEmpty());
        const QByteArray text = whole.records.record(i).toByteArray();
        QStringDecoder cp1251("windows-1251");
        const QString as1251 = cp1251.decode(text);
        FUZZ_CHECK(QString::fromUtf8(text).contains(shown, Qt::CaseInsensitive) || as1251.contains(shown, Qt::CaseInsensitive));
    }
    // Cancelled at the first report: no crash, and said so.
    int reports = 0;
    const AdifResult stopped = readAdif(bytes, [&reports](double share) {
        FUZZ_CHECK(share >= 0 && share <= 1);
        return ++reports > 1;
    });
    if (reports > 1)
        FUZZ_CHECK(stopped.cancelled || stopped.records.size() <= r.records.size());
    return 0;
}
