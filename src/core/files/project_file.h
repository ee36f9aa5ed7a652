#pragma once
// The ".qso" project file: 136 items on 26 lines of item text.
#include "core/model/card_project.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

namespace veltrano {

// Writes the card. While positions read from a file still wait for the designer (s_form 2),
// those pending positions are what the file gets, so opening and saving keeps the layout.
QByteArray writeProject(const CardProject &p);

// Names of the fields whose text Windows-1251 cannot hold (they are written as "?").
QStringList fieldsNotIn1251(const CardProject &p);

// Reads and converts all 136 items into the stored fields of a card (texts, sizes, faces, flags,
// colours, log, switches, picture path, OS style) and its fifteen pending position pairs.
// Nothing when the file ends early or an item does not convert for its field; the reader
// applies nothing.
std::optional<CardProject> readProject(const QByteArray &bytes);

} // namespace veltrano
