/*
 * Declares TPanel, a widget with a centred caption, a raised bevel by default and an optional
 * single-line border, whose top accessors move it vertically.
 */
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// A rectangle with a centred caption, an optional raised bevel and a single-line border.
class TPanel : public QWidget {
    Q_OBJECT

public:
    enum class Bevel { None, Raised };

    explicit TPanel(QWidget *parent = nullptr);

    void setCaption(const QString &caption);
    const QString &caption() const { return m_caption; }
    void setBevelOuter(Bevel bevel);
    void setBorderSingle(bool single);
    void setColor(const QColor &color);
    void setTop(int top);
    int top() const { return y(); }
    void BringToFront() { raise(); }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_caption;
    // Panels start raised; setBevelOuter(Bevel::None) takes the bevel away.
    Bevel m_bevel = Bevel::Raised;
    bool m_borderSingle = false;
};
