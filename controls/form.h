#pragma once

#include <QString>
#include <QWidget>

class QVBoxLayout;

// A top-level window with a client area of fixed size, frame included, except while maximised;
// it may hand its title bar to a caption painter.
class TForm : public QWidget {
    Q_OBJECT

public:
    explicit TForm(QWidget *parent = nullptr);

    void setCaption(const QString &caption) { setWindowTitle(caption); }
    QString caption() const { return windowTitle(); }
    // The form's name; this program keeps the player's initials in it.
    void setName(const QString &name) { m_name = name; }
    const QString &name() const { return m_name; }
    void setClientSize(int width, int height);
    // The parent of the form's controls.
    QWidget *clientArea() const { return m_client; }
    // Replaces the system's title bar and frame with the given bar and a drawn frame; where the
    // window manager frames the window all the same, the bar and the drawn frame give way to it.
    void setTitleBar(QWidget *titleBar);
    // The fixed size gives way only while maximised, so the window manager lets it grow.
    void maximize();
    void restore();
    // Centres the window on its screen the first time it is shown.
    void setVisible(bool visible) override;
    // Whether the window's first frame has reached the screen.
    bool hasShownFirstFrame() const { return m_firstFrameShown; }

signals:
    // Raised once, when the window is first shown, whether or not a window manager gives focus.
    void activated();
    // Raised once, after the window's first frame has reached the screen.
    void firstFrameShown();
    void closeQuery(bool &canClose);

protected:
    // Places the controls of the client area; called whenever the client area changes size.
    virtual void AlignControls() { }

    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void centreOnScreen();
    void dropTitleBarInsideSystemFrame();
    void fixSizeUnlessMaximized();
    void useReadableDisabledText();

    QVBoxLayout *m_layout;
    QWidget *m_client;
    QWidget *m_titleBar = nullptr;
    QString m_name;
    QPoint m_normalPosition;
    bool m_shownBefore = false;
    bool m_firstFrameShown = false;
};
