#include "ui/common/write_errors.h"

namespace veltrano {

QString writeFailureReason(const WriteResult &r)
{
    const auto u8 = [](const char *s) { return QString::fromUtf8(s); };
    switch (r.error) {
    case WriteError::None: return {};
    case WriteError::NoSpace: return u8("на диске нет свободного места");
    case WriteError::NoPermission: return u8("нет прав на запись в эту папку или в этот файл");
    case WriteError::ReadOnly: return u8("диск или носитель доступен только для чтения");
    case WriteError::NoFolder: return u8("такой папки нет");
    case WriteError::NameTooLong: return u8("слишком длинное имя файла");
    case WriteError::Other: break;
    }
    return r.systemText;
}

} // namespace veltrano
