// A project file from any bytes: refused, or read into a card whose file reads back to the same
// card; its texts are one line and its positions within the designer's reach. The same bytes
// as a text of the card: the file written for it reads back.
#include "core/files/item_text.h"
#include "core/files/project_file.h"
#include "fuzz_check.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace veltrano;
    const QByteArray bytes = fuzzBytes(data, size);
    {
        CardProject p = CardProject::initial();
        const QString text = decode1251(bytes.left(256));
        p.element(ElementId::Callsign).text = text;
        p.pictpath = text;
        const auto back = readProject(writeProject(p));
        FUZZ_CHECK(back.has_value());
        const QString stored = decode1251(encode1251(text));
        FUZZ_CHECK(back->element(ElementId::Callsign).text == singleLine(stored));
        FUZZ_CHECK(back->pictpath == stored);
    }
    const auto read = readProject(bytes);
    if (!read)
        return 0;
    CardProject p = *read;
    for (const NamedText &t : allTexts(p))
        FUZZ_CHECK(!t.value->contains(u'\r') && !t.value->contains(u'\n'));
    const QByteArray written = writeProject(p);
    const auto back = readProject(written);
    FUZZ_CHECK(back.has_value());
    FUZZ_CHECK(writeProject(*back) == written);
    CardProject placed = *back;
    positions(placed);
    for (const CardElement &e : placed.elements) {
        FUZZ_CHECK(std::isfinite(e.top) && std::fabs(e.top) <= kPositionLimit);
        FUZZ_CHECK(std::isfinite(e.left) && std::fabs(e.left) <= kPositionLimit);
    }
    return 0;
}
