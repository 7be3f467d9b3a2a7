#pragma once

// What a Chromium-family browser records in its profile about how it last
// ended, made a clean exit before it starts again: after a power cut or a
// kill it would otherwise offer to restore its pages, over the wall.

#include <string>

#include "platform/cdp/profile_files.h"

namespace velmora::cdp {

// Marks the last exit of the browser on `profile` a clean one in its
// settings (Default/Preferences: profile.exit_type, profile.exited_cleanly),
// replacing the file whole. Settings that a cut left unreadable are removed:
// the browser starts afresh on them, sign-ins are kept elsewhere.
void recordCleanExit(ProfileFiles& files, const std::string& profile);

}  // namespace velmora::cdp
