/*
 * Maps an editor element to the tool tip that explains its award or zone caption. Each text is
 * marked with QT_TRANSLATE_NOOP so it is collected for translation under the AwardHints context,
 * and it is translated only when asked for.
 */
#include "ui/app/award_hints.h"

#include <QCoreApplication>

namespace veltrano {

QString awardHint(ElementId id)
{
    // Stays null for every element without a hint, so the default case ends in an empty QString
    // rather than a translated empty text.
    const char *hint = nullptr;
    switch (id) {
    case ElementId::Waz:
        hint = QT_TRANSLATE_NOOP("AwardHints", "WAZ (Worked All Zones, диплом журнала CQ): номер вашей зоны CQ, от 1 до 40");
        break;
    case ElementId::Rda:
        hint = QT_TRANSLATE_NOOP("AwardHints", "RDA (Russian Districts Award, диплом «Районы России»): код вашего района, "
                                               "например MO-05. Вне России оставьте пустым");
        break;
    case ElementId::Kda:
        hint = QT_TRANSLATE_NOOP("AwardHints", "Диплом районов другой страны: UDA (Украина), BDA (Беларусь), KDA (Казахстан) "
                                               "и т. п. Впишите название диплома и код района, например KDA: AL-01 - на "
                                               "карточке текст стоит без подписи");
        break;
    case ElementId::Itu:
        hint = QT_TRANSLATE_NOOP("AwardHints", "ITU: номер вашей зоны ITU, от 1 до 90");
        break;
    case ElementId::QthLoc:
        hint = QT_TRANSLATE_NOOP("AwardHints", "QTH-локатор (Maidenhead): квадрат вашего QTH, например KO85UT");
        break;
    default:
        break;
    }
    // The context passed here must match the one given to QT_TRANSLATE_NOOP, or the lookup finds
    // no translation and the Russian source text comes back.
    return hint ? QCoreApplication::translate("AwardHints", hint) : QString();
}

} // namespace veltrano
