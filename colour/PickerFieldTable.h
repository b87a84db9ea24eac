#pragma once
// The picker field's colours, row by row, as PickerFieldColor gives them:
// worked out when the package is built, so that no process spends its first
// open of the dialog on 40,000 conversions in extended precision.

#include "colour/IWZYRPLANColorModel.h"

extern const int32_t PickerFieldTable[IWZYRPLANColorModel::HueRange * IWZYRPLANColorModel::SatRange];
