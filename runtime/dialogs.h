#pragma once

class QString;
class QWidget;

// How the player left a question; None when the dialog's own close box dismissed it.
enum class DialogAnswer { None, Yes, No, Ok, Cancel };

// Every question and box goes through one Dialogs object so tests can script the answers.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Yes/No question without icon: Yes is the default, Escape answers No.
    virtual DialogAnswer messageDialog(const QString &caption, const QString &text) = 0;
    // OK/Cancel box without icon; Escape and the close box answer Cancel.
    virtual DialogAnswer messageBox(QWidget *owner, const QString &text, const QString &caption)
        = 0;
    // Returns the text typed, or defaultText when cancelled or closed.
    virtual QString inputBox(
        const QString &caption, const QString &prompt, const QString &defaultText)
        = 0;
    virtual void errorBox(const QString &caption, const QString &text) = 0;
    virtual void aboutBox(const QString &caption, const QString &text) = 0;
};

// The dialogs in use: real Qt dialogs unless a test installed others.
Dialogs &currentDialogs();
// Installs dialogs for every later question; nullptr restores the real ones.
void installDialogs(Dialogs *dialogs);

// The message dialog in its custom style, captioned with the application title.
DialogAnswer MessageDlg(const QString &text);
// The plain OK/Cancel message box, owned by the given window.
DialogAnswer MessageBoxA(QWidget *owner, const QString &text, const QString &caption);
QString InputBox(const QString &caption, const QString &prompt, const QString &defaultText);
