/*
 * Finds which cards a stopped run already wrote whole. Each card's file name is built again, and
 * its file is checked for the format's opening signature and closing marker. cardsAlreadyMade
 * calls isWholeCardFile once per card.
 */
#include "cli/continue_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace veltrano {

bool isWholeCardFile(const QString &path, ExportFormat format)
{
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = f.size();
    const QByteArray head = f.read(16);
    // The end: PNG's IEND chunk, JPEG's end-of-image marker, PDF's end-of-file comment (which a
    // writer may follow with a line end or two).
    const qint64 tailSize = qMin<qint64>(size, 64);
    // The tail is the last 64 bytes, or the whole file read from offset 0 when it is smaller, so a
    // short file is still checked from both ends.
    if (!f.seek(size - tailSize))
        return false;
    const QByteArray tail = f.read(tailSize);
    switch (format) {
    case ExportFormat::Png:
        return head.startsWith("\x89PNG\r\n\x1a\n") && tail.endsWith(QByteArray("\0\0\0\0IEND\xae\x42\x60\x82", 12));
    case ExportFormat::Jpeg:
        return head.startsWith("\xff\xd8") && tail.endsWith("\xff\xd9");
    // Six header bytes are enough: the two-byte signature, then the file size as a little-endian
    // 32-bit value at offset 2. It must equal the real size, so a file cut short or padded fails.
    case ExportFormat::Bmp:
        // The header tells the file's size.
        return head.size() >= 6 && head.startsWith("BM")
               && qFromLittleEndian<quint32>(head.constData() + 2) == quint64(size);
    case ExportFormat::Pdf:
        return head.startsWith("%PDF-") && tail.contains("%%EOF");
    }
    return false;
}

QVector<bool> cardsAlreadyMade(const QsoList &log, const QVector<CardContacts> &cards, ExportFormat format,
                               const QString &folder)
{
    const QDir dir(folder);
    CardNames names;
    QVector<bool> made(cards.size(), false);
    for (qsizetype k = 0; k < cards.size(); ++k)
        made[k] = isWholeCardFile(dir.filePath(names.take(cardFileBase(log, cards[k]), exportSuffix(format))), format);
    return made;
}

} // namespace veltrano
