#pragma once
// The ".qso" project file: 136 items on 26 lines of item text, then a line for a picture that
// fills the card (only when it does; a stretched one is written as the format always had it).
#include "core/model/card_project.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace veltrano {

class PictureCache;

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

// Opening a project at a path, the one way the main window and the command line open one: the
// card read from the file replaces `current` (replaceOnOpen) with its positions pending, and the
// background picture it names is read. A picture that cannot be read leaves `current`'s; a file
// that names none leaves the card without. With `pictures`, a picture held already is shared.
enum class ProjectOpenError {
    None,
    Unreadable,  // the file could not be read: `reason` has the system's words
    NotAProject, // an old format or a damaged file
};
struct OpenedProject {
    std::optional<CardProject> project; // set when error is None
    ProjectOpenError error = ProjectOpenError::None;
    QString reason;       // the system's reason for Unreadable
    QString pictureError; // the picture the card names was not read (the system's reason)
};
OpenedProject openProjectAt(const QString &path, const CardProject &current = CardProject::initial(),
                            PictureCache *pictures = nullptr);

} // namespace veltrano
