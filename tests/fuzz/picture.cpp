// A background picture from any bytes, with the program's limits: refused with a reason, or a
// picture within the allocation limit.
#include "core/files/picture_file.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString error;
    const QImage img = veltrano::readPictureData(fuzzBytes(data, size), &error);
    if (img.isNull()) {
        FUZZ_CHECK(!error.isEmpty());
        return 0;
    }
    FUZZ_CHECK(img.width() > 0 && img.height() > 0);
    FUZZ_CHECK(img.sizeInBytes() <= qsizetype(256) * 1024 * 1024);
    return 0;
}
