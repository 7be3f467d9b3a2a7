/*
 * Builds the fixed-width tip and copies the record field by field into the shell's layout, adding
 * no terminator of its own.
 */
#include "tray/tray_icon_data.h"

#include <algorithm>

namespace velmora {

std::string fixedTip(const std::string& text) {
    std::string tip = text.substr(0, kTipLength);
    tip.resize(kTipLength, ' ');
    return tip;
}

NotifyIconDataA toAnsi(const TrayIconData& data) {
    NotifyIconDataA ansi;
    ansi.cbSize = data.cbSize;
    ansi.hWnd = data.hWnd;
    ansi.uID = data.uID;
    ansi.uFlags = data.uFlags;
    ansi.uCallbackMessage = data.uCallbackMessage;
    ansi.hIcon = data.hIcon;
    // The smaller of the two sizes bounds the copy, so neither side is overrun.
    std::copy_n(data.szTip.begin(), std::min(data.szTip.size(), ansi.szTip.size()),
                ansi.szTip.begin());
    return ansi;
}

}  // namespace velmora
