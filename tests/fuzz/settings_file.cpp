// The settings file from any bytes: a style or nothing, and a written style reads back.
#include "core/files/settings_file.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace veltrano;
    const auto style = readOsStyle(fuzzBytes(data, size));
    if (style && (*style == u"1" || *style == u"2"))
        FUZZ_CHECK(readOsStyle(writeOsStyle(style->toInt())) == *style);
    return 0;
}
