#include "core/adif/adif_writer.h"

namespace veltrano {

namespace {
void field(QByteArray &out, const char *name, const QString &value)
{
    if (value.isEmpty())
        return;
    const QByteArray v = value.toUtf8();
    out += '<';
    out += name;
    out += ':';
    out += QByteArray::number(v.size());
    out += '>';
    out += v;
    out += ' ';
}
} // namespace

QByteArray writeSentAdif(const QsoList &log, const QVector<qsizetype> &contacts, QDate sentOn)
{
    // The fields a logger matches a contact by, then the three that mark the card as sent.
    struct Kept {
        const char *name;
        QsoField field;
    };
    static constexpr Kept kKept[] = {
        {"CALL", QsoField::Call},         {"QSO_DATE", QsoField::QsoDate}, {"TIME_ON", QsoField::TimeOn},
        {"TIME_OFF", QsoField::TimeOff},  {"BAND", QsoField::Band},        {"FREQ", QsoField::Freq},
        {"MODE", QsoField::Mode},         {"RST_SENT", QsoField::RstSent}, {"RST_RCVD", QsoField::RstRcvd},
    };
    QByteArray out = "Contacts with a QSL card sent, written by Veltrano\n";
    field(out, "ADIF_VER", QStringLiteral("3.1.4"));
    field(out, "PROGRAMID", QStringLiteral("Veltrano"));
    out += "<EOH>\n";
    const QString date = sentOn.toString(QStringLiteral("yyyyMMdd"));
    for (qsizetype i : contacts) {
        for (const Kept &k : kKept)
            field(out, k.name, log.value(i, k.field));
        field(out, "QSL_SENT", QStringLiteral("Y"));
        field(out, "QSLSDATE", date);
        field(out, "QSL_SENT_VIA", QStringLiteral("B"));
        out += "<EOR>\n";
    }
    return out;
}

} // namespace veltrano
