/*
 * Publishes a component made of field names, kept as plain texts, and a data source reference that
 * setter and notification both pass to shared helpers.
 */
#include "host/runtime/KOBDBItemSource.h"

#include "host/vcl/Published.h"

namespace {
void PublishItemSource(TMetaClass& meta)
{
    using C = TKOBDBItemSource;
    // Published through its accessors, so setting the property runs SetDataSource; the texts below
    // are bound to their members directly.
    meta.Publish(PublishedRef("DataSource", &C::GetDataSource, &C::SetDataSource));
    meta.Publish(PublishedStr("StartTimeField", &C::StartTimeField));
    meta.Publish(PublishedStr("EndTimeField", &C::EndTimeField));
    meta.Publish(PublishedStr("KeyField", &C::KeyField));
    meta.Publish(PublishedStr("NotesField", &C::NotesField));
    meta.Publish(PublishedStr("SubjectField", &C::SubjectField));
    meta.Publish(PublishedStr("ResourceField", &C::ResourceField));
    meta.Publish(PublishedStr("ResourceMap", &C::ResourceMap));
}
} // namespace

ZYRPLAN_IMPLEMENT_CLASS(TKOBDBItemSource, TComponent, &PublishItemSource)

void TKOBDBItemSource::SetDataSource(TDataSource* source)
{
    SetReference(FDataSource, source);
}

void TKOBDBItemSource::Notification(TComponent* component, TOperation operation)
{
    ForgetReference(FDataSource, component, operation);
}
