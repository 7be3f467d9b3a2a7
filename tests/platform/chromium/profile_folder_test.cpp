// The profile policy (cdp::ProfileFolder, cdp::chooseProfile) over the
// Linux files and lock, on real folders.

#include "platform/cdp/profile_folder.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/cdp/profile_choice.h"
#include "platform/chromium/linux_profile_files.h"
#include "support/temp_folder.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder tree of its own and points the temporary and the state folder into it
// through the environment, so profiles are made under root and not in the user's real folders.
class ProfileFolders : public testing::Test {
protected:
    // The members are built before this body runs, so root already exists here. The profile
    // variable is cleared because a value from the caller's environment would decide what
    // chooseProfile picks.
    ProfileFolders() {
        setenv("TMPDIR", (root / "tmp").c_str(), 1);
        fs::create_directories(root / "tmp");
        setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);
        unsetenv(cdp::kProfileVariable);
    }
    ~ProfileFolders() override {
        unsetenv("TMPDIR");
        unsetenv("XDG_STATE_HOME");
        unsetenv(cdp::kProfileVariable);
    }

    // Opens a kept profile, giving null when it is refused. The reason is cleared first, so what
    // problem holds afterwards comes from this call and not from an earlier one.
    std::unique_ptr<cdp::ProfileFolder> openKept(const std::string& path) {
        problem.clear();
        return cdp::ProfileFolder::openKept(files, path, problem);
    }
    // Uses lstat, so a link is judged itself and not its target. The mask drops the file type
    // bits: a folder's 040700 becomes 0700.
    static mode_t modeOf(const std::string& path) {
        struct stat status {};
        ::lstat(path.c_str(), &status);
        return status.st_mode & 07777;
    }
    // Gives the whole file, or an empty string if it cannot be opened.
    static std::string read(const std::string& path) {
        std::ifstream file(path);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    test::TempFolder root;
    std::shared_ptr<chromium::LinuxProfileFiles> files =
        std::make_shared<chromium::LinuxProfileFiles>();
    std::string problem;
};

TEST_F(ProfileFolders, TheKeptOneIsInTheStateFolderMadeForTheUserAloneAndNeverRemoved) {
    const auto kept = cdp::chooseProfile(files);

    ASSERT_TRUE(kept->kept());
    EXPECT_EQ(kept->path(), root / "state/velmora/browser-profile");
    EXPECT_EQ(modeOf(root / "state/velmora"), 0700u);
    EXPECT_EQ(modeOf(kept->path()), 0700u);
    root.write("state/velmora/browser-profile/Default/Cookies", "x");
    EXPECT_TRUE(kept->empty());
    // For a kept profile remove() reports success but deletes nothing, which the cookie file
    // written above shows.
    EXPECT_TRUE(kept->remove());
    EXPECT_TRUE(fs::exists(root / "state/velmora/browser-profile/Default/Cookies"));
    // The 250 ms asked for give way to the kept profile's own grace.
    EXPECT_EQ(kept->closeGrace(std::chrono::milliseconds(250)), cdp::kKeptCloseGrace);
}

TEST_F(ProfileFolders, AHeldKeptOneIsRefusedUntilItsOwnerLetsGo) {
    auto first = openKept(root / "p");
    ASSERT_TRUE(first);

    // The lock holds even against a second opening in the same process, for as long as first
    // lives.
    EXPECT_FALSE(openKept(root / "p"));
    EXPECT_EQ(problem, "another Velmora uses it");
    first.reset();
    EXPECT_TRUE(openKept(root / "p"));
}

TEST_F(ProfileFolders, AFolderThatCannotBeKeptGivesItsReason) {
    root.write("a-file", "x");
    fs::create_directories(root / "elsewhere");
    fs::create_directory_symlink(root / "elsewhere", root / "a-link");
    fs::create_directories(root / "someone-else's");
    // Only a privileged user can give a folder away, so chown has to succeed exactly when the test
    // runs as root. Otherwise the folder stays ours, its reason below is empty and the loop skips
    // that case.
    ASSERT_EQ(::chown((root / "someone-else's").c_str(), 12345, 12345) == 0, geteuid() == 0);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a-file", "not a folder"},
        {"a-link", "not a folder"},
        {"someone-else's", geteuid() == 0 ? "it belongs to another user" : ""},
    };
    for (const auto& [name, reason] : cases) {
        if (reason.empty()) {
            continue;
        }
        // a-link leads to a real folder and is still refused: the link is not followed.
        EXPECT_FALSE(openKept(root / name)) << name;
        EXPECT_EQ(problem, reason) << name;
    }
}

