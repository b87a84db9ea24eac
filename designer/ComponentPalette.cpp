/*
 * Builds one checkable action for each class and turns clicks and keys on the buttons into an
 * armed class or a call of OnDrop. The class name is kept as the object name of both the action
 * and its button, and the lookups and the event filter go by it. What is armed is stored nowhere
 * else than in the actions' checked flags, which the action group holds to one at a time.
 */
#include "designer/ComponentPalette.h"

#include "designer/ComponentIcons.h"

#include <QActionGroup>
#include <QEvent>
#include <QIcon>
#include <QPixmap>
#include <QKeyEvent>

#include <algorithm>
#include <QToolButton>

TComponentPalette::TComponentPalette(const QStringList& classNames, QWidget* parent)
    : QToolBar(QStringLiteral("Palette"), parent)
{
    setObjectName(QStringLiteral("ComponentPalette"));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto* group = new QActionGroup(this);
    // ExclusiveOptional lets a second click on the armed button release it; plain exclusion would
    // keep one button down.
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const String& name : classNames) {
        // The label drops the first letter, so "TDataSource" reads "DataSource"; the object name
        // and tooltip keep the full name.
        QAction* action = addAction(QIcon(QPixmap::fromImage(ClassIcon(name, 24, devicePixelRatioF()))), name.mid(1));
        action->setObjectName(name);
        action->setToolTip(name);
        action->setCheckable(true);
        group->addAction(action);
        // ButtonOf searches by the action's object name, so that must be set by now. It returns
        // the first match, so the class names must differ.
        QToolButton* button = ButtonOf(name);
        button->setObjectName(name);
        button->setAccessibleName(name);
        button->installEventFilter(this);
    }
    const std::vector<QToolButton*> buttons = Buttons();
    if (!buttons.empty()) SetTabStop(buttons.front());
}

std::vector<QToolButton*> TComponentPalette::Buttons() const
{
    std::vector<QToolButton*> buttons;
    for (QAction* action : actions())
        if (auto* button = qobject_cast<QToolButton*>(widgetForAction(action))) buttons.push_back(button);
    return buttons;
}

void TComponentPalette::SetTabStop(QToolButton* button)
{
    // One button takes focus by Tab and the others by no user action, which makes the palette a
    // single stop. A mouse click moves the focus to none of them.
    for (QToolButton* b : Buttons()) b->setFocusPolicy(b == button ? Qt::TabFocus : Qt::NoFocus);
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
    const auto drop = [this, watched] {
        const String name = watched->objectName();
        // Disarmed first, so OnDrop finds nothing armed: the first click of a double-click has
        // already toggled the button. Returning true keeps the event from the button, where Space
        // would arm the class again.
        Disarm();
        if (OnDrop) OnDrop(name);
        return true;
    };
    if (event->type() == QEvent::MouseButtonDblClick) return drop();
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() != Qt::NoModifier) return QToolBar::eventFilter(watched, event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space) return drop();
        const int step = key->key() == Qt::Key_Right || key->key() == Qt::Key_Down ? 1
                         : key->key() == Qt::Key_Left || key->key() == Qt::Key_Up  ? -1
                                                                                   : 0;
        const std::vector<QToolButton*> buttons = Buttons();
        const auto at = std::find(buttons.begin(), buttons.end(), watched);
        if (step != 0 && at != buttons.end()) {
            // The ends hold instead of wrapping: with four buttons, Right on index 3 gives 4,
            // clamped to 3. Signed arithmetic lets Left on index 0 give -1, clamped to 0.
            const long next = std::clamp(long(at - buttons.begin()) + step, 0L, long(buttons.size()) - 1);
            SetTabStop(buttons[size_t(next)]);
            buttons[size_t(next)]->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QToolBar::eventFilter(watched, event);
}
