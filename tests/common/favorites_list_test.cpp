/*
 * Checks that FavoritesList counts positions from 1, keeps each name with its address and throws
 * Failure outside that range.
 */
#include "favorites/favorites_list.h"

#include <gtest/gtest.h>

#include "platform/failure.h"

namespace velmora {
namespace {

TEST(FavoritesList, ItemsAreOneBasedAndOutsideTheRangeFail) {
    FavoritesList list;
    EXPECT_THROW(list.item(1), Failure);
    list.append("example.com/a");
    list.append("example.com/b");
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(1), "example.com/a");
    EXPECT_EQ(list.item(2), "example.com/b");
    EXPECT_THROW(list.item(0), Failure);
    EXPECT_THROW(list.item(3), Failure);
}

TEST(FavoritesList, EachAddressKeepsTheNameItCameWith) {
    FavoritesList list;
    list.append("example.com/a", "Alpha");
    list.append("example.com/b");
    EXPECT_EQ(list.name(1), "Alpha");
    // A name left out of append reads back as empty; just a position past the end fails.
    EXPECT_EQ(list.name(2), "");
    EXPECT_THROW(list.name(3), Failure);
}

}  // namespace
}  // namespace velmora
