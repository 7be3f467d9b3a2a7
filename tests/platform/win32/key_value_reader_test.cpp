/*
 * Runs getKeyValue against a fake registry that logs each open, query and close, and checks three
 * things together: the returned flag, the text left in keyVal and the exact order of calls. The
 * parameterised test covers stored values that can be read; the single tests cover a missing or
 * refused key, a missing or oversized value, and empty data.
 */
#include "platform/win32/key_value_reader.h"

#include <gtest/gtest.h>

#include "platform/failure.h"
#include "support/win32/fake_registry.h"

namespace velmora::win32 {
namespace {

using Calls = std::vector<std::string>;

constexpr const char* kKey = "SOFTWARE\\Velmora Test";
constexpr std::uint32_t kRegBinary = 3;
// Seventeen characters.
const std::string kText = "C:\\Tools\\info.exe";

// keyVal starts as "before", so a test can tell a value that was emptied from one that was left
// alone.
class KeyValueReader : public testing::Test {
protected:
    fake::CallLog log;
    fake::FakeRegistry registry{log};
    std::string keyVal = "before";

    bool read() { return getKeyValue(registry, kHkeyLocalMachine, kKey, "Value", keyVal); }

    // Runs after each test, the throwing one included, so no way out of getKeyValue may leave a
    // key open.
    void TearDown() override { EXPECT_EQ(registry.openKeyCount(), 0) << "a key was left open"; }
};

struct StoredValue {
    const char* name;
    std::uint32_t type;
    std::string data;
    std::string expected;
};

class KeyValueReads : public KeyValueReader, public testing::WithParamInterface<StoredValue> {};

TEST_P(KeyValueReads, ReturnsTheValueTrimmedOfItsLastNul) {
    registry.setValue(kKey, "Value", GetParam().type, GetParam().data);

    EXPECT_EQ(read(), true);
    EXPECT_EQ(keyVal, GetParam().expected);
    // The handle from the open is the one closed, after a single query.
    EXPECT_EQ(log.calls(), (Calls{"open SOFTWARE\\Velmora Test 20019", "query Value", "close 1"}));
}

// Number260 holds the bytes 04 01 00 00, lowest first: 4 + 1 * 256 = 260. Its length is passed
// because a plain literal would end at the first NUL. Text without a NUL keeps its last character,
// and a type that is neither text nor number still returns true. The names become part of the test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    StoredValues, KeyValueReads,
    testing::Values(
        StoredValue{"TextWithItsNul", kRegSz, kText + '\0', kText},
        StoredValue{"TextWithoutNul", kRegSz, kText, kText},
        StoredValue{"TextOfOnlyANul", kRegSz, std::string(1, '\0'), ""},
        StoredValue{"TextFilling1024Bytes", kRegSz, std::string(1024, 'x'), std::string(1024, 'x')},
        // A number replaces what the value held, in decimal.
        StoredValue{"Number260", kRegDword, std::string("\x04\x01\x00\x00", 4), "260"},
        StoredValue{"NumberZero", kRegDword, std::string(4, '\0'), "0"},
        StoredValue{"LargestNumber", kRegDword, "\xFF\xFF\xFF\xFF", "4294967295"},
        StoredValue{"OtherTypeLeavesTheValueAsItWas", kRegBinary, "\x01\x02", "before"}),
    [](const testing::TestParamInfo<StoredValue>& info) { return info.param.name; });

TEST_F(KeyValueReader, MissingKeyGivesFalseAndAnEmptyValueAndClosesHandleZero) {
    EXPECT_EQ(read(), false);
    EXPECT_EQ(keyVal, "");
    // No query follows a failed open, but the close still does, with handle 0.
    EXPECT_EQ(log.calls(), (Calls{"open SOFTWARE\\Velmora Test 20019", "close 0"}));
}

TEST_F(KeyValueReader, RefusedKeyGivesFalseAndAnEmptyValue) {
    registry.setValue(kKey, "Value", kRegSz, kText);
    // The value exists, so only the refusal can cause the failure.
    registry.refusedKeys.insert(kKey);

    EXPECT_EQ(read(), false);
    EXPECT_EQ(keyVal, "");
    EXPECT_EQ(log.calls(), (Calls{"open SOFTWARE\\Velmora Test 20019", "close 0"}));
}

TEST_F(KeyValueReader, MissingValueGivesFalseAndAnEmptyValueAndClosesTheKey) {
    // The key has to exist for the open to succeed, so a different value is stored in it.
    registry.setValue(kKey, "Other", kRegSz, kText);

    EXPECT_EQ(read(), false);
    EXPECT_EQ(keyVal, "");
    EXPECT_EQ(log.calls(), (Calls{"open SOFTWARE\\Velmora Test 20019", "query Value", "close 1"}));
}

TEST_F(KeyValueReader, DataOver1024BytesCountsAsMissing) {
    // One byte more than the longest text read above.
    registry.setValue(kKey, "Value", kRegSz, std::string(1025, 'x'));

    EXPECT_EQ(read(), false);
    EXPECT_EQ(keyVal, "");
    EXPECT_EQ(log.calls(), (Calls{"open SOFTWARE\\Velmora Test 20019", "query Value", "close 1"}));
}

TEST_F(KeyValueReader, EmptyDataThrowsAfterClosingTheKey) {
    registry.setValue(kKey, "Value", kRegSz, "");

    // Unlike a lone NUL, which reads as empty text, data of no bytes is an error. The log shows
    // the close still took place.
    EXPECT_THROW(read(), Failure);
    EXPECT_EQ(log.calls(), (Calls{"open SOFTWARE\\Velmora Test 20019", "query Value", "close 1"}));
}

}  // namespace
}  // namespace velmora::win32
