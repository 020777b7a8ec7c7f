#pragma once

#include "controls/bevel.h"
#include "runtime/bounded_array.h"

#include <QString>
#include <QWidget>

class TStatusBar;

// One panel of a status bar; changing its text repaints the bar.
class TStatusPanel {
public:
    enum class Alignment { Left, Centre };

    void setText(const QString &text);
    const QString &text() const { return m_text; }
    void setWidth(int width) { m_width = width; }
    int width() const { return m_width; }
    void setAlignment(Alignment alignment) { m_alignment = alignment; }
    Alignment alignment() const { return m_alignment; }
    void setBevel(Bevel bevel) { m_bevel = bevel; }
    Bevel bevel() const { return m_bevel; }
    // A panel with a name is a value screen readers see; "%1" in the name stands for the text.
    void setAccessibleName(const QString &name) { m_accessibleName = name; }
    const QString &accessibleName() const { return m_accessibleName; }

private:
    friend class TStatusBar;
    TStatusBar *m_bar = nullptr;
    int m_index = 0;
    QString m_accessibleName;
    QString m_text;
    int m_width = 50;
    Alignment m_alignment = Alignment::Left;
    Bevel m_bevel = Bevel::Lowered;
};

// A status bar of eleven side-by-side panels; the last stretches to the right edge.
class TStatusBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int panelCount = 11;

    explicit TStatusBar(QWidget *parent = nullptr);

    // Panels[i]->setText(...), as the panels are numbered from 0.
    class PanelList {
    public:
        TStatusPanel *operator[](int index) { return &m_panels[index]; }
        const TStatusPanel *operator[](int index) const { return &m_panels[index]; }

    private:
        friend class TStatusBar;
        BoundedArray<TStatusPanel, 0, panelCount - 1> m_panels;
    };
    PanelList Panels;

    QRect panelRect(int index) const;

signals:
    // A panel shows a new text; a rewrite of the same text is no change.
    void panelChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
};
