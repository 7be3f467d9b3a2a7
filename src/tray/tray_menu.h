#pragma once

#include <array>

#include "platform/monitor_window.h"

namespace velmora {

// The tray pop-up menu `trayMenu`: five entries in this order, no
// separators. In "E&xit" the ampersand marks the access key.
struct TrayMenuEntry {
    MenuEntry entry;
    const char* name;
    const char* caption;
};

inline constexpr std::array<TrayMenuEntry, 5> kTrayMenu{{
    {MenuEntry::Load, "loadEntry", "Load"},
    {MenuEntry::Restore, "restoreEntry", "Restore"},
    {MenuEntry::Pause, "pauseEntry", "Pause"},
    {MenuEntry::About, "aboutEntry", "About"},
    {MenuEntry::Exit, "exitEntry", "E&xit"},
}};

}  // namespace velmora
