/*
 * Loads the tray animation's icons once, in the constructor, and afterwards only hands out the
 * stored handles, by picture number or as the fixed design icon.
 */
#include "platform/win32/tray_frames.h"

#include <windows.h>

#include "platform/failure.h"
#include "platform/win32/resource_ids.h"
#include "platform/win32/win32_handles.h"

namespace velmora::win32 {

TrayFrames::TrayFrames() {
    const HINSTANCE program = GetModuleHandleA(nullptr);
    // The resource ids must run on without gaps from IDI_FRAME_FIRST, since slot i takes that id
    // plus i.
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        // Shared icons live as long as the program and are never destroyed.
        frames_[i] =
            toSeam(static_cast<HICON>(LoadImageA(program, MAKEINTRESOURCEA(IDI_FRAME_FIRST + i),
                                                 IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED)));
    }
}

int TrayFrames::count() const {
    return static_cast<int>(frames_.size());
}

IconHandle TrayFrames::picture(int index) const {
    // Callers count from 1: picture 1 is slot 0 and picture 7 is slot 6, while 0 and 8 throw.
    if (index < 1 || index > count()) {
        throw Failure(FailureKind::OutOfRange, "Index out of bounds");
    }
    return frames_[static_cast<std::size_t>(index - 1)];
}

IconHandle TrayFrames::designIcon() const {
    return frames_[IDI_DESIGN - IDI_FRAME_FIRST];
}

}  // namespace velmora::win32
