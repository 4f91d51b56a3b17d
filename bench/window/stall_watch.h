#pragma once
// Timing the window in benchmarks: elapsed milliseconds, waiting with the event loop turning,
// and the longest time the loop did not turn.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

namespace bench {

inline double msSince(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

// Turns the event loop for `ms` milliseconds.
inline void settle(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The longest time the event loop did not turn between start() and stop().
class StallWatch {
public:
    StallWatch() {
        beat_.setInterval(2);
        QObject::connect(&beat_, &QTimer::timeout, [this] {
            worst_ = std::max(worst_, msSince(tick_));
            tick_.start();
        });
    }
    void start() {
        worst_ = 0;
        tick_.start();
        beat_.start();
    }
    double stop() {
        beat_.stop();
        return std::max(worst_, msSince(tick_));
    }

private:
    QTimer beat_;
    QElapsedTimer tick_;
    double worst_ = 0;
};

}  // namespace bench
