#pragma once
// Gives an object the values another of its class has, as far as the form
// text holds them (a component's name apart): published values, links to
// components, bound event handlers, and parts (sub-objects value by value,
// collections item by item, pictures whole). Every part and item stays the
// object it was, so nothing that points at one is left dangling.

#include "host/vcl/Components.h"

// Whether both have the same parts: the same classes, collections of the
// same counts; only then can one take the other's values.
bool SameShape(const TObject& a, const TObject& b);
void CopyValues(const TObject& from, TObject& to);
