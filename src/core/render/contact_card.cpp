/*
 * Puts an ADIF contact on a card project: takeContact overwrites to_radio and the first log row,
 * and composeContactCard does this on a copy before composing it.
 */
#include "core/render/contact_card.h"

namespace veltrano {

void takeContact(CardProject &p, const Contact &contact)
{
    p.to_radio = contact.call;
    LogRow &row = p.rows[0];
    row.date = contact.date;
    row.utc = contact.utc;
    row.mhz = contact.frequencyOrBand();
    row.two_way = contact.mode;
    row.rst = contact.rst;
}

CardComposition composeContactCard(const CardProject &p, const Contact &contact, const CardComposition &previous)
{
    CardProject copy = p;
    takeContact(copy, contact);
    return composeCard(copy, previous);
}

} // namespace veltrano
