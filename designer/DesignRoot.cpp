/*
 * Publishes the form's own properties and registers the classes a designed form is made of.
 * DesignClassNames names the same component classes without the root, so a new component class has
 * to be added both there and in RegisterDesignClasses.
 */
#include "designer/DesignRoot.h"

#include "designer/DataSetEditors.h"
#include "host/data/SQLiteDataSet.h"
#include "host/runtime/KOBWebPlanner.h"
#include "host/vcl/ClassRegistry.h"
#include "host/vcl/Published.h"

namespace {
// Handed to the class macro below. Width and Height are published as integers, Caption as a
// string.
void PublishAppForm(TMetaClass& meta)
{
    meta.Publish(PublishedStr("Caption", &TIWAppForm::Caption));
    meta.Publish(PublishedOrd("Width", TypeInfoInteger(), &TIWAppForm::Width));
    meta.Publish(PublishedOrd("Height", TypeInfoInteger(), &TIWAppForm::Height));
}
} // namespace

ZYRPLAN_IMPLEMENT_CLASS(TIWAppForm, TComponent, &PublishAppForm)

QStringList DesignClassNames()
{
    return {TKOBWebPlanner::StaticClass()->ClassName(), TKOBDBItemSource::StaticClass()->ClassName(),
            TDataSource::StaticClass()->ClassName(), TSQLiteDataSet::StaticClass()->ClassName()};
}

void RegisterDesignClasses()
{
    // Once: registering again would add the same editors again.
    static const bool editors = (RegisterDataSetEditors(), true);
    (void)editors;
    // The form class goes in as a root, the others as components. Unlike the editors, these
    // registrations run again at each call.
    RegisterRootClass<TIWAppForm>();
    RegisterComponentClass<TKOBWebPlanner>();
    RegisterComponentClass<TKOBDBItemSource>();
    RegisterComponentClass<TDataSource>();
    RegisterComponentClass<TSQLiteDataSet>();
}
