/*
 * Stands in for the game's dialogs in tests: every dialog call goes through next, which logs the
 * question and then pops the front scripted answer only if its kind matches, otherwise failing the
 * test and answering None. The destructor fails the test if any scripted answers are left over.
 * typed and playAgain build the two usual script entries.
 */
#include "tests/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace {

// Gives a readable kind name for failure messages only; the "?" after the switch covers a value
// outside the enumerators.
const char *kindName(ScriptedDialogs::Kind kind)
{
    switch (kind) {
    case ScriptedDialogs::Kind::MessageDialog:
        return "message dialog";
    case ScriptedDialogs::Kind::MessageBox:
        return "message box";
    case ScriptedDialogs::Kind::InputBox:
        return "input box";
    case ScriptedDialogs::Kind::ErrorBox:
        return "error box";
    case ScriptedDialogs::Kind::AboutBox:
        return "about box";
    }
    return "?";
}

} // namespace

ScriptedDialogs::~ScriptedDialogs()
{
    EXPECT_TRUE(m_script.empty()) << m_script.size() << " scripted answers were never asked for";
}

ScriptedDialogs::Answer ScriptedDialogs::next(
    Kind kind, const QString &caption, const QString &text, const QString &buttons)
{
    // The question is logged before the script is checked, so asked() also lists the unexpected
    // ones.
    m_asked.push_back({ kind, caption, text, buttons });
    // A mismatch leaves the front entry in place, so it can still answer a later call of its kind.
    if (m_script.empty() || m_script.front().kind != kind) {
        ADD_FAILURE() << "unexpected " << kindName(kind) << " \"" << caption.toStdString()
                      << "\": \"" << text.toStdString() << "\"";
        return { kind, DialogAnswer::None, {}, {} };
    }
    Answer answer = std::move(m_script.front());
    m_script.pop_front();
    // whileOpen runs after the pop, so any dialog it opens meets the next scripted answer rather
    // than this one.
    if (answer.whileOpen)
        answer.whileOpen();
    return answer;
}

DialogAnswer ScriptedDialogs::messageDialog(const QString &caption, const QString &text)
{
    return next(Kind::MessageDialog, caption, text, QStringLiteral("Yes|No")).answer;
}

DialogAnswer ScriptedDialogs::messageBox(QWidget *, const QString &text, const QString &caption)
{
    return next(Kind::MessageBox, caption, text, QStringLiteral("OK|Cancel")).answer;
}

QString ScriptedDialogs::inputBox(
    const QString &caption, const QString &prompt, const QString &defaultText)
{
    const Answer answer = next(Kind::InputBox, caption, prompt, QStringLiteral("OK|Cancel"));
    // Any answer other than Ok, including the None given to an unexpected question, returns
    // defaultText, as a cancelled box would.
    return answer.answer == DialogAnswer::Ok ? answer.typed : defaultText;
}

void ScriptedDialogs::errorBox(const QString &caption, const QString &text)
{
    next(Kind::ErrorBox, caption, text, QStringLiteral("OK"));
}

void ScriptedDialogs::aboutBox(const QString &caption, const QString &text)
{
    next(Kind::AboutBox, caption, text, QStringLiteral("OK"));
}

ScriptedDialogs::Answer typed(const QString &initials)
{
    return { ScriptedDialogs::Kind::InputBox, DialogAnswer::Ok, initials, {} };
}

ScriptedDialogs::Answer playAgain(DialogAnswer given)
{
    return { ScriptedDialogs::Kind::MessageDialog, given, {}, {} };
}
