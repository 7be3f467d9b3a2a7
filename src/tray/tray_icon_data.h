#pragma once

#include <cstdint>
#include <string>

#include "platform/shell.h"

namespace velmora {

inline constexpr std::uint32_t kTrayIconDataSize = 88;
inline constexpr std::uint32_t kTrayIconId = 1;
// Callback message, icon and tip are valid in every call to the shell.
inline constexpr std::uint32_t kNifMessage = 1;
inline constexpr std::uint32_t kNifIcon = 2;
inline constexpr std::uint32_t kNifTip = 4;
inline constexpr std::uint32_t kTrayIconFlags = kNifMessage | kNifIcon | kNifTip;
inline constexpr std::size_t kTipLength = 64;

// The process's one notification-icon record, with the tip held as text.
// szTip always holds exactly kTipLength characters.
struct TrayIconData {
    std::uint32_t cbSize = 0;
    std::uint32_t hWnd = 0;
    std::uint32_t uID = 0;
    std::uint32_t uFlags = 0;
    std::uint32_t uCallbackMessage = 0;
    std::uint32_t hIcon = 0;
    std::string szTip = std::string(kTipLength, '\0');
};

// Puts `text` at the left of a fixed tip: a shorter text is padded with
// blanks up to kTipLength characters, a longer one keeps only its first
// kTipLength. The tips the program builds end in a NUL, so the shell shows
// them up to the NUL and never sees the blanks. A text of more than 63
// characters before its NUL leaves the tip with no NUL at all; the shell
// backend then shows its first 63 characters, as the shell keeps the last
// byte of its tip buffer for the terminator.
std::string fixedTip(const std::string& text);

// The record in the shell's 88-byte ANSI layout: the six 32-bit fields
// unchanged, then the 64 tip characters as 64 bytes, taken as they are.
NotifyIconDataA toAnsi(const TrayIconData& data);

}  // namespace velmora
