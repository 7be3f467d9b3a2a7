#include "startup/page_cycle.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/failure.h"
#include "platform/random_source.h"

namespace velmora {

namespace {

// Scales r in [0, 1) to a position from 1 to count; 1 for an empty list.
std::int32_t randomPosition(double r, std::int32_t count) {
    const auto drawn = static_cast<std::int32_t>(std::floor(r * count)) + 1;
    // A product that rounds up to the count itself would point past the end.
    return std::clamp(drawn, 1, std::max(count, 1));
}

}  // namespace

PageCycle::PageCycle(CycleState fromCommandLine)
    : secondsPerPage_(fromCommandLine.cycleSeconds),
      currentFavorite_(fromCommandLine.currentFavorite) {}

void PageCycle::chooseStart(std::int32_t count, RandomSource& random) {
    if (currentFavorite_ <= 0) {
        currentFavorite_ = randomPosition(random.next(), count);
    }
}

void PageCycle::startCounting() {
    if (secondsPerPage_ <= 0) {
        secondsPerPage_ = kDefaultSecondsPerPage;
    }
    elapsed_ = 0;
}

bool PageCycle::tick() {
    ++elapsed_;
    if (elapsed_ < secondsPerPage_) {
        return false;
    }
    elapsed_ = 0;
    return true;
}

std::int32_t PageCycle::advance(std::int32_t count) {
    if (currentFavorite_ == std::numeric_limits<std::int32_t>::max()) {
        throw Failure(FailureKind::Overflow, "Overflow");
    }
    ++currentFavorite_;
    if (currentFavorite_ > count) {
        currentFavorite_ = 1;
    }
    return currentFavorite_;
}

std::int32_t PageCycle::upcoming(std::int32_t count) const {
    if (currentFavorite_ == std::numeric_limits<std::int32_t>::max()) {
        return 0;
    }
    return currentFavorite_ + 1 > count ? 1 : currentFavorite_ + 1;
}

std::int32_t PageCycle::onScreen(std::int32_t count) const {
    return currentFavorite_ == 0 ? count : currentFavorite_;
}

void PageCycle::stepBack(std::int32_t count) {
    const std::int32_t shownNow = std::min(onScreen(count), count);
    const std::int32_t before = shownNow > 1 ? shownNow - 1 : count;
    // advance() moves from here to `before`; 0 moves to the first.
    currentFavorite_ = std::max(before - 1, 0);
}

void PageCycle::shown(std::int32_t count) {
    if (count == currentFavorite_) {
        currentFavorite_ = 0;
    }
    changed();
}

}  // namespace velmora
