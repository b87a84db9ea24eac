#include "designer/ComponentPalette.h"

#include <QActionGroup>
#include <QEvent>
#include <QToolButton>

TComponentPalette::TComponentPalette(const QStringList& classNames, QWidget* parent)
    : QToolBar(QStringLiteral("Palette"), parent)
{
    setObjectName(QStringLiteral("ComponentPalette"));
    auto* group = new QActionGroup(this);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const String& name : classNames) {
        QAction* action = addAction(name.mid(1));
        action->setObjectName(name);
        action->setToolTip(name);
        action->setCheckable(true);
        group->addAction(action);
        QToolButton* button = ButtonOf(name);
        button->setObjectName(name);
        button->installEventFilter(this);
    }
}

QToolButton* TComponentPalette::ButtonOf(const String& className) const
{
    for (QAction* action : actions())
        if (action->objectName() == className) return qobject_cast<QToolButton*>(widgetForAction(action));
    return nullptr;
}

String TComponentPalette::Armed() const
{
    for (QAction* action : actions())
        if (action->isChecked()) return action->objectName();
    return {};
}

void TComponentPalette::Disarm()
{
    for (QAction* action : actions()) action->setChecked(false);
}

bool TComponentPalette::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        const String name = watched->objectName();
        Disarm();
        if (OnDrop) OnDrop(name);
        return true;
    }
    return QToolBar::eventFilter(watched, event);
}
