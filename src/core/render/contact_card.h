#pragma once
// A contact from an ADIF log on the card: its call sign and its first QSO row.
#include "core/adif/contact.h"
#include "core/render/card_composition.h"

namespace veltrano {

// Copies the contact into the card log: the call sign into to_radio, date, time, frequency (or
// band), mode and the sent report into row 1, each as the contact prints it. Row 2 and
// everything else stay.
void takeContact(CardProject &p, const Contact &contact);

// The card for one contact, composed from the project with the contact taken into its log;
// the project is not changed. `previous` plays the same part as in composeCard.
CardComposition composeContactCard(const CardProject &p, const Contact &contact, const CardComposition &previous);

} // namespace veltrano
