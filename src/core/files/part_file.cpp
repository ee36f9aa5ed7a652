#include "core/files/part_file.h"

#include "core/platform/platform.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace veltrano {

PartFile::PartFile(const QString &path)
{
    const PartNames names = partNamesFor(path);
    m_target = names.target;
    m_part = names.part;
}

PartFile::~PartFile() { cancel(); }

bool PartFile::failed(int systemError, const QString &text)
{
    const WriteError kind = writeErrorKind(systemError);
    m_error = {kind == WriteError::None ? WriteError::Other : kind, text};
    cancel();
    return false;
}

bool PartFile::open()
{
    m_error = {};
    // Made new (never over a file there) with the target's permissions, then written through Qt.
    if (const platform::SystemError e = platform::writeNewFile(m_part, {}, false, m_target))
        return failed(e.code, e.text);
    m_created = true;
    m_file.setFileName(m_part);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        return failed(errno, m_file.errorString());
    }
    return true;
}

bool PartFile::commit()
{
    if (!m_file.isOpen())
        return false;
    if (m_file.error() != QFileDevice::NoError || !m_file.flush())
        return failed(errno == 0 ? EIO : errno, m_file.errorString());
    m_file.close();
    if (m_file.error() != QFileDevice::NoError)
        return failed(errno == 0 ? EIO : errno, m_file.errorString());
    // On the disk before it takes the old file's place, so a crash leaves the one or the other.
    syncFolder(QFileInfo(m_part).absolutePath());
    if (const platform::SystemError e = platform::replaceFile(m_part, m_target))
        return failed(e.code, e.text);
    m_created = false;
    platform::flushFolder(QFileInfo(m_target).absolutePath());
    return true;
}

void PartFile::cancel()
{
    if (m_file.isOpen())
        m_file.close();
    if (m_created)
        QFile::remove(m_part);
    m_created = false;
}

} // namespace veltrano
