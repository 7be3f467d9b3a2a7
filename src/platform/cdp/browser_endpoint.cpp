/*
 * Cuts the browser endpoint's path out of a version answer and refuses everything of another
 * shape. The checks run in turn: JSON object, text field, slash after the host, prefix, id.
 */
#include "platform/cdp/browser_endpoint.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace velmora::cdp {

namespace {

constexpr const char* kBrowserEndpoint = "/devtools/browser/";

bool isIdCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

}  // namespace

std::optional<std::string> browserEndpointPath(const std::string& versionAnswer) {
    const auto answer = nlohmann::json::parse(versionAnswer, nullptr, false);
    if (!answer.is_object()) {
        return std::nullopt;
    }
    const auto named = answer.find("webSocketDebuggerUrl");
    if (named == answer.end() || !named->is_string()) {
        return std::nullopt;
    }
    const std::string url = named->get<std::string>();
    const auto scheme = url.find("://");
    const auto slash = scheme == std::string::npos ? scheme : url.find('/', scheme + 3);
    const std::string path = slash == std::string::npos ? std::string() : url.substr(slash);
    if (!path.starts_with(kBrowserEndpoint)) {
        return std::nullopt;
    }
    const std::string id = path.substr(std::char_traits<char>::length(kBrowserEndpoint));
    // all_of holds for an empty id, hence the separate test.
    if (id.empty() || !std::all_of(id.begin(), id.end(), isIdCharacter)) {
        return std::nullopt;
    }
    return path;
}

}  // namespace velmora::cdp
