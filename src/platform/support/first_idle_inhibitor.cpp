/*
 * Tries the inhibitors in the order given and holds the first whose inhibit() succeeds, with held_
 * pointing to it until allowSleep() gives it back. The search starts at the front for each new
 * hold, so a way that failed earlier gets another chance.
 */
#include "platform/support/first_idle_inhibitor.h"

#include <utility>

namespace velmora {

FirstIdleInhibitor::FirstIdleInhibitor(std::vector<std::unique_ptr<IdleInhibitor>> inhibitors,
                                       std::ostream& messages)
    : inhibitors_(std::move(inhibitors)), messages_(messages) {}

void FirstIdleInhibitor::keepAwake() {
    if (held_ != nullptr) {
        return;
    }
    for (const auto& inhibitor : inhibitors_) {
        if (inhibitor->inhibit()) {
            held_ = inhibitor.get();
            if (told_ != held_) {
                messages_ << "velmora: keeping the screen awake through " << held_->name() << '\n';
                told_ = held_;
            }
            return;
        }
    }
    if (!noneTold_) {
        messages_ << "velmora: nothing in this session keeps the screen awake; it may blank "
                     "while rotating\n";
        noneTold_ = true;
    }
}

void FirstIdleInhibitor::allowSleep() {
    if (held_ == nullptr) {
        return;
    }
    // Clears held_ as it calls, so a repeated allowSleep() returns early.
    std::exchange(held_, nullptr)->uninhibit();
}

}  // namespace velmora
