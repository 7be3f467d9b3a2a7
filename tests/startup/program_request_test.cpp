#include "startup/program_request.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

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

TEST(ProgramRequest, VersionTextNamesTheRelease) {
    EXPECT_EQ(versionText(), "Velmora 2.0.15");
}

}  // namespace
}  // namespace velmora
