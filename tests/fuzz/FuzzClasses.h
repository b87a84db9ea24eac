#pragma once
// The classes the fuzz targets read: a form with a handler to bind, and the
// designer's own: its form class, the planner and its data components, the
// data set; under the offscreen platform.

#include "designer/DesignRoot.h"
#include "host/runtime/KOBWebPlanner.h"
#include "host/vcl/ClassRegistry.h"
#include "host/vcl/Forms.h"

#include <QApplication>

class TFuzzForm : public TForm {
    ZYRPLAN_DECLARE_CLASS(TFuzzForm)

public:
    using TForm::TForm;
    void Handler(TObject*) {}
};

inline void PublishFuzzForm(TMetaClass& meta) { meta.Publish(PublishedMethod("Handler", &TFuzzForm::Handler)); }
inline ZYRPLAN_IMPLEMENT_CLASS(TFuzzForm, TForm, &PublishFuzzForm)

inline void StartFuzzing(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    RegisterFormClass<TFuzzForm>();
    RegisterDesignClasses();
}
