#include "ui/reader_keys.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>

namespace {

// Qt's bridge to the reader holds back each key the system sends until the reader says whether
// it used it, and gives it to the window again, as a key no longer from the system, when the
// reader says no or takes longer than the bridge waits; so a keypad Enter that comes back that
// way may still have been the reader's.
class KeypadEnterFilter final : public QObject {
public:
    explicit KeypadEnterFilter(QObject *owner)
        : QObject(owner)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        return key->key() == Qt::Key_Enter && (key->modifiers() & Qt::KeypadModifier)
            && !event->spontaneous() && QAccessible::isActive();
    }
};

} // namespace

void leaveKeypadEnterToReaders(QObject *owner)
{
    new KeypadEnterFilter(owner);
}
