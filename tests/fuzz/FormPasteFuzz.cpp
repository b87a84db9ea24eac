// Pastes arbitrary text into the demo form: a refused paste leaves the form
// exactly as it was, and what a paste adds is written so that it reads back.

#include "host/vcl/FormReader.h"
#include "host/vcl/FormWriter.h"
#include "tests/fuzz/FuzzClasses.h"

#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
QByteArray& DemoForm()
{
    static QByteArray text;
    return text;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    StartFuzzing(argc, argv);
    QFile demo(QStringLiteral(ZYRPLAN_EXAMPLES_DIR "/demo.dfm"));
    if (!demo.open(QIODevice::ReadOnly)) std::abort();
    // As the designer holds it: written by the writer.
    DemoForm() = WriteComponent(ReadRootComponent(demo.readAll(), "demo.dfm").get());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    const TOwned<TComponent> form = ReadRootComponent(DemoForm(), "demo.dfm");
    try {
        ReadComponentsInto(form.get(), text, "The clipboard");
    } catch (const EReadError&) {
        if (WriteComponent(form.get()) == DemoForm()) return 0;
        std::fprintf(stderr, "a refused paste changed the form:\n%s\n", WriteComponent(form.get()).constData());
        std::abort();
    }
    const QByteArray pasted = WriteComponent(form.get());
    try {
        if (WriteComponent(ReadRootComponent(pasted, "pasted").get()) == pasted) return 0;
        std::fprintf(stderr, "the pasted form is written again differently:\n%s\n", pasted.constData());
    } catch (const EReadError& e) {
        std::fprintf(stderr, "the pasted form does not read back: %s\n%s\n", e.what(), pasted.constData());
    }
    std::abort();
}
