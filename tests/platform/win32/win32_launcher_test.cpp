// The Win32 launcher's parts that need no browser: the words of its
// command line, and the profile folders a killed run leaves behind, on the
// real file calls.

#include "platform/win32/win32_launcher.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/cdp/profile_folder.h"
#include "platform/win32/win32_profile_files.h"

namespace velmora {
namespace {

struct WordCase {
    const char* name;
    const char* argument;
    const char* word;
};

// Names the case in test output.
void PrintTo(const WordCase& c, std::ostream* out) {
    *out << c.name;
}

class CommandLineWord : public testing::TestWithParam<WordCase> {};

TEST_P(CommandLineWord, ReadsBackAsTheArgumentItWas) {
    EXPECT_EQ(win32::commandLineWord(GetParam().argument), GetParam().word);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineWord,
    testing::Values(WordCase{"Plain", "--no-first-run", "--no-first-run"},
                    WordCase{"Empty", "", R"("")"},
                    WordCase{"Blank", R"(--user-data-dir=C:\a b\c)",
                             R"("--user-data-dir=C:\a b\c")"},
                    WordCase{"TrailingBackslash", R"(C:\a b\)", R"("C:\a b\\")"},
                    WordCase{"Quote", R"(a"b)", R"("a\"b")"},
                    WordCase{"BackslashesBeforeAQuote", R"(a\\"b)", R"("a\\\\\"b")"}),
    [](const auto& info) { return info.param.name; });

std::string temporaryFolder() {
    char path[MAX_PATH + 1] = {};
    GetTempPathA(sizeof path, path);
    return path;
}

std::string makeFolder(const std::string& name, bool withLock) {
    const std::string folder = temporaryFolder() + name;
    CreateDirectoryA(folder.c_str(), nullptr);
    CreateDirectoryA((folder + "\\Default").c_str(), nullptr);
    if (withLock) {
        HANDLE lock = CreateFileA((folder + "\\velmora.lock").c_str(), GENERIC_WRITE, 0, nullptr,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        CloseHandle(lock);
    }
    return folder;
}

bool exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

TEST(Win32ProfileFolders, OfOursWhoseOwnerIsGoneAreRemovedAndNothingElse) {
    const std::string abandoned = makeFolder("velmora-profile-abandoned", true);
    const std::string unlocked = makeFolder("velmora-profile-nolock", false);
    const std::string otherName = makeFolder("other-profile-x", true);
    const auto files = std::make_shared<win32::Win32ProfileFiles>();
    auto owned = cdp::ProfileFolder::makeTemporary(files);

    cdp::ProfileFolder::removeAbandoned(*files, "");

    EXPECT_FALSE(exists(abandoned));
    EXPECT_TRUE(exists(unlocked));
    EXPECT_TRUE(exists(otherName));
    EXPECT_TRUE(exists(owned->path()));
    EXPECT_TRUE(owned->remove());
    EXPECT_FALSE(exists(owned->path()));
    RemoveDirectoryA((unlocked + "\\Default").c_str());
    RemoveDirectoryA(unlocked.c_str());
    DeleteFileA((otherName + "\\velmora.lock").c_str());
    RemoveDirectoryA((otherName + "\\Default").c_str());
    RemoveDirectoryA(otherName.c_str());
}

}  // namespace
}  // namespace velmora
