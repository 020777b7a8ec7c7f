#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <vector>

class QLabel;
class QListWidget;

// A small chart of two lines of values by turn: the game as played, and best play's.
class TReviewChart : public QWidget {
    Q_OBJECT

public:
    explicit TReviewChart(QWidget *parent = nullptr);
    void setLines(std::vector<double> played, std::vector<double> best);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<double> m_played;
    std::vector<double> m_best;
};

// The review of a game, shown only when asked for: the summary, every decision, and the chart.
// It is a window of its own, so the game's window looks as it did.
class TReviewWindow : public QDialog {
    Q_OBJECT

public:
    explicit TReviewWindow(QWidget *owner);
    void setReview(const QString &summary, const QStringList &decisions, std::vector<double> played,
        std::vector<double> best);
    QString summary() const;
    QStringList decisions() const;
    const TReviewChart *chart() const { return m_chart; }

private:
    QLabel *m_summary;
    TReviewChart *m_chart;
    QListWidget *m_decisions;
};
