/*
 * Pins the layout of the tray icon record: fixedTip brings text to exactly 64 characters, and
 * toAnsi carries such a tip and the numeric fields into an 88-byte structure.
 */
#include "tray/tray_icon_data.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace velmora {
namespace {

using namespace std::string_literals;

struct TipCase {
    const char* name;
    std::string text;
    std::string expected;
};

class FixedTip : public testing::TestWithParam<TipCase> {};

TEST_P(FixedTip, PadsWithBlanksOrCutsToSixtyFourCharacters) {
    const std::string tip = fixedTip(GetParam().text);
    EXPECT_EQ(tip.size(), kTipLength);
    EXPECT_EQ(tip, GetParam().expected);
}

// The s suffix keeps the embedded NUL in the string: "Velmora\0"s has 8 characters, so 56 blanks
// follow. fixedTip adds no NUL of its own, and a text of 64 or more characters before its NUL ends
// up without one.
INSTANTIATE_TEST_SUITE_P(
    Table, FixedTip,
    testing::Values(
        TipCase{"Empty", "", std::string(64, ' ')},
        TipCase{"TitleAndNul", "Velmora\0"s, "Velmora\0"s + std::string(56, ' ')},
        TipCase{"PageTip", "Velmora page 12\0"s, "Velmora page 12\0"s + std::string(48, ' ')},
        TipCase{"SixtyThreeAndNulFitExactly", std::string(63, 'a') + '\0',
                std::string(63, 'a') + '\0'},
        TipCase{"LongerTextLosesItsNul", std::string(64, 'b') + '\0', std::string(64, 'b')},
        TipCase{"CutKeepsTheFirstSixtyFour", std::string(40, 'c') + std::string(40, 'd'),
                std::string(40, 'c') + std::string(24, 'd')},
        TipCase{"BlanksOfTheTextStay", " x \0 "s, " x \0 "s + std::string(59, ' ')}),
    [](const testing::TestParamInfo<TipCase>& info) { return info.param.name; });

// Six fields of 4 bytes put the tip at offset 24, and 24 + 64 gives 88. Widening a handle field to
// 64 bits would break this.
TEST(TrayIconDataAnsi, IsSixThirtyTwoBitFieldsThenTheTipInEightyEightBytes) {
    EXPECT_EQ(sizeof(NotifyIconDataA), 88u);
    EXPECT_EQ(offsetof(NotifyIconDataA, hIcon), 20u);
    EXPECT_EQ(offsetof(NotifyIconDataA, szTip), 24u);
}

TEST(TrayIconDataAnsi, CarriesTheFieldsAndTheTipBytesAsTheyAre) {
    TrayIconData data;
    data.cbSize = 88;
    data.hWnd = 0xCAFE;
    data.uID = 1;
    data.uFlags = 7;
    data.uCallbackMessage = 512;
    data.hIcon = 103;
    // Characters beyond ASCII pass as single bytes (Latin-1).
    data.szTip = fixedTip("Caf\xE9 page 7\0"s);

    const NotifyIconDataA ansi = toAnsi(data);

    EXPECT_EQ(ansi.cbSize, 88u);
    EXPECT_EQ(ansi.hWnd, 0xCAFEu);
    EXPECT_EQ(ansi.uID, 1u);
    EXPECT_EQ(ansi.uFlags, 7u);
    EXPECT_EQ(ansi.uCallbackMessage, 512u);
    EXPECT_EQ(ansi.hIcon, 103u);
    EXPECT_EQ(std::string(ansi.szTip.begin(), ansi.szTip.end()), data.szTip);
    // Plain char may be signed, in which case 0xE9 would read as a negative number and the
    // comparison would fail without the cast.
    EXPECT_EQ(static_cast<unsigned char>(ansi.szTip[3]), 0xE9);
}

}  // namespace
}  // namespace velmora
