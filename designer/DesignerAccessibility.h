#pragma once
// What assistive technology sees of the designer's own painted views: the
// Object Inspector as a tree of rows (name and value text, parts that
// expand, the current row focused) and the form surface as a list of its
// components (name and class, the selection).

class TFormSurface;
class TInspectorView;

// Installs the factory; called when the designer's window is made.
void InstallDesignerAccessibility();

// Told to assistive technology, when it listens.
void NotifyCurrentRowChanged(TInspectorView& view);
void NotifySurfaceSelectionChanged(TFormSurface& surface);
