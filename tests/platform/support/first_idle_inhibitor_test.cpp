#include "platform/support/first_idle_inhibitor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/fake_idle_inhibitor.h"

namespace velmora {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class FirstIdleInhibitorTest : public ::testing::Test {
protected:
    FirstIdleInhibitor& chain() {
        if (!chain_) {
            std::vector<std::unique_ptr<IdleInhibitor>> inhibitors;
            inhibitors.push_back(
                std::make_unique<fake::FakeIdleInhibitor>("portal", portalGrants, log));
            inhibitors.push_back(
                std::make_unique<fake::FakeIdleInhibitor>("saver", saverGrants, log));
            chain_ = std::make_unique<FirstIdleInhibitor>(std::move(inhibitors), messages);
        }
        return *chain_;
    }
    std::string messageLines() const { return messages.str(); }

    bool portalGrants = true;
    bool saverGrants = true;
    std::vector<std::string> log;
    std::ostringstream messages;

private:
    // Declared last and so destroyed first, while the flags, log and stream it refers to still
    // exist.
    std::unique_ptr<FirstIdleInhibitor> chain_;
};

TEST_F(FirstIdleInhibitorTest, TakesTheFirstThatGrantsAndGivesThatOneBack) {
    portalGrants = false;

    chain().keepAwake();
    chain().allowSleep();

    // The portal refused, so it is asked but never given back.
    EXPECT_THAT(log, ElementsAre("portal inhibit", "saver inhibit", "saver uninhibit"));
    EXPECT_EQ(messageLines(), "velmora: keeping the screen awake through saver\n");
}

TEST_F(FirstIdleInhibitorTest, HoldsOnceAndGivesBackOnlyWhatItHolds) {
    chain().allowSleep();
    chain().keepAwake();
    chain().keepAwake();

    // Neither the early allowSleep nor the second keepAwake reaches an inhibitor.
    EXPECT_THAT(log, ElementsAre("portal inhibit"));
}

TEST_F(FirstIdleInhibitorTest, NamesTheWayAgainOnlyWhenALaterHoldTakesAnother) {
    chain().keepAwake();
    chain().allowSleep();
    chain().keepAwake();
    chain().allowSleep();
    // Two holds through the portal gave one message; the change to the saver gives the second.
    portalGrants = false;
    chain().keepAwake();

    EXPECT_EQ(messageLines(),
              "velmora: keeping the screen awake through portal\n"
              "velmora: keeping the screen awake through saver\n");
}

TEST_F(FirstIdleInhibitorTest, WithNoneGrantedSaysSoOnceAndHoldsNothing) {
    portalGrants = false;
    saverGrants = false;

    chain().keepAwake();
    chain().keepAwake();
    chain().allowSleep();

    // A refusal is not remembered: each keepAwake asks both ways again, which makes four entries,
    // though the message comes once.
    EXPECT_THAT(log,
                ElementsAre("portal inhibit", "saver inhibit", "portal inhibit", "saver inhibit"));
    EXPECT_EQ(messageLines(),
              "velmora: nothing in this session keeps the screen awake; it may blank while "
              "rotating\n");
}

TEST(FirstIdleInhibitor, WithNoWaysAtAllSaysSo) {
    std::ostringstream messages;
    // An empty list is allowed and ends in the same message as a list where every way refuses.
    FirstIdleInhibitor chain({}, messages);

    chain.keepAwake();
    chain.allowSleep();

    EXPECT_THAT(messages.str(), HasSubstr("nothing in this session"));
}

}  // namespace
}  // namespace velmora
