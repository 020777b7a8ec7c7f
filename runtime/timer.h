#pragma once

#include <QObject>

#include <memory>

class ClockTimer;

// A timer that fires timeout() every second while enabled.
class TTimer : public QObject {
    Q_OBJECT

public:
    explicit TTimer(QObject *parent = nullptr);
    ~TTimer() override;

    // Enabling an enabled timer leaves it running as it was; a refused timer raises an error.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

signals:
    void timeout();

private:
    static constexpr int intervalMs = 1000;
    std::unique_ptr<ClockTimer> m_timer;
    bool m_enabled = false;
};
