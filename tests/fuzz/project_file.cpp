// A project file from any bytes: refused, or read into a card whose file reads back to the same
// card; its texts are one line and its positions within the designer's reach.
#include "core/files/project_file.h"
#include "fuzz_check.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace veltrano;
    const auto read = readProject(fuzzBytes(data, size));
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
