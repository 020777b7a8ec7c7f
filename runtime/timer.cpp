/*
 * Wraps a clock timer whose every tick emits timeout(); setEnabled starts or stops it at the fixed
 * one-second interval.
 */
#include "runtime/timer.h"

#include "runtime/clock.h"

#include <stdexcept>

TTimer::TTimer(QObject *parent)
    : QObject(parent)
    , m_timer(currentClock().createTimer([this] { emit timeout(); }))
{
}

TTimer::~TTimer() = default;

void TTimer::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    if (!enabled) {
        m_timer->stop();
        m_enabled = false;
        return;
    }
    // m_enabled stays false on refusal, so a later call tries again.
    if (!m_timer->start(intervalMs))
        throw std::runtime_error(QT_TRANSLATE_NOOP("dispatchEvent", "Not enough timers available"));
    m_enabled = true;
}
