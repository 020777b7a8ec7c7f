#pragma once

#include "controls/focus_mark.h"

#include <QAbstractButton>
#include <QColor>
#include <QMenu>
#include <QPointer>
#include <QWidget>

// The strip along the top of a window that holds a toolbar.
class TDock97 : public QWidget {
    Q_OBJECT

public:
    explicit TDock97(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

class TToolbar97 : public QWidget {
    Q_OBJECT

public:
    explicit TToolbar97(QWidget *parent = nullptr);
};

// A text toolbar button: flat until pointed at, or raised; it may open a drop-down menu.
class TToolbarButton97 : public QAbstractButton {
    Q_OBJECT

public:
    explicit TToolbarButton97(QWidget *parent = nullptr);

    void setCaption(const QString &caption) { setText(caption); }
    void setFlat(bool flat);
    void setDropdownMenu(QMenu *menu) { m_menu = menu; }
    QMenu *dropdownMenu() const { return m_menu; }
    void setDropdownArrow(bool arrow);
    void setFontColor(const QColor &color);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    // Keys are the window's: a focused button leaves them to it rather than pressing itself.
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void openMenu();
    QColor captionColor() const;

    QPointer<QMenu> m_menu;
    QColor m_fontColor;
    FocusMark m_focusMark;
    bool m_flat = true;
    bool m_dropdownArrow = false;
    bool m_hovered = false;
    bool m_menuOpen = false;
};
