#pragma once

#include "runtime/dialogs.h"

#include <QString>

#include <deque>
#include <functional>
#include <vector>

// Records every question asked and answers from a script; a question nobody expected fails the
// test.
class ScriptedDialogs final : public Dialogs {
public:
    enum class Kind { MessageDialog, MessageBox, InputBox, ErrorBox, AboutBox };

    struct Question {
        Kind kind;
        QString caption;
        QString text;
        QString buttons;
    };

    struct Answer {
        Kind kind;
        DialogAnswer answer = DialogAnswer::None;
        QString typed;
        // Runs while the dialog is "open", as a nested event loop would run timers.
        std::function<void()> whileOpen;
    };

    ~ScriptedDialogs() override;

    void expect(Answer answer) { m_script.push_back(std::move(answer)); }
    const std::vector<Question> &asked() const { return m_asked; }
    bool scriptDone() const { return m_script.empty(); }
    void clearAsked() { m_asked.clear(); }

    DialogAnswer messageDialog(const QString &caption, const QString &text) override;
    DialogAnswer messageBox(QWidget *owner, const QString &text, const QString &caption) override;
    QString inputBox(
        const QString &caption, const QString &prompt, const QString &defaultText) override;
    void errorBox(const QString &caption, const QString &text) override;
    void aboutBox(const QString &caption, const QString &text) override;

private:
    Answer next(Kind kind, const QString &caption, const QString &text, const QString &buttons);

    std::deque<Answer> m_script;
    std::vector<Question> m_asked;
};

// The high-score prompt answered with these initials, and the play-again question answered.
ScriptedDialogs::Answer typed(const QString &initials);
ScriptedDialogs::Answer playAgain(DialogAnswer given);
