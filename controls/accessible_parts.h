#pragma once

#include <QAccessibleInterface>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QObject;
class QRect;
class QString;
class QWindow;

// What the accessible interfaces of the controls share; not for use outside controls/.

QString withoutMnemonic(const QString &text);

// A reader waits for its action call to return, so an action that asks a question must not run
// inside it.
void later(QObject *context, std::function<void()> action);

QRect globalRect(const QWidget *widget, const QRect &local);

// A widget's interface whose extents are in the screen's own pixels, as the parts' are.
class ScaledWidget : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;
    QRect rect() const override;
};
QWindow *windowOf(const QWidget *widget);

// Where the child stands among the parent's children, or -1 when it is not one of them.
int indexAmongChildren(const QAccessibleInterface *parent, const QAccessibleInterface *child);

// Interfaces that no widget of their own stands behind are owned by the interface that lists
// them; each answers for the widget it belongs to.
class PartInterface : public QAccessibleInterface {
public:
    explicit PartInterface(QWidget *owner)
        : m_owner(owner)
    {
    }

    bool isValid() const override { return m_owner; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return windowOf(m_owner); }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_owner);
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString &) override { }

protected:
    QPointer<QWidget> m_owner;
};

// The owner's parts, registered with it and gone with it.
class Parts {
public:
    Parts() = default;
    Parts(const Parts &) = delete;
    Parts &operator=(const Parts &) = delete;
    ~Parts();

    void add(QAccessibleInterface *part);
    QAccessibleInterface *at(std::size_t index) const;

private:
    std::vector<QAccessible::Id> m_ids;
};

// Each part of the library makes the interfaces of its own controls, and nothing for others.
QAccessibleInterface *diceAndPanelsInterface(const QString &className, QObject *object);
QAccessibleInterface *statusBarInterface(const QString &className, QObject *object);
QAccessibleInterface *toolbarAndMenusInterface(const QString &className, QObject *object);
QAccessibleInterface *captionInterface(const QString &className, QObject *object);
