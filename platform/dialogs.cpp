/*
 * Routes the program's question, message, input, error and about dialogs through a replaceable
 * Dialogs object, falling back to a built-in Qt implementation. The free functions ask
 * currentDialogs for the object given to installDialogs, or the built-in one when none is
 * installed. Each dialog is parented to the active window, else the main form, so it stays above
 * the window that raised it.
 */
#include "platform/dialogs.h"

#include "platform/application.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QWidget *dialogOwner()
{
    // Prefers the window in front, so a dialog raised from another dialog stays above it; with no
    // active window the main form is the owner.
    return QApplication::activeWindow() ? QApplication::activeWindow() : Application->mainForm();
}

// QMessageBox maps its close box onto the escape button; this question must tell them apart.
class YesNoDialog final : public QDialog {
public:
    YesNoDialog(const QString &caption, const QString &text)
        : QDialog(dialogOwner())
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
        // Escape answers No, while the close box goes through reject and answers None, so a caller
        // can tell a refusal from a dismissal.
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
        // exec returns the code given to done, so the cast yields Yes, No or None.
        return static_cast<DialogAnswer>(dialog.exec());
    }

    DialogAnswer messageBox(QWidget *owner, const QString &text, const QString &caption) override
    {
        QMessageBox box(
            QMessageBox::NoIcon, caption, text, QMessageBox::Ok | QMessageBox::Cancel, owner);
        box.setEscapeButton(QMessageBox::Cancel);
        // Closing the box counts as Cancel, since Cancel is its escape button.
        return box.exec() == QMessageBox::Ok ? DialogAnswer::Ok : DialogAnswer::Cancel;
    }

    QString inputBox(
        const QString &caption, const QString &prompt, const QString &defaultText) override
    {
        bool accepted = false;
        const QString text = QInputDialog::getText(
            dialogOwner(), caption, prompt, QLineEdit::Normal, defaultText, &accepted);
        // A cancelled input returns the default text, so a caller cannot tell a cancel from
        // accepting the default unchanged.
        return accepted ? text : defaultText;
    }

    void errorBox(const QString &caption, const QString &text) override
    {
        QMessageBox::critical(dialogOwner(), caption, text);
    }

    void aboutBox(const QString &caption, const QString &text) override
    {
        QMessageBox::about(dialogOwner(), caption, text);
    }
};

Dialogs *installedDialogs = nullptr;

} // namespace

Dialogs &currentDialogs()
{
    static QtDialogs qtDialogs;
    // Passing nullptr to installDialogs brings back the built-in dialogs; an installed object is
    // not owned here and must outlive its use.
    return installedDialogs ? *installedDialogs : qtDialogs;
}

void installDialogs(Dialogs *dialogs)
{
    installedDialogs = dialogs;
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
