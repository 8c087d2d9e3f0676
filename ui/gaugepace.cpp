#include "gaugepace.h"

#include <algorithm>

namespace velk::ui {

GaugePace::GaugePace(int barPixels, Clock::time_point started)
    : barPixels_(std::max(barPixels, 1)), started_(started) {}

int GaugePace::filledPixels(std::uintmax_t done, std::uintmax_t total) const {
    if (total == 0 || done >= total) {
        return barPixels_;
    }
    // In floating point: done times the width would overflow for the largest files.
    return static_cast<int>(static_cast<double>(done) / static_cast<double>(total) * barPixels_);
}

GaugePace::Step GaugePace::step(std::uintmax_t done, std::uintmax_t total, Clock::time_point now) {
    const int pixels = filledPixels(done, total);
    if (!shown_) {
        // Work that ends before it has lasted long enough to be seen never shows the gauge.
        if (now - started_ < kShowAfter || done >= total) {
            return Step::Wait;
        }
        shown_ = true;
        drawnAt_ = now;
        drawnPixels_ = pixels;
        return Step::Show;
    }
    if (pixels == drawnPixels_ || now - drawnAt_ < kInterval) {
        return Step::Wait;
    }
    drawnAt_ = now;
    drawnPixels_ = pixels;
    return Step::Draw;
}

} // namespace velk::ui
