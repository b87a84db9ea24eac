/*
 * Registers the data set and data source classes; the source's reference to its data set goes
 * through SetReference, and each notification is passed on to ForgetReference.
 */
#include "host/data/DB.h"

#include "host/vcl/Published.h"

ZYRPLAN_IMPLEMENT_CLASS(TDataSet, TComponent, nullptr)

namespace {
void PublishDataSource(TMetaClass& meta)
{
    meta.Publish(PublishedRef("DataSet", &TDataSource::DataSet, &TDataSource::SetDataSet));
}
} // namespace

ZYRPLAN_IMPLEMENT_CLASS(TDataSource, TComponent, &PublishDataSource)

void TDataSource::SetDataSet(TDataSet* dataSet)
{
    SetReference(FDataSet, dataSet);
}

void TDataSource::Notification(TComponent* component, TOperation operation)
{
    ForgetReference(FDataSet, component, operation);
}
