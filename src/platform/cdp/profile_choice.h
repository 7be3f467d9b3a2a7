#pragma once

// Which profile a browser started here uses, on every system: the kept one
// in the system's place, or the folder VELMORA_BROWSER_PROFILE names, or
// with `temporary` there a throwaway one. A kept profile that cannot be
// used gives one line on stderr and a temporary profile: a wall that shows
// pages logged out is better than a dark one.

#include <memory>
#include <string>

#include "platform/cdp/profile_files.h"
#include "platform/cdp/profile_folder.h"

namespace velmora::cdp {

inline constexpr const char* kProfileVariable = "VELMORA_BROWSER_PROFILE";
// The value of kProfileVariable that asks for a throwaway profile.
inline constexpr const char* kTemporaryProfileWord = "temporary";

// The folder to keep the profile in; empty when a temporary one is asked for.
std::string keptProfilePath(ProfileFiles& files);
// The profile for the next browser started here. Throws Failure when not
// even a temporary one can be made.
std::unique_ptr<ProfileFolder> chooseProfile(const std::shared_ptr<ProfileFiles>& files);

}  // namespace velmora::cdp
