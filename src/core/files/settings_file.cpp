/*
 * Reads and writes the settings file's single item through the item text reader and writer;
 * reading takes the first item's text, whatever its kind.
 */
#include "core/files/settings_file.h"

#include "core/files/item_text.h"

namespace veltrano {

std::optional<QString> readOsStyle(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return std::nullopt;
    auto reader = ItemTextReader::fromBytes(bytes);
    const auto item = reader.next();
    if (!item)
        return std::nullopt;
    return itemToText(*item);
}

QByteArray writeOsStyle(int style)
{
    ItemTextWriter w;
    w.whole(style);
    w.endLine();
    return w.bytes();
}

} // namespace veltrano
