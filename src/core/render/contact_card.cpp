#include "core/render/contact_card.h"

namespace veltrano {

void takeContact(CardProject &p, const QsoRecord &contact)
{
    p.to_radio = contact.call;
    LogRow &row = p.rows[0];
    row.date = contact.qso_date;
    row.utc = contact.time_on;
    row.mhz = contact.band;
    row.two_way = contact.mode;
    row.rst = contact.rst_sent;
}

CardComposition composeContactCard(const CardProject &p, const QsoRecord &contact, const CardComposition &previous)
{
    CardProject copy = p;
    takeContact(copy, contact);
    return composeCard(copy, previous);
}

} // namespace veltrano
