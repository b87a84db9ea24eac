#pragma once
// Data access: a data source hands out its data set, and a data set lists the
// names of its fields.

#include "host/rtl/Classes.h"
#include "host/vcl/Components.h"

ZYRPLAN_DECLARE_EXCEPTION(EDatabaseError, Exception);

class TDataSet : public TComponent {
    ZYRPLAN_DECLARE_CLASS(TDataSet)

public:
    using TComponent::TComponent;
    // Appends the field names in the data set's order; raises EDatabaseError
    // when the data set cannot be described.
    virtual void GetFieldNames(TStringList* list) = 0;
};

class TDataSource : public TComponent {
    ZYRPLAN_DECLARE_CLASS(TDataSource)

public:
    using TComponent::TComponent;
    TDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TDataSet* dataSet);

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TDataSet* FDataSet = nullptr;
};
