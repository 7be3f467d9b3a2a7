#include "platform/support/screen_awake_chain.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/fake_screen_awake_way.h"

namespace velmora {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class ScreenAwakeChainTest : public ::testing::Test {
protected:
    ScreenAwakeChain& chain() {
        if (!chain_) {
            std::vector<std::unique_ptr<ScreenAwakeWay>> inhibitors;
            inhibitors.push_back(
                std::make_unique<fake::FakeScreenAwakeWay>("portal", portalGrants, log));
            inhibitors.push_back(
                std::make_unique<fake::FakeScreenAwakeWay>("saver", saverGrants, log));
            chain_ = std::make_unique<ScreenAwakeChain>(std::move(inhibitors), messages);
        }
        return *chain_;
    }
    std::string messageLines() const { return messages.str(); }

    bool portalGrants = true;
    bool saverGrants = true;
    std::vector<std::string> log;
    std::ostringstream messages;

private:
    std::unique_ptr<ScreenAwakeChain> chain_;
};

TEST_F(ScreenAwakeChainTest, TakesTheFirstThatGrantsAndGivesThatOneBack) {
    portalGrants = false;

    chain().keepAwake();
    chain().allowSleep();

    EXPECT_THAT(log, ElementsAre("portal inhibit", "saver inhibit", "saver uninhibit"));
    EXPECT_EQ(messageLines(), "velmora: keeping the screen awake through saver\n");
}

TEST_F(ScreenAwakeChainTest, HoldsOnceAndGivesBackOnlyWhatItHolds) {
    chain().allowSleep();
    chain().keepAwake();
    chain().keepAwake();

    EXPECT_THAT(log, ElementsAre("portal inhibit"));
}

TEST_F(ScreenAwakeChainTest, NamesTheWayAgainOnlyWhenALaterHoldTakesAnother) {
    chain().keepAwake();
    chain().allowSleep();
    chain().keepAwake();
    chain().allowSleep();
    portalGrants = false;
    chain().keepAwake();

    EXPECT_EQ(messageLines(),
              "velmora: keeping the screen awake through portal\n"
              "velmora: keeping the screen awake through saver\n");
}

TEST_F(ScreenAwakeChainTest, WithNoneGrantedSaysSoOnceAndHoldsNothing) {
    portalGrants = false;
    saverGrants = false;

    chain().keepAwake();
    chain().keepAwake();
    chain().allowSleep();

    EXPECT_THAT(log,
                ElementsAre("portal inhibit", "saver inhibit", "portal inhibit", "saver inhibit"));
    EXPECT_EQ(messageLines(),
              "velmora: nothing in this session keeps the screen awake; it may blank while "
              "rotating\n");
}

TEST(ScreenAwakeChain, WithNoWaysAtAllSaysSo) {
    std::ostringstream messages;
    ScreenAwakeChain chain({}, messages);

    chain.keepAwake();
    chain.allowSleep();

    EXPECT_THAT(messages.str(), HasSubstr("nothing in this session"));
}

}  // namespace
}  // namespace velmora
