#pragma once
// The planner's data-bound item source: which data source feeds the planner
// and which of its fields hold each part of an item.

#include "host/data/DB.h"

class TKOBDBItemSource : public TComponent {
    ZYRPLAN_DECLARE_CLASS(TKOBDBItemSource)

public:
    using TComponent::TComponent;

    TDataSource* GetDataSource() const { return FDataSource; }
    void SetDataSource(TDataSource* source);

    String StartTimeField;
    String EndTimeField;
    String KeyField;
    String NotesField;
    String SubjectField;
    String ResourceField;
    // A text property that no field-name editor serves.
    String ResourceMap;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TDataSource* FDataSource = nullptr;
};
