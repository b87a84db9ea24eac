// Whatever the reader takes, the writer writes so that it reads back and is
// written again to the very same text.

#include "host/vcl/FormReader.h"
#include "host/vcl/FormWriter.h"
#include "tests/fuzz/FuzzClasses.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    StartFuzzing(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    QByteArray first;
    try {
        first = WriteComponent(ReadRootComponent(text, "fuzz").get());
    } catch (const EReadError&) {
        return 0;
    }
    try {
        if (WriteComponent(ReadRootComponent(first, "written").get()) == first) return 0;
        std::fprintf(stderr, "written again differently:\n%s\n", first.constData());
    } catch (const EReadError& e) {
        std::fprintf(stderr, "what was written does not read back: %s\n%s\n", e.what(), first.constData());
    }
    std::abort();
}
