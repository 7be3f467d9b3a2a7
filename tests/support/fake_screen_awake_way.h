#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/support/screen_awake_way.h"

namespace velmora::fake {

// An idle inhibitor that grants or refuses as the test says and logs
// "<name> inhibit" and "<name> uninhibit".
class FakeScreenAwakeWay : public ScreenAwakeWay {
public:
    FakeScreenAwakeWay(std::string name, bool& grants, std::vector<std::string>& log)
        : name_(std::move(name)), grants_(grants), log_(log) {}

    std::string name() const override { return name_; }
    bool inhibit() override {
        log_.push_back(name_ + " inhibit");
        return grants_;
    }
    void uninhibit() override { log_.push_back(name_ + " uninhibit"); }

private:
    std::string name_;
    bool& grants_;
    std::vector<std::string>& log_;
};

}  // namespace velmora::fake
