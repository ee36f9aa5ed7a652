#pragma once
// A contact from an ADIF log on the card: its call sign and its first QSO row.
#include "core/adif/adif_reader.h"
#include "core/render/card_composition.h"

namespace veltrano {

// Copies the contact into the card log: the call sign into to_radio, date, time, band, mode
// and the sent report into row 1. Row 2 and everything else stay.
void takeContact(CardProject &p, const QsoRecord &contact);

// The card for one contact, composed from the project with the contact taken into its log;
// the project is not changed. `previous` plays the same part as in composeCard.
CardComposition composeContactCard(const CardProject &p, const QsoRecord &contact, const CardComposition &previous);

} // namespace veltrano
