// Feeds arbitrary text to the form reader: it must raise EReadError or read,
// never crash, hang or read past the input.

#include "host/runtime/KOBWebPlanner.h"
#include "host/vcl/ClassRegistry.h"
#include "host/vcl/FormReader.h"
#include "host/vcl/Forms.h"

#include <QApplication>

#include <cstddef>
#include <cstdint>

namespace {

class TFuzzForm : public TForm {
    ZYRPLAN_DECLARE_CLASS(TFuzzForm)

public:
    using TForm::TForm;
    void Handler(TObject*) {}
};
void PublishFuzzForm(TMetaClass& meta) { meta.Publish(PublishedMethod("Handler", &TFuzzForm::Handler)); }
ZYRPLAN_IMPLEMENT_CLASS(TFuzzForm, TForm, &PublishFuzzForm)

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    RegisterFormClass<TFuzzForm>();
    RegisterComponentClass<TKOBWebPlanner>();
    RegisterComponentClass<TKOBDBItemSource>();
    RegisterComponentClass<TDataSource>();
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
