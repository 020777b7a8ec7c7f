#pragma once

#include <QAction>
#include <QMenu>

// A menu entry whose check mark only the program sets; choosing it never toggles the mark.
class TMenuItem : public QAction {
    Q_OBJECT

public:
    explicit TMenuItem(const QString &caption, QObject *parent);

    void setCaption(const QString &caption) { setText(caption); }
    QString caption() const { return text(); }
    // Only a marked item is checkable, so unmarked entries show no empty check box.
    void setChecked(bool checked);
    // A short help text, shown as the tooltip and read by screen readers; empty for none.
    void setHint(const QString &hint);
    const QString &hint() const { return m_hint; }

signals:
    void clicked();

private:
    QString m_hint;
};

// A drop-down menu of TMenuItems, opened by a toolbar button.
class TPopupMenu : public QMenu {
    Q_OBJECT

public:
    explicit TPopupMenu(QWidget *parent);

    void add(TMenuItem *item) { addAction(item); }

signals:
    // A key the menu has no use for, or an arrow with nothing else to move to.
    void keyChangedNothing(int key);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void showHintOfKeyboardChoice(QAction *action);
};
