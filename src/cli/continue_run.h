#pragma once
// --continue: the cards a stopped run already wrote stay, the rest are made. A card stays only
// where its file is whole: the atomic writer never leaves a part of a file under its final name,
// but a copy cut short or a damaged disk may, and such a card is made again.
#include "core/batch/card_selection.h"
#include "core/render/card_export.h"

#include <QString>
#include <QVector>

namespace veltrano {

// Whether the file at `path` is a whole file of `format`: its start and its end are there.
bool isWholeCardFile(const QString &path, ExportFormat format);

// Per card, in card order, whether a whole file of it is already in `folder`.
QVector<bool> cardsAlreadyMade(const QsoList &log, const QVector<CardContacts> &cards, ExportFormat format,
                               const QString &folder);

} // namespace veltrano
