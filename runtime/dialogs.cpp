#include "runtime/dialogs.h"

#include "runtime/application.h"
#include "runtime/seam.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {

QWidget *dialogOwner(QWidget *owner = nullptr)
{
    if (owner)
        return owner->window();
    return Application->mainForm() ? Application->mainForm() : QApplication::activeWindow();
}

// A dialog that looks like part of its owner's window: the owner's font, plain buttons, a fixed
// size, and centred over the owner when it opens.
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

protected:
    void showEvent(QShowEvent *event) override
    {
        // The dialog's own show event adds and sizes its buttons, so this comes after it.
        Dialog::showEvent(event);
        for (QAbstractButton *button : Dialog::template findChildren<QAbstractButton *>())
            button->setIcon(QIcon());
        if (Dialog::minimumSize() != Dialog::maximumSize()) {
            Dialog::layout()->setSizeConstraint(QLayout::SetFixedSize);
            Dialog::layout()->activate();
        }
        // The frame is counted once the platform knows it; a window manager adds it later.
        const QPoint halfFrame = Dialog::frameGeometry().center() - Dialog::pos();
        if (const QWidget *owner = Dialog::parentWidget())
            Dialog::move(owner->frameGeometry().center() - halfFrame);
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
        buttons->button(QDialogButtonBox::Yes)->setDefault(true);
        connect(buttons->button(QDialogButtonBox::Yes), &QPushButton::clicked, this,
            [this] { done(static_cast<int>(DialogAnswer::Yes)); });
        connect(buttons->button(QDialogButtonBox::No), &QPushButton::clicked, this,
            [this] { done(static_cast<int>(DialogAnswer::No)); });
        layout->addWidget(buttons);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape)
            done(static_cast<int>(DialogAnswer::No));
        else
            QDialog::keyPressEvent(event);
    }

    void reject() override { done(static_cast<int>(DialogAnswer::None)); }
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
        OwnedDialog<QMessageBox> box(dialogOwner(), QMessageBox::Critical, caption, text);
        box.exec();
    }

    void aboutBox(const QString &caption, const QString &text) override
    {
        OwnedDialog<QMessageBox> box(dialogOwner(), QMessageBox::NoIcon, caption, text);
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