TEST_F(ProfileFolders, OneThatCannotBeUsedGivesOneLineAndATemporaryOne) {
    root.write("a-file", "x");
    setenv(cdp::kProfileVariable, (root / "a-file").c_str(), 1);

    testing::internal::CaptureStderr();
    const auto profile = cdp::chooseProfile(files);
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_FALSE(profile->kept());
    EXPECT_EQ(fs::path(profile->path()).parent_path(), root / "tmp");
    EXPECT_THAT(said, testing::HasSubstr(root / "a-file"));
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
    // Unlike a kept profile, a temporary one is deleted by remove(); path() still gives its name
    // afterwards.
    EXPECT_TRUE(profile->remove());
    EXPECT_FALSE(fs::exists(profile->path()));
}

TEST_F(ProfileFolders, TheVariableNamesAFolderOrATemporaryOne) {
    // Neither mine nor mine/profile exists yet, so choosing the profile has to make both.
    setenv(cdp::kProfileVariable, (root / "mine/profile").c_str(), 1);
    const auto named = cdp::chooseProfile(files);
    EXPECT_TRUE(named->kept());
    EXPECT_EQ(named->path(), root / "mine/profile");
    EXPECT_EQ(modeOf(named->path()), 0700u);

    setenv(cdp::kProfileVariable, cdp::kTemporaryProfileWord, 1);
    const auto temporary = cdp::chooseProfile(files);
    EXPECT_FALSE(temporary->kept());
    EXPECT_EQ(modeOf(temporary->path()), 0700u);
    // Neither choice above may touch the default place, so the state folder was never made.
    EXPECT_FALSE(fs::exists(root / "state"));
}

TEST_F(ProfileFolders, WhatABrowserGoneLeftIsMadeACleanExitBeforeTheStart) {
    const std::string profile = root / "p";
    root.write("p/Default/Preferences",
               R"({"profile":{"exit_type":"Crashed","exited_cleanly":false,"name":"Wall"}})");
    // The links point into gone/, which does not exist. Since fs::exists follows links, it would
    // be false for them from the start, so the check below asks is_symlink instead.
    for (const char* link : {"SingletonLock", "SingletonSocket", "SingletonCookie"}) {
        fs::create_symlink(root / (std::string("gone/") + link), root / (std::string("p/") + link));
    }

    ASSERT_TRUE(openKept(profile)) << problem;

    const auto settings = nlohmann::json::parse(read(root / "p/Default/Preferences"));
    EXPECT_EQ(settings["profile"]["exit_type"], "Normal");
    EXPECT_EQ(settings["profile"]["exited_cleanly"], true);
    // A setting unrelated to the exit survives: the file is edited, not replaced.
    EXPECT_EQ(settings["profile"]["name"], "Wall");
    for (const char* link : {"SingletonLock", "SingletonSocket", "SingletonCookie"}) {
        EXPECT_FALSE(fs::is_symlink(root / (std::string("p/") + link))) << link;
    }
}

TEST_F(ProfileFolders, SettingsACutLeftUnreadableAreRemovedAndTheRestKept) {
    // The text breaks off inside a key, so it does not parse as JSON.
    root.write("p/Default/Preferences", R"({"profile":{"exit_ty)");
    root.write("p/Default/Cookies", "kept");

    ASSERT_TRUE(openKept(root / "p")) << problem;

    EXPECT_FALSE(fs::exists(root / "p/Default/Preferences"));
    EXPECT_EQ(read(root / "p/Default/Cookies"), "kept");
}

TEST_F(ProfileFolders, TheSweepRemovesOnlyTemporaryOnesWhoseOwnerIsGone) {
    auto abandoned = cdp::ProfileFolder::makeTemporary(files);
    // Copied now, because the object is gone after the reset while the path is still needed for
    // the check.
    const std::string left = abandoned->path();
    abandoned.reset();
    const auto held = cdp::ProfileFolder::makeTemporary(files);
    // Lies among the temporary profiles under a name like theirs, and its owner is gone too. It
    // must survive because it was opened as a kept one.
    auto keptInTmp = openKept(root / "tmp/velmora-profile-kept");
    ASSERT_TRUE(keptInTmp);
    keptInTmp.reset();
    // Has a lock file that nobody holds, but is passed to the sweep as its second argument and is
    // therefore spared.
    fs::create_directories(root / "tmp/velmora-profile-named");
    ::close(
        ::open((root / "tmp/velmora-profile-named/velmora.lock").c_str(), O_CREAT | O_RDWR, 0600));
    // Without a lock file nothing tells whether an owner is gone, so the sweep leaves the folder
    // alone.
    fs::create_directories(root / "tmp/velmora-profile-nolock");

    cdp::ProfileFolder::removeAbandoned(*files, root / "tmp/velmora-profile-named");

    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(held->path()));
    EXPECT_TRUE(fs::exists(root / "tmp/velmora-profile-kept"));
    EXPECT_TRUE(fs::exists(root / "tmp/velmora-profile-named"));
    EXPECT_TRUE(fs::exists(root / "tmp/velmora-profile-nolock"));
}

}  // namespace
}  // namespace velmora
