// Item text from any bytes: the reader ends, and every text it gives is written and read back
// whole as one item.
#include "core/files/item_text.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    auto reader = veltrano::ItemTextReader::fromBytes(bytes);
    qsizetype count = 0;
    while (auto item = reader.next()) {
        // Each item takes at least one character or separator.
        FUZZ_CHECK(++count <= bytes.size() + 1);
        if (!veltrano::unencodable1251(item->text).isEmpty())
            continue; // written as '?', by design
        veltrano::ItemTextWriter w;
        w.text(item->text);
        w.endLine();
        auto back = veltrano::ItemTextReader::fromBytes(w.bytes());
        const auto again = back.next();
        FUZZ_CHECK(again && again->quoted && again->text == item->text);
        FUZZ_CHECK(!back.next());
        // A bare item's kind follows its text.
        if (!item->quoted && item->kind == veltrano::ItemKind::Number)
            FUZZ_CHECK(veltrano::parseItemNumber(item->text).has_value());
    }
    return 0;
}
