#include "core/adif/adif_writer.h"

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

QByteArray writeSentAdif(const QsoList &log, const QVector<qsizetype> &contacts, const SentAdifOptions &o,
                         QByteArrayView logHeader)
{
    QByteArray out = "Contacts with a QSL card sent, written by Veltrano\n";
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
        const QByteArrayView record = log.record(i);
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
    }
    return out;
}

} // namespace veltrano
