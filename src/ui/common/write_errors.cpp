/*
 * Turns a WriteResult's error code into a reason in the program's language; an unlisted failure
 * gives the system's own text instead.
 */
#include "ui/common/write_errors.h"

#include <QCoreApplication>

namespace veltrano {

QString writeFailureReason(const WriteResult &r)
{
    // Translated under the "WriteErrors" context at run time.
    const auto say = [](const char *s) { return QCoreApplication::translate("WriteErrors", s); };
    switch (r.error) {
    // No error, so there is no reason to give.
    case WriteError::None: return {};
    case WriteError::NoSpace: return say(QT_TRANSLATE_NOOP("WriteErrors", "на диске нет свободного места"));
    case WriteError::NoPermission: return say(QT_TRANSLATE_NOOP("WriteErrors", "нет прав на запись в эту папку или в этот файл"));
    case WriteError::ReadOnly: return say(QT_TRANSLATE_NOOP("WriteErrors", "диск или носитель доступен только для чтения"));
    case WriteError::NoFolder: return say(QT_TRANSLATE_NOOP("WriteErrors", "такой папки нет"));
    case WriteError::NameTooLong: return say(QT_TRANSLATE_NOOP("WriteErrors", "слишком длинное имя файла"));
    // Other breaks out of the switch to use the system's own text.
    case WriteError::Other: break;
    }
    return r.systemText;
}

} // namespace veltrano
