#pragma once

#include <array>

#include "platform/monitor_window.h"

namespace velmora {

// The tray pop-up menu `mnuSysTray`: five entries in this order, no
// separators. In "E&xit" the ampersand marks the access key.
struct TrayMenuEntry {
    MenuEntry entry;
    const char* name;
    const char* caption;
};

inline constexpr std::array<TrayMenuEntry, 5> kTrayMenu{{
    {MenuEntry::Load, "mnuLoad", "Load"},
    {MenuEntry::Restore, "mnuRestore", "Restore"},
    {MenuEntry::Pause, "mnuPause", "Pause"},
    {MenuEntry::About, "mnuAbout", "About"},
    {MenuEntry::Exit, "mnuExit", "E&xit"},
}};

}  // namespace velmora
