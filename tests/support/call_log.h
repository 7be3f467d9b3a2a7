#pragma once

#include <string>
#include <vector>

namespace velmora::fake {

// One ordered record of the calls that several fakes received, so a test can
// check the order of steps across seams.
class CallLog {
public:
    void add(std::string call) { calls_.push_back(std::move(call)); }
    const std::vector<std::string>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

private:
    std::vector<std::string> calls_;
};

}  // namespace velmora::fake
