#pragma once
// The paint box: a surface its OnPaint handler draws.

#include "host/vcl/PaintedControl.h"

class TPaintBox : public TPaintedControl {
    ZYRPLAN_DECLARE_CLASS(TPaintBox)

public:
    explicit TPaintBox(TComponent* owner);
    TNotifyEvent OnPaint;

protected:
    void Paint() override;
};
