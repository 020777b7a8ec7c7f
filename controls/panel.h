#pragma once

#include "controls/bevel.h"

#include <QColor>
#include <QString>
#include <QWidget>

// A rectangle with a centred caption, an optional raised bevel and a single-line border; its
// controls live in its client area, inside the border.
class TPanel : public QWidget {
    Q_OBJECT

public:
    explicit TPanel(QWidget *parent = nullptr);

    void setCaption(const QString &caption);
    const QString &caption() const { return m_caption; }
    void setBevelOuter(Bevel bevel);
    void setBorderSingle(bool single);
    // A colour of its own instead of the palette's button face.
    void setColor(const QColor &color);
    // The caption's colour, or the palette's text colour when none is set; on a face where it
    // would not read, the nearest colour that does.
    void setFontColor(const QColor &color);
    void setTop(int top);
    int top() const { return y(); }
    void BringToFront() { raise(); }
    // The parent of the panel's controls; made on first use, so a plain panel has no children.
    QWidget *clientArea();
    // Where the panel's controls live: its client area once made, else the panel itself.
    QWidget *controlParent() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // A panel shows no focus mark, so taking or losing the focus draws nothing again.
    void focusInEvent(QFocusEvent *) override { }
    void focusOutEvent(QFocusEvent *) override { }

private:
    QRect insideBorder() const;

    QWidget *m_client = nullptr;
    QString m_caption;
    QColor m_fontColor;
    Bevel m_bevel = Bevel::Raised;
    bool m_borderSingle = false;
};
