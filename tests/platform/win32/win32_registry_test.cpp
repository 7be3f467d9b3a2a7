#include "platform/win32/win32_registry.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "platform/failure.h"
#include "platform/win32/key_value_reader.h"

namespace velmora::win32 {
namespace {

constexpr const char* kTestKey = "SOFTWARE\\Velmora Test";

// A key of the machine's registry, made for the test and removed after it.
class Win32Values : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kTestKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &key_, nullptr),
                  ERROR_SUCCESS);
    }
    void TearDown() override {
        RegCloseKey(key_);
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, kTestKey);
    }

    void store(const char* name, DWORD type, const std::string& bytes) {
        ASSERT_EQ(RegSetValueExA(key_, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                                 static_cast<DWORD>(bytes.size())),
                  ERROR_SUCCESS);
    }

    bool lookUp(const std::string& keyName, const std::string& name, std::string& value) {
        return getKeyValue(registry_, kHkeyLocalMachine, keyName, name, value);
    }

    Win32Registry registry_;
    HKEY key_ = nullptr;
};

TEST_F(Win32Values, ReadsTextWithOrWithoutItsClosingNul) {
    store("With", REG_SZ, std::string("C:\\Tools\\info.exe") + '\0');
    store("Without", REG_SZ, "C:\\Tools\\info.exe");

    std::string with;
    std::string without;
    EXPECT_EQ(lookUp(kTestKey, "With", with), true);
    EXPECT_EQ(lookUp(kTestKey, "Without", without), true);

    EXPECT_EQ(with, "C:\\Tools\\info.exe");
    EXPECT_EQ(without, "C:\\Tools\\info.exe");
}

TEST_F(Win32Values, ReadsANumberInDecimal) {
    store("Number", REG_DWORD, std::string("\x04\x01\x00\x00", 4));

    std::string value;
    EXPECT_EQ(lookUp(kTestKey, "Number", value), true);
    EXPECT_EQ(value, "260");
}

TEST_F(Win32Values, ReportsWhatCannotBeRead) {
    store("Long", REG_SZ, std::string(1025, 'x'));
    struct Case {
        const char* what;
        std::string key;
        const char* name;
    };
    for (const Case& missing : {Case{"no such key", "SOFTWARE\\Velmora Missing", "PATH"},
                                Case{"no such value", kTestKey, "PATH"},
                                Case{"longer than the buffer", kTestKey, "Long"}}) {
        std::string value = "left over";
        EXPECT_EQ(lookUp(missing.key, missing.name, value), false) << missing.what;
        EXPECT_EQ(value, "") << missing.what;
    }
}

TEST_F(Win32Values, FailsOnAnEmptyValue) {
    store("Empty", REG_SZ, "");

    std::string value;
    EXPECT_THROW(lookUp(kTestKey, "Empty", value), Failure);
}

TEST_F(Win32Values, OpensTheKeyForReadingOnly) {
    KeyHandle opened = 0;
    ASSERT_EQ(registry_.openKey(kHkeyLocalMachine, kTestKey, KEY_READ, opened), kErrorSuccess);
    const LONG written = RegSetValueExA(reinterpret_cast<HKEY>(opened), "Try", 0, REG_SZ,
                                        reinterpret_cast<const BYTE*>("x"), 2);
    registry_.closeKey(opened);

    EXPECT_EQ(written, ERROR_ACCESS_DENIED);
}

}  // namespace
}  // namespace velmora::win32
