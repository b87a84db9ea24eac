#pragma once
// The Tab Order dialog: the form's components that have a Tab order, in
// that order; Up and Down move the selected one, OK stores the order.

#include "designer/Document.h"

class QWidget;

// Runs the dialog over the parent; with OK the components get the order
// shown as their TabOrder (0, 1, ...), in one undo step.
void EditTabOrder(TDesignDocument& document, QWidget* parent);
