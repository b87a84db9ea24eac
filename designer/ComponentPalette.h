#pragma once
// The component palette: a button per class a form may hold. A click arms
// the class for the next click on the form surface; a double-click drops one
// at a default place. By keyboard it is one stop of the Tab cycle: the
// arrows move between its buttons, Enter or Space drops the class.

#include "host/rtl/SysUtils.h"

#include <QToolBar>

#include <functional>
#include <vector>

class QToolButton;

class TComponentPalette : public QToolBar {
public:
    explicit TComponentPalette(const QStringList& classNames, QWidget* parent = nullptr);
    // The class the next click on the surface places, or empty text.
    String Armed() const;
    void Disarm();
    QToolButton* ButtonOf(const String& className) const;
    std::function<void(const String& className)> OnDrop;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<QToolButton*> Buttons() const;
    // The button Tab reaches: the one last used by keys.
    void SetTabStop(QToolButton* button);
};
