#include "platform/support/screen_awake_chain.h"

#include <utility>

namespace velmora {

ScreenAwakeChain::ScreenAwakeChain(std::vector<std::unique_ptr<ScreenAwakeWay>> inhibitors,
                                   std::ostream& messages)
    : inhibitors_(std::move(inhibitors)), messages_(messages) {}

void ScreenAwakeChain::keepAwake() {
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

void ScreenAwakeChain::allowSleep() {
    if (held_ == nullptr) {
        return;
    }
    std::exchange(held_, nullptr)->uninhibit();
}

}  // namespace velmora
