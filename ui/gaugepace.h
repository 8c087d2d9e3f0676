#pragma once
// When the progress gauge is drawn: only for work that lasts long enough to be seen, and then
// only when its bar moves, at most once per interval. Drawing at every step of a copy would cost
// more than the copy.
#include <chrono>
#include <cstdint>

namespace velk::ui {

class GaugePace {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kShowAfter{100}; // shorter work shows no gauge
    static constexpr std::chrono::milliseconds kInterval{50};   // between two drawings

    enum class Step {
        Wait, // nothing to draw now
        Show, // the gauge appears, drawn at this point
        Draw, // the shown gauge is drawn again
    };

    // `barPixels`: the width the bar fills when the work is done. `started`: when the work began.
    GaugePace(int barPixels, Clock::time_point started);

    // The work has moved `done` of `total` at `now`.
    Step step(std::uintmax_t done, std::uintmax_t total, Clock::time_point now);
    bool shown() const { return shown_; }

private:
    int filledPixels(std::uintmax_t done, std::uintmax_t total) const;

    int barPixels_;
    Clock::time_point started_;
    Clock::time_point drawnAt_{};
    int drawnPixels_ = -1;
    bool shown_ = false;
};

} // namespace velk::ui
