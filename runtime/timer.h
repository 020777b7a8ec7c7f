#pragma once

#include <QObject>

#include <memory>

class ClockTimer;

// A timer that fires timeout() every interval while enabled.
class TTimer : public QObject {
    Q_OBJECT

public:
    explicit TTimer(QObject *parent = nullptr);
    ~TTimer() override;

    // Enabling an enabled timer leaves it running as it was; a refused timer raises an error.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    void setInterval(int intervalMs);
    int interval() const { return m_interval; }

signals:
    void timeout();

private:
    std::unique_ptr<ClockTimer> m_timer;
    int m_interval = 1000;
    bool m_enabled = false;
};
