#pragma once

#include <QString>

#include <memory>

class QWidget;

// The application object: its title, the main form, and the event loop.
class TApplication {
public:
    void setTitle(const QString &title) { m_title = title; }
    const QString &title() const { return m_title; }
    void setHelpFile(const QString &helpFile) { m_helpFile = helpFile; }

    template <typename Form> void CreateForm(Form *&reference)
    {
        auto form = std::make_unique<Form>();
        reference = form.get();
        m_mainForm = std::move(form);
    }
    QWidget *mainForm() const { return m_mainForm.get(); }

    // Shows the main form and runs the event loop; returns the exit code.
    int Run();
    // Ends the event loop at once with exit code 0, asking nothing.
    void Terminate();

private:
    QString m_title;
    QString m_helpFile;
    std::unique_ptr<QWidget> m_mainForm;
};

extern TApplication *const Application;
