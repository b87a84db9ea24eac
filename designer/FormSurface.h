#pragma once
// The form as the designer shows it: the planner where it sits on the form,
// the non-visual components as small boxes below. A click selects, a
// double-click runs the component editor.

#include "designer/Session.h"

#include <QWidget>

class TFormSurface : public QWidget {
public:
    explicit TFormSurface(TDesignerSession& session, QWidget* parent = nullptr);
    std::function<void(TComponent*)> OnSelect;
    // The component drawn at the point, or null.
    TComponent* ComponentAt(QPoint at) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QRect BoundsOf(int index, TComponent* component) const;
    TDesignerSession& FSession;
};
