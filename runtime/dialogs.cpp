#include "runtime/dialogs.h"

#include "runtime/application.h"
#include "runtime/seam.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {

QWidget *dialogOwner(QWidget *owner = nullptr)
{
    if (owner)
        return owner->window();
    return Application->mainForm() ? Application->mainForm() : QApplication::activeWindow();
}

// Room beside a title for what a window manager draws on its bar: the window's icon and three
// buttons, each about as wide as the bar is high, which is about twice the title's height.
int titleBarRoom(const QFontMetrics &title)
{
    return 4 * 2 * title.height();
}

// The width a dialog needs for its title to show whole, in the font Qt has for title bars,
// bold as window managers mostly draw it.
int widthForTitle(const QString &title)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(title) + titleBarRoom(metrics);
}

// Widens the dialog's layout to the width its title needs. A message box works out its own size
// from its layout as it is shown, so the room has to be in the layout for that to keep it.
void makeRoomForTitle(QWidget *dialog)
{
    auto *room = new QSpacerItem(
        widthForTitle(dialog->windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    // A message box lays itself out on a grid; the room spans it, so no column alone grows.
    if (auto *grid = qobject_cast<QGridLayout *>(dialog->layout()))
        grid->addItem(room, grid->rowCount(), 0, 1, grid->columnCount());
    else
        dialog->layout()->addItem(room);
}

// Whether a modal dialog other than `except` is up over `owner`.
bool modalDialogOver(const QWidget *owner, const QWidget *except)
{
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [&](const QWidget *window) {
        return window != except && window->isModal() && window->isVisible()
            && window->parentWidget() && window->parentWidget()->window() == owner;
    });
}

// Under X11 the owner of a modal dialog takes no focus while the dialog is up. Qt passes any
// focus the owner gets on to the dialog by asking the window manager to activate the dialog;
// a manager that activates a dialog by focusing its owner first (matchbox) would then focus the
// owner again, and the two would hand the focus back and forth for as long as the dialog is up.
// Told before the dialog is shown or hidden, so the manager knows it when it moves the focus.
void refuseOwnerFocus(QWidget *dialog, bool showing)
{
    QWidget *owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    if (!owner || !owner->windowHandle() || !dialog->isModal()
        || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    owner->windowHandle()->setFlag(
        Qt::WindowDoesNotAcceptFocus, showing || modalDialogOver(owner, dialog));
}

// A dialog that looks like part of its owner's window: the owner's font, plain buttons, a fixed
// size wide enough for its title, and centred over the owner when it opens.
template <typename Dialog> class OwnedDialog : public Dialog {
public:
    template <typename... Arguments>
    explicit OwnedDialog(QWidget *owner, Arguments &&...arguments)
        : Dialog(std::forward<Arguments>(arguments)...)
    {
        // A title and a close box only: a dialog of fixed size has nothing to minimise or maximise.
        Dialog::setParent(owner,
            Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
        if (owner)
            Dialog::setFont(owner->font());
    }

    // Sized and placed before Qt makes the native window, as the main window is: a window moved
    // or resized after that tells Qt of the change while the window manager may still be framing
    // it, and the place Qt then reads back for it is a passing one.
    void setVisible(bool visible) override
    {
        if (visible && !Dialog::testAttribute(Qt::WA_WState_Created)) {
            settleSize();
            centreOverOwner();
        }
        if (visible != Dialog::isVisible())
            refuseOwnerFocus(this, visible);
        Dialog::setVisible(visible);
    }

protected:
    // A message box works its size out again as it is shown, wrapping a long text over more
    // lines; it is not on the screen yet, so it is centred again at the size it keeps.
    void showEvent(QShowEvent *event) override
    {
        const QSize planned = Dialog::size();
        Dialog::showEvent(event);
        if (Dialog::size() != planned)
            centreOverOwner();
    }

private:
    void settleSize()
    {
        Dialog::ensurePolished();
        // An input box builds its layout when it is first asked for its size.
        Dialog::minimumSizeHint();
        for (QAbstractButton *button : Dialog::template findChildren<QAbstractButton *>())
            button->setIcon(QIcon());
        makeRoomForTitle(this);
        // An input box's layout would set its largest size again at its next activation, which
        // a window manager would offer as a resizable dialog.
        Dialog::layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        // The least size, as a message box takes when it is shown: the same, so it stays.
        Dialog::layout()->activate();
        Dialog::setFixedSize(Dialog::layout()->totalMinimumSize());
    }

    void centreOverOwner()
    {
        QPoint centre;
        if (const QWidget *owner = Dialog::parentWidget())
            centre = owner->frameGeometry().center();
        else if (const QScreen *display = Dialog::screen())
            centre = display->availableGeometry().center();
        else
            return;
        // Placed by its client area, which the window manager keeps where it is told when it
        // frames the dialog; a move would place the frame, whose size nobody knows yet.
        Dialog::setGeometry(QRect(centre - Dialog::rect().center(), Dialog::size()));
    }
};

// QMessageBox maps its close box onto the escape button; this question must tell them apart.
class YesNoDialog final : public OwnedDialog<QDialog> {
public:
    YesNoDialog(const QString &caption, const QString &text)
        : OwnedDialog(dialogOwner())
    {
        setWindowTitle(caption);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(text, this));
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Yes | QDialogButtonBox::No, this);
        m_yes = buttons->button(QDialogButtonBox::Yes);
        m_no = buttons->button(QDialogButtonBox::No);
        m_yes->setDefault(true);
        connect(m_yes, &QPushButton::clicked, this,
            [this] { done(static_cast<int>(DialogAnswer::Yes)); });
        connect(m_no, &QPushButton::clicked, this,
            [this] { done(static_cast<int>(DialogAnswer::No)); });
        layout->addWidget(buttons);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape || answersBy(m_no, event))
            done(static_cast<int>(DialogAnswer::No));
        else if (answersBy(m_yes, event))
            done(static_cast<int>(DialogAnswer::Yes));
        else
            QDialog::keyPressEvent(event);
    }

    void reject() override { done(static_cast<int>(DialogAnswer::None)); }

private:
    // A button's underlined letter answers with it unmodified too (Y and N, J and N in German),
    // as in the message dialogs of the desktop the game comes from.
    static bool answersBy(const QAbstractButton *button, const QKeyEvent *event)
    {
        const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
        const Qt::KeyboardModifiers modifiers
            = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
        return !mnemonic.isEmpty() && modifiers == Qt::NoModifier
            && mnemonic[0].key() == Qt::Key(event->key());
    }

    QPushButton *m_yes;
    QPushButton *m_no;
};

