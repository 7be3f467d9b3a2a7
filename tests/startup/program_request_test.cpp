#include "startup/program_request.h"

#include <gtest/gtest.h>

#include "about/version.h"

namespace velmora {
namespace {

// A blank before or after, another case or a further argument is enough to make the string an
// ordinary one.
TEST(ProgramRequest, HelpAndVersionOnlyWhenTheWordIsTheWholeArgumentString) {
    const struct {
        const char* arguments;
        ProgramRequest expected;
    } cases[] = {
        {"--help", ProgramRequest::Help},
        {"--version", ProgramRequest::Version},
        {"", ProgramRequest::Rotate},
        {"0030", ProgramRequest::Rotate},
        {"--help 0030", ProgramRequest::Rotate},
        {" --version", ProgramRequest::Rotate},
        {"--version ", ProgramRequest::Rotate},
        {"--HELP", ProgramRequest::Rotate},
        {"-h", ProgramRequest::Rotate},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(programRequest(c.arguments), c.expected) << '"' << c.arguments << '"';
    }
}

// Show and PlayPause exist as requests but have no command line option, so "--show" and
// "--play-pause" rotate like any unknown text.
TEST(ProgramRequest, RequestsForTheRunningVelmoraOnlyAsTheWholeArgumentString) {
    const struct {
        const char* arguments;
        std::optional<RemoteRequest> expected;
    } cases[] = {
        {"--next", RemoteRequest::Next},
        {"--previous", RemoteRequest::Previous},
        {"--pause", RemoteRequest::Pause},
        {"--resume", RemoteRequest::Resume},
        {"--status", RemoteRequest::Status},
        {"--next 0030", std::nullopt},
        {"next", std::nullopt},
        {"--NEXT", std::nullopt},
        {"--show", std::nullopt},
        {"--play-pause", std::nullopt},
        {"--", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(remoteRequest(c.arguments), c.expected) << '"' << c.arguments << '"';
        // Both functions must agree: a string that names a request is Remote, and the others in
        // this table are Rotate.
        EXPECT_EQ(programRequest(c.arguments),
                  c.expected ? ProgramRequest::Remote : ProgramRequest::Rotate)
            << '"' << c.arguments << '"';
    }
}

TEST(ProgramRequest, UsageNamesEveryRequestAndTheBrowserSwitchesVariable) {
    const std::string usage = usageText();
    for (const char* word : {"--help", "--version", "--next", "--previous", "--pause", "--resume",
                             "--status", "VELMORA_BROWSER_ARGS", "VELMORA_SWITCH"}) {
        EXPECT_NE(usage.find(word), std::string::npos) << word;
    }
}

TEST(ProgramRequest, VersionTextNamesTheRelease) {
    EXPECT_EQ(versionText(), std::string("Velmora ") + version::kText);
    EXPECT_EQ(version::kText, std::to_string(version::kMajor) + "." +
                                  std::to_string(version::kMinor) + "." +
                                  std::to_string(version::kRevision));
}

}  // namespace
}  // namespace velmora
