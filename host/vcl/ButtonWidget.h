#pragma once
// The widget of a button. A form's buttons look the same on every open (a
// dialog's OK and Cancel): a button's whole look is copied from a picture
// kept per size, caption, font, state and colours, taken from the window's
// pixels the first time the button drew all of itself in that look. Only
// the classic style's buttons, which cover their place whole, are kept; a
// flat or auto-default button (which leaves part of it to what lies
// beneath), one with an icon or a menu, patterned colours or a scale above
// 1 draws itself.

#include <QPushButton>

class TButtonWidget : public QPushButton {
protected:
    void paintEvent(QPaintEvent* event) override;
};
