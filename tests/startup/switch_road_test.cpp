#include "startup/switch_road.h"

#include <gtest/gtest.h>

#include <sstream>

namespace velmora {
namespace {

struct RoadCase {
    const char* value;
    SwitchRoad road;
    bool warned;
};

class SwitchRoadFrom : public testing::TestWithParam<RoadCase> {};

TEST_P(SwitchRoadFrom, NamesNavigateOrPreloadAndReportsAnythingElse) {
    std::ostringstream warnings;
    EXPECT_EQ(switchRoadFrom(GetParam().value, warnings), GetParam().road);
    EXPECT_EQ(!warnings.str().empty(), GetParam().warned) << warnings.str();
}

INSTANTIATE_TEST_SUITE_P(Table, SwitchRoadFrom,
                         testing::Values(RoadCase{nullptr, SwitchRoad::Preloaded, false},
                                         RoadCase{"", SwitchRoad::Preloaded, false},
                                         RoadCase{"preload", SwitchRoad::Preloaded, false},
                                         RoadCase{"navigate", SwitchRoad::Navigate, false},
                                         RoadCase{"Navigate", SwitchRoad::Preloaded, true},
                                         RoadCase{"navigate ", SwitchRoad::Preloaded, true},
                                         RoadCase{"\x1b[2J", SwitchRoad::Preloaded, true}));

}  // namespace
}  // namespace velmora
