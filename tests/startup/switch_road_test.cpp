#include "startup/switch_road.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/case_names.h"

namespace velmora {
namespace {

struct RoadCase {
    const char* name;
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

INSTANTIATE_TEST_SUITE_P(
    Table, SwitchRoadFrom,
    testing::Values(RoadCase{"Unset", nullptr, SwitchRoad::Preloaded, false},
                    RoadCase{"Empty", "", SwitchRoad::Preloaded, false},
                    RoadCase{"Preload", "preload", SwitchRoad::Preloaded, false},
                    RoadCase{"Navigate", "navigate", SwitchRoad::Navigate, false},
                    RoadCase{"OtherCase", "Navigate", SwitchRoad::Preloaded, true},
                    RoadCase{"TrailingBlank", "navigate ", SwitchRoad::Preloaded, true},
                    RoadCase{"ControlCharacters", "\x1b[2J", SwitchRoad::Preloaded, true}),
    test::byField(&RoadCase::name));

}  // namespace
}  // namespace velmora
