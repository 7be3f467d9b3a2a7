/*
 * Checks how the path of the browser's WebSocket endpoint is taken from the JSON answer that names
 * it. The answer is outside input, so a path comes back for a well-formed browser endpoint, and
 * every other case in the table gives no value and no exception.
 */
#include "platform/cdp/browser_endpoint.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace velmora {
namespace {

// An empty path means that the answer must be refused.
struct EndpointCase {
    const char* name;
    const char* answer;
    std::optional<std::string> path;
};

// Names the case in test output.
void PrintTo(const EndpointCase& c, std::ostream* out) {
    *out << c.name;
}

class BrowserEndpoint : public testing::TestWithParam<EndpointCase> {};

TEST_P(BrowserEndpoint, IsOnlyThePathOfTheBrowserEndpointTheAnswerNames) {
    EXPECT_EQ(cdp::browserEndpointPath(GetParam().answer), GetParam().path);
}

// In the first case the scheme, host and port are dropped and "/devtools/browser/6f1c-AB09"
// remains. The host plays no part: the answer naming example.org gives its path just the same. An
// id holding "../" or "?" is refused, so it cannot alter the path.
INSTANTIATE_TEST_SUITE_P(
    Table, BrowserEndpoint,
    testing::Values(
        EndpointCase{"Chromium",
                     R"({"Browser":"Chrome/1","webSocketDebuggerUrl":)"
                     R"("ws://127.0.0.1:9222/devtools/browser/6f1c-AB09"})",
                     "/devtools/browser/6f1c-AB09"},
        EndpointCase{"ElsewhereIsIgnored",
                     R"({"webSocketDebuggerUrl":"ws://example.org:1/devtools/browser/x1"})",
                     "/devtools/browser/x1"},
        EndpointCase{"APageEndpoint",
                     R"({"webSocketDebuggerUrl":"ws://127.0.0.1:9222/devtools/page/x1"})",
                     std::nullopt},
        EndpointCase{"AnIdWithMoreThanLettersDigitsAndDashes",
                     R"({"webSocketDebuggerUrl":"ws://h/devtools/browser/../../x?y"})",
                     std::nullopt},
        EndpointCase{"NoId", R"({"webSocketDebuggerUrl":"ws://h/devtools/browser/"})",
                     std::nullopt},
        EndpointCase{"NoScheme", R"({"webSocketDebuggerUrl":"/devtools/browser/x1"})",
                     std::nullopt},
        EndpointCase{"ANumber", R"({"webSocketDebuggerUrl":1})", std::nullopt},
        EndpointCase{"NoField", R"({"Browser":"Chrome/1"})", std::nullopt},
        EndpointCase{"NotJson", "<html>", std::nullopt}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace velmora
