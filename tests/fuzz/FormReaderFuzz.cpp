// Feeds arbitrary text to the form reader: it must raise EReadError or read,
// never crash, hang or read past the input.

#include "host/vcl/FormReader.h"
#include "tests/fuzz/FuzzClasses.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    StartFuzzing(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        ReadRootComponent(text, "fuzz");
    } catch (const EReadError&) {
    }
    return 0;
}
