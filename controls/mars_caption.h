#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

#include <optional>

class TForm;
class QAction;
class QMenu;

// Paints a form's title bar as a colour gradient and acts as that title bar.
class TMarsCaption : public QWidget {
    Q_OBJECT

public:
    explicit TMarsCaption(TForm *form);

    void setActiveColors(const QColor &begin, const QColor &end, const QColor &font);
    void setInactiveColors(const QColor &begin, const QColor &end, const QColor &font);
    void setNumColors(int numColors);
    void setCaptionFont(const QFont &font);
    // The colour of each band, left to right, for the window's current activation.
    QList<QColor> bandColors() const;
    QColor fontColor() const;

    QRect systemMenuRect() const;
    QRect minimizeRect() const;
    QRect maximizeRect() const;
    QRect closeRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    struct Colours {
        QColor begin;
        QColor end;
        QColor font;
    };
    const Colours &colours() const;
    void toggleMaximized();
    void showSystemMenu();
    void enableSystemMenuItems();
    void drawButton(QPainter &painter, const QRect &area, int glyph) const;

    TForm *m_form;
    QMenu *m_systemMenu;
    QAction *m_restoreItem;
    QAction *m_moveItem;
    QAction *m_minimizeItem;
    QAction *m_maximizeItem;
    Colours m_active { Qt::black, Qt::lightGray, Qt::white };
    Colours m_inactive { Qt::gray, Qt::lightGray, Qt::lightGray };
    QFont m_captionFont;
    int m_numColors = 64;
    QRect m_pressedButton;
    // Where a press on the bar's free part was, until it becomes a move or a click.
    std::optional<QPoint> m_movePress;
};
