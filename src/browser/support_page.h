#pragma once

namespace velmora {

// The product's support page, where a browser found running is sent first.
inline constexpr const char* SupportPageAddress = "https://www.velmora.org/support/";

}  // namespace velmora
