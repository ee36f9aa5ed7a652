#pragma once
// The ".qso" project file: 136 items on 26 lines of item text.
#include "core/model/card_project.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace veltrano {

// Writes the card. While positions read from a file still wait for the designer (s_form pending),
// those pending positions are what the file gets, so opening and saving keeps the layout.
QByteArray writeProject(const CardProject &p);

// Names of the fields whose text Windows-1251 cannot hold (they are written as "?").
QStringList fieldsNotIn1251(const CardProject &p);

// Reads and converts all 136 items into the stored fields of a card (texts, sizes, faces, flags,
// colours, log, switches, picture path, OS style) and its fifteen pending position pairs.
// Nothing when the file ends early or an item does not convert for its field; the reader
// applies nothing.
std::optional<CardProject> readProject(const QByteArray &bytes);

// A project file opened as the main window opens a new card from it, with its background
// picture: for the commands that draw a card without any window.
struct ProjectFileRead {
    std::optional<CardProject> project; // none: openError says why, or it is no card project
    QString openError;                  // the file could not be read
    QString pictureError;               // the picture it names was not read: the card goes without
};
ProjectFileRead readProjectFile(const QString &path);

} // namespace veltrano
