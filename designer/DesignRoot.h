#pragma once
// The root of a designed form: the web application form that holds the
// planner and its data components.

#include "host/vcl/Components.h"

class TIWAppForm : public TComponent {
    ZYRPLAN_DECLARE_CLASS(TIWAppForm)

public:
    using TComponent::TComponent;
    String Caption;
    int32_t Width = 640;
    int32_t Height = 480;
};

// Registers the classes a designed form may hold with the form reader.
void RegisterDesignClasses();
// The classes a designed form may hold, for the component palette.
QStringList DesignClassNames();
