#include "core/render/contact_card.h"

namespace veltrano {

void takeContact(CardProject &p, const QsoRecord &contact)
{
    // A log field may run over several lines; on the card it is one.
    p.to_radio = singleLine(contact.call);
    LogRow &row = p.rows[0];
    row.date = singleLine(contact.qso_date);
    row.utc = singleLine(contact.time_on);
    row.mhz = singleLine(contact.band);
    row.two_way = singleLine(contact.mode);
    row.rst = singleLine(contact.rst_sent);
}

CardComposition composeContactCard(const CardProject &p, const QsoRecord &contact, const CardComposition &previous)
{
    CardProject copy = p;
    takeContact(copy, contact);
    return composeCard(copy, previous);
}

} // namespace veltrano
