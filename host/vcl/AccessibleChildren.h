#pragma once
// Accessible children that have no widget of their own (a label, a tab, a
// grid cell, an inspector row), for the interfaces of the widgets that draw them.

#include <QAccessible>
#include <QWidget>

#include <map>

// A rectangle of the widget on the screen, where assistive technology wants it.
inline QRect GlobalRect(const QWidget* widget, const QRect& local)
{
    return widget ? QRect(widget->mapToGlobal(local.topLeft()), local.size()) : QRect();
}

// Lives as long as the interface of the widget that shows it, which deletes it.
class TVirtualChild : public QAccessibleInterface {
public:
    explicit TVirtualChild(QAccessibleInterface* owner) : FOwner(owner) {}
    bool isValid() const override { return FOwner->isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return FOwner->window(); }
    QAccessibleInterface* parent() const override { return FOwner; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    QAccessibleInterface* FOwner;
};

// Virtual children made when first asked for, by key, and deleted with their owner.
template <class Key> class TChildren {
public:
    ~TChildren()
    {
        for (const auto& [key, id] : FIds) QAccessible::deleteAccessibleInterface(id);
    }
    template <class Make> QAccessibleInterface* Get(const Key& key, Make make) const
    {
        const auto it = FIds.find(key);
        if (it != FIds.end()) return QAccessible::accessibleInterface(it->second);
        QAccessibleInterface* child = make();
        FIds.emplace(key, QAccessible::registerAccessibleInterface(child));
        return child;
    }
    // The child of the key, if it was made.
    QAccessibleInterface* Made(const Key& key) const
    {
        const auto it = FIds.find(key);
        return it == FIds.end() ? nullptr : QAccessible::accessibleInterface(it->second);
    }

private:
    mutable std::map<Key, QAccessible::Id> FIds;
};

