#include "core/adif/adif_writer.h"

#include "core/files/input_file.h"
#include "core/files/part_file.h"

#include <QBuffer>
#include <QCoreApplication>

namespace veltrano {

namespace {
void field(QByteArray &out, QByteArrayView name, QByteArrayView value, QByteArrayView type = {},
           qsizetype length = -1)
{
    out += '<';
    out += name;
    out += ':';
    out += QByteArray::number(length >= 0 ? length : value.size());
    if (!type.isEmpty()) {
        out += ':';
        out += type;
    }
    out += '>';
    out += value;
    out += ' ';
}

bool isName(QByteArrayView name, const char *wanted) { return name.compare(wanted, Qt::CaseInsensitive) == 0; }

// USERDEF1, USERDEF2...: a user field's name, type and range; APP_...: an application's own.
bool definesField(QByteArrayView name)
{
    const auto startsWith = [name](QByteArrayView prefix) {
        return name.size() > prefix.size() && name.first(prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0;
    };
    if (startsWith("APP_"))
        return true;
    if (!startsWith("USERDEF"))
        return false;
    for (char c : name.sliced(7))
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The length to write for a value as read: the log's own where it told the value's bytes or its
// characters (loggers count either way, and each reads its own back), else the bytes.
qsizetype lengthOf(const AdifField &f)
{
    if (f.declared == f.value.size())
        return f.declared;
    if (f.declared == QString::fromUtf8(f.value).size() && QUtf8StringView(f.value).isValidUtf8())
        return f.declared;
    return f.value.size();
}

// The fields the reader keeps, for a list read without whole records.
void keptFields(QByteArray &out, const QsoList &log, qsizetype i)
{
    struct Kept {
        const char *name;
        QsoField field;
    };
    static constexpr Kept kKept[] = {
        {"CALL", QsoField::Call},         {"QSO_DATE", QsoField::QsoDate}, {"TIME_ON", QsoField::TimeOn},
        {"TIME_OFF", QsoField::TimeOff},  {"BAND", QsoField::Band},        {"FREQ", QsoField::Freq},
        {"MODE", QsoField::Mode},         {"SUBMODE", QsoField::Submode},  {"RST_SENT", QsoField::RstSent},
        {"RST_RCVD", QsoField::RstRcvd},  {"QSL_SENT_VIA", QsoField::QslSentVia},
    };
    for (const Kept &k : kKept) {
        const QByteArray v = log.value(i, k.field).toUtf8();
        if (!v.isEmpty())
            field(out, k.name, v);
    }
}
} // namespace

QString writeSentAdif(QIODevice &device, const QsoList &log, const QVector<qsizetype> &contacts,
                      const SentAdifOptions &o, QByteArrayView logHeader, LogRecordReader *records)
{
    // Written a record at a time: the file can be as long as the log.
    QByteArray out = "Contacts with a QSL card sent, written by Veltrano\n";
    const auto flush = [&]() {
        const bool ok = device.write(out) == out.size();
        out.clear();
        return ok;
    };
    const auto writeFailed = [&device] {
        return device.errorString().isEmpty() ? QStringLiteral("write error") : device.errorString();
    };
    field(out, "ADIF_VER", "3.1.4");
    field(out, "PROGRAMID", "Veltrano");
    if (!o.programVersion.isEmpty())
        field(out, "PROGRAMVERSION", o.programVersion.toUtf8());
    if (o.created.isValid())
        field(out, "CREATED_TIMESTAMP", o.created.toUTC().toString(QStringLiteral("yyyyMMdd HHmmss")).toLatin1());
    forEachAdifField(logHeader, [&](const AdifField &f) {
        if (definesField(f.name))
            field(out, f.name, f.value, f.type, lengthOf(f));
    });
    out += "<EOH>\n";
    const QDate sentOn = o.sentOn.isValid() ? o.sentOn : o.created.toUTC().date();
    const QByteArray date = sentOn.toString(QStringLiteral("yyyyMMdd")).toLatin1();
    const QByteArray via = o.via.toLatin1();
    for (qsizetype i : contacts) {
        std::optional<QByteArray> reread;
        if (log.recordPlace(i).isValid()) {
            if (!records || !(reread = records->text(log, i)))
                return records ? records->error() : QStringLiteral("no log to read the records from");
        }
        const QByteArrayView record = reread ? QByteArrayView(*reread) : log.record(i);
        if (record.isEmpty()) {
            keptFields(out, log, i);
        } else {
            forEachAdifField(record, [&](const AdifField &f) {
                // Replaced below; the route only where the user chose one.
                if (isName(f.name, "QSL_SENT") || isName(f.name, "QSLSDATE")
                    || (!via.isEmpty() && isName(f.name, "QSL_SENT_VIA")))
                    return;
                field(out, f.name, f.value, f.type, lengthOf(f));
            });
        }
        field(out, "QSL_SENT", "Y");
        field(out, "QSLSDATE", date);
        if (!via.isEmpty())
            field(out, "QSL_SENT_VIA", via);
        out += "<EOR>\n";
        if (out.size() >= (1 << 16) && !flush())
            return writeFailed();
    }
    if (!flush())
        return writeFailed();
    return {};
}

QByteArray writeSentAdif(const QsoList &log, const QVector<qsizetype> &contacts, const SentAdifOptions &o,
                         QByteArrayView logHeader)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    writeSentAdif(buffer, log, contacts, o, logHeader);
    return bytes;
}

LogRecordReader::LogRecordReader(const QString &logPath) : m_path(logPath) {}

std::optional<QByteArray> LogRecordReader::text(const QsoList &log, qsizetype i)
{
    const auto say = [](const char *text) { return QCoreApplication::translate("AdifReader", text); };
    if (!m_file.isOpen()) {
        // Only a regular file, as when it was read.
        const InputCheck check = openInputFile(m_file, m_path);
        if (!check.ok()) {
            m_error = say(QT_TRANSLATE_NOOP("AdifReader", "лог не читается снова: %1")).arg(inputProblemText(check));
            return std::nullopt;
        }
    }
    const RecordPlace place = log.recordPlace(i);
    QByteArray bytes;
    if (place.isValid() && m_file.seek(place.offset))
        bytes = m_file.read(place.length);
    if (bytes.size() != place.length || !log.holdsRecord(i, bytes)) {
        m_error = say(QT_TRANSLATE_NOOP("AdifReader", "лог изменился после чтения: запись %1 (%2) уже не там"))
                      .arg(i + 1)
                      .arg(log.field(i, QsoField::Call, 32));
        return std::nullopt;
    }
    return bytes;
}

WriteResult writeSentAdifFile(const QString &path, const QString &logPath, const QsoList &log,
                              const QVector<qsizetype> &contacts, const SentAdifOptions &options,
                              QByteArrayView logHeader)
{
    PartFile file(path);
    if (!file.open())
        return file.error();
    // Never all in memory: each record kept by place is read again from the log as it is written.
    LogRecordReader records(logPath);
    const QString error = writeSentAdif(file.device(), log, contacts, options, logHeader, &records);
    // A write the disk refused is said as the part file words it (a full disk, no permission).
    if (!error.isEmpty() && file.device().error() == QFileDevice::NoError) {
        file.cancel();
        return {WriteError::Other, error};
    }
    return file.commit() ? WriteResult{} : file.error();
}

} // namespace veltrano