class QtDialogs final : public Dialogs {
public:
    DialogAnswer messageDialog(const QString &caption, const QString &text) override
    {
        YesNoDialog dialog(caption, text);
        return static_cast<DialogAnswer>(dialog.exec());
    }

    DialogAnswer messageBox(QWidget *owner, const QString &text, const QString &caption) override
    {
        OwnedDialog<QMessageBox> box(dialogOwner(owner), QMessageBox::NoIcon, caption, text,
            QMessageBox::Ok | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        return box.exec() == QMessageBox::Ok ? DialogAnswer::Ok : DialogAnswer::Cancel;
    }

    QString inputBox(
        const QString &caption, const QString &prompt, const QString &defaultText) override
    {
        OwnedDialog<QInputDialog> box(dialogOwner());
        box.setWindowTitle(caption);
        box.setLabelText(prompt);
        box.setTextValue(defaultText);
        return box.exec() == QDialog::Accepted ? box.textValue() : defaultText;
    }

    void errorBox(const QString &caption, const QString &text) override
    {
        // The OK button is given, not left for the box to add as it is shown, which would change
        // its size after it is placed.
        OwnedDialog<QMessageBox> box(
            dialogOwner(), QMessageBox::Critical, caption, text, QMessageBox::Ok);
        box.exec();
    }

    void aboutBox(const QString &caption, const QString &text) override
    {
        OwnedDialog<QMessageBox> box(
            dialogOwner(), QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
        if (const QWidget *owner = box.parentWidget())
            box.setIconPixmap(owner->windowIcon().pixmap(32, 32));
        box.exec();
    }
};

Seam<Dialogs> &dialogsSeam()
{
    static QtDialogs qtDialogs;
    static Seam<Dialogs> seam(qtDialogs);
    return seam;
}

} // namespace

Dialogs &currentDialogs()
{
    return dialogsSeam().current();
}

void installDialogs(Dialogs *dialogs)
{
    dialogsSeam().install(dialogs);
}

DialogAnswer MessageDlg(const QString &text)
{
    return currentDialogs().messageDialog(Application->title(), text);
}

DialogAnswer MessageBoxA(QWidget *owner, const QString &text, const QString &caption)
{
    return currentDialogs().messageBox(owner, text, caption);
}

QString InputBox(const QString &caption, const QString &prompt, const QString &defaultText)
{
    return currentDialogs().inputBox(caption, prompt, defaultText);
}
