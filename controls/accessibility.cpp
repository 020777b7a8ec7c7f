/*
 * Accessibility support for the game's widgets. A factory installed with Qt gives the TForm window
 * a ScaledWidget and asks four part factories, in order, for every other class. ScaledWidget
 * reports rectangles in the screen's own pixels through globalRect. Parts registers extra
 * interfaces with Qt and deletes them when it is destroyed. Helpers strip '&' mnemonics from text,
 * defer actions through the event loop, and announce the focused widget to assistive tools.
 */
#include "controls/accessibility.h"

#include "controls/accessible_parts.h"

#include <QAccessibleWidget>
#include <QScreen>
#include <QWindow>

// "&File" becomes "File" and "&&" becomes "&"; a lone '&' at the end is kept.
QString withoutMnemonic(const QString &text)
{
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        plain += text[i];
    }
    return plain;
}

void later(QObject *context, std::function<void()> action)
{
    // The queued connection runs the action on a later pass of the event loop, not inside the
    // current call.
    QMetaObject::invokeMethod(context, std::move(action), Qt::QueuedConnection);
}

// In the screen's own pixels, which a screen reader or magnifier goes by: on a scaled screen Qt
// scales everything about its top left corner, which both kinds of pixel share.
QRect globalRect(const QWidget *widget, const QRect &local)
{
    // On a factor-2 screen whose origin is (1920, 0), a widget at global (2020, 100), 50 × 20,
    // becomes (2120, 200), 100 × 40.
    const QRect scaled(widget->mapToGlobal(local.topLeft()), local.size());
    const QScreen *screen = widget->screen();
    const qreal factor = widget->devicePixelRatioF();
    if (!screen || factor == 1.0)
        return scaled;
    const QPoint origin = screen->geometry().topLeft();
    return QRect(
        (scaled.topLeft() - origin) * factor + origin, (QSizeF(scaled.size()) * factor).toSize());
}

QRect ScaledWidget::rect() const
{
    // A hidden widget reports an empty rectangle.
    return widget()->isVisible() ? globalRect(widget(), widget()->rect()) : QRect();
}

QWindow *windowOf(const QWidget *widget)
{
    return widget ? widget->window()->windowHandle() : nullptr;
}

int indexAmongChildren(const QAccessibleInterface *parent, const QAccessibleInterface *child)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        if (parent->child(i) == child)
            return i;
    }
    // Returns -1 when child is not among parent's children.
    return -1;
}

Parts::~Parts()
{
    // Deletes every interface this object registered, which also ends those ids in Qt's registry.
    for (const QAccessible::Id id : m_ids)
        QAccessible::deleteAccessibleInterface(id);
}

void Parts::add(QAccessibleInterface *part)
{
    m_ids.push_back(QAccessible::registerAccessibleInterface(part));
}

QAccessibleInterface *Parts::at(std::size_t index) const
{
    // An index past the registered parts gives nullptr.
    return index < m_ids.size() ? QAccessible::accessibleInterface(m_ids[index]) : nullptr;
}

void tellWhereTheFocusIs(QWidget *window)
{
    // Sends nothing when no assistive tool is listening or the window is not the active one.
    if (!QAccessible::isActive() || !window->isActiveWindow())
        return;
    if (QWidget *focus = window->focusWidget()) {
        QAccessibleEvent moved(focus, QAccessible::Focus);
        QAccessible::updateAccessibility(&moved);
    }
}

namespace {

QAccessibleInterface *accessibleFactory(const QString &className, QObject *object)
{
    // The first factory that returns an interface wins; nullptr leaves the class to Qt's other
    // factories.
    if (className == QLatin1String("TForm"))
        return new ScaledWidget(static_cast<QWidget *>(object), QAccessible::Window);
    for (const auto part : { diceAndPanelsInterface, statusBarInterface, toolbarAndMenusInterface,
             captionInterface }) {
        if (QAccessibleInterface *made = part(className, object))
            return made;
    }
    return nullptr;
}

} // namespace

void installAccessibility()
{
    QAccessible::installFactory(accessibleFactory);
}
