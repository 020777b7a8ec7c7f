/*
 * Shows a finished game's review in a dialog of its own. setReview hands the summary, the decision
 * lines and two score series to the widgets; the chart keeps the series, builds a spoken
 * description from them and repaints. paintEvent scales both lines to one shared range so they can
 * be compared directly. summary() and decisions() read back what the widgets now hold.
 */
#include "ui/review_view.h"

#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

TReviewChart::TReviewChart(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(tr("Expected final score, turn by turn"));
}

void TReviewChart::setLines(std::vector<double> played, std::vector<double> best)
{
    m_played = std::move(played);
    m_best = std::move(best);
    // With played values 10.0 to 52.4 and best ending at 61.3, a reader hears "As played from 10.0
    // to 52.4; with every decision the best, 61.3"; an empty played line clears the description.
    setAccessibleDescription(m_played.empty()
            ? QString()
            : tr("As played from %1 to %2; with every decision the best, %3")
                  .arg(QLocale().toString(m_played.front(), 'f', 1),
                      QLocale().toString(m_played.back(), 'f', 1),
                      QLocale().toString(m_best.back(), 'f', 1)));
    // Schedules a repaint so the new lines are drawn.
    update();
}

QSize TReviewChart::sizeHint() const
{
    return { 320, 120 };
}

void TReviewChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    // A line needs two points, and with one point the x step would divide by zero.
    if (m_played.size() < 2)
        return;
    // The range covers both lines, so they share one vertical scale.
    const auto [low, high] = std::minmax_element(m_played.begin(), m_played.end());
    double bottom = *low;
    double top = std::max(*high, *std::max_element(m_best.begin(), m_best.end()));
    bottom = std::min(bottom, *std::min_element(m_best.begin(), m_best.end()));
    // A flat range, such as every value 40.0, becomes 40 to 41, which avoids dividing by zero.
    if (top - bottom < 1)
        top = bottom + 1;
    const QRectF area = QRectF(rect()).adjusted(6, 6, -6, -6);
    // Maps a turn to x across the inset area and a value to y, with higher values drawn higher.
    // With five played turns, turn 2 lands halfway across, and a value equal to bottom lands on
    // the area's bottom edge.
    const auto at = [&](std::size_t turn, double value) {
        // Both lines are spaced by the played line's count, so turn t of each line falls at the
        // same x.
        return QPointF(area.left() + area.width() * double(turn) / double(m_played.size() - 1),
            area.bottom() - area.height() * (value - bottom) / (top - bottom));
    };
    const auto draw = [&](const std::vector<double> &line, Qt::PenStyle style) {
        QPainterPath path(at(0, line[0]));
        for (std::size_t turn = 1; turn < line.size(); ++turn)
            path.lineTo(at(turn, line[turn]));
        painter.setPen(QPen(palette().text(), 1.5, style));
        painter.drawPath(path);
    };
    painter.setRenderHint(QPainter::Antialiasing);
    // The best line is drawn first, so the solid played line stays on top where they meet.
    draw(m_best, Qt::DashLine);
    draw(m_played, Qt::SolidLine);
}

TReviewWindow::TReviewWindow(QWidget *owner)
    : QDialog(owner)
    , m_summary(new QLabel(this))
    , m_chart(new TReviewChart(this))
    , m_decisions(new QListWidget(this))
{
    setWindowTitle(tr("Review of the game"));
    m_summary->setWordWrap(true);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    auto *legend = new QLabel(tr("Solid: the expected final score as played; dashed: with every "
                                 "decision so far the best one"),
        this);
    legend->setWordWrap(true);
    m_decisions->setAccessibleName(tr("Every decision, set against the best move"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_chart);
    layout->addWidget(legend);
    // Stretch factor 1 gives the decision list any extra height.
    layout->addWidget(m_decisions, 1);
    resize(480, 420);
}

void TReviewWindow::setReview(const QString &summary, const QStringList &decisions,
    std::vector<double> played, std::vector<double> best)
{
    m_summary->setText(summary);
    // The summary text is also set as the accessible name, so a screen reader announces it.
    m_summary->setAccessibleName(summary);
    m_chart->setLines(std::move(played), std::move(best));
    // Clearing first keeps an earlier review's decisions out of the list.
    m_decisions->clear();
    m_decisions->addItems(decisions);
}

QString TReviewWindow::summary() const
{
    return m_summary->text();
}

QStringList TReviewWindow::decisions() const
{
    QStringList lines;
    // Rows are read back in display order.
    for (int row = 0; row < m_decisions->count(); ++row)
        lines << m_decisions->item(row)->text();
    return lines;
}
