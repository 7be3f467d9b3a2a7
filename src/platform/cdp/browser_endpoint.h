#pragma once

// Reading a browser's answer to /json/version, which names the WebSocket
// endpoint of the browser itself.

#include <optional>
#include <string>

namespace velmora::cdp {

// The path of the browser endpoint that `versionAnswer` names, such as
// "/devtools/browser/6f1c…"; nothing when the answer names none. Only the
// path is taken: whatever host or port the answer names, the browser is
// talked to where it was found. The path holds nothing but the endpoint's
// prefix and an id of letters, digits and dashes.
std::optional<std::string> browserEndpointPath(const std::string& versionAnswer);

}  // namespace velmora::cdp
