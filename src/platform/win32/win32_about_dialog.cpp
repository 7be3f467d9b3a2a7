#include "platform/win32/win32_about_dialog.h"

#include <cmath>

#include "about/about_layout.h"
#include "platform/win32/resource_ids.h"
#include "platform/win32/screen_twips.h"
#include "platform/win32/win32_handles.h"

namespace velmora::win32 {

namespace {

constexpr int kPointsPerInch = 72;

// The labels have no numbering of their own in the resource, so each needs its case here; a value
// outside the enumerators gives 0.
int controlOf(AboutLabel label) {
    switch (label) {
        case AboutLabel::Title:
            return IDC_LBL_TITLE;
        case AboutLabel::Version:
            return IDC_LBL_VERSION;
        case AboutLabel::Copyright:
            return IDC_LBL_COPYRIGHT;
        case AboutLabel::Description:
            return IDC_LBL_DESCRIPTION;
        case AboutLabel::Disclaimer:
            return IDC_LBL_DISCLAIMER;
    }
    return 0;
}

// The dialog resource's control that shows `control`.
int controlOf(const AboutControl& control) {
    switch (control.kind) {
        case AboutControlKind::Picture:
            return IDC_PIC_ICON;
        case AboutControlKind::Label:
            return controlOf(control.label);
        case AboutControlKind::OkButton:
            return IDOK;
        case AboutControlKind::SysInfoButton:
            return IDC_CMD_SYSINFO;
    }
    return 0;
}

bool hasBlackText(int controlId) {
    for (const AboutControl& control : kAboutControls) {
        if (controlOf(control) == controlId) {
            return control.blackText;
        }
    }
    return false;
}

// What the dialog procedure needs while the dialog is open.
struct AboutSession {
    AboutWindowEvents& events;
    // Twips per pixel, across for horizontal measures and down for vertical ones, as the two
    // resolutions can differ.
    float across;
    float down;
    // Owned by the session: layOut makes it and WM_DESTROY deletes it, while the title label only
    // borrows it.
    HFONT titleFont = nullptr;
};

// Sizes the dialog to its client area, about the centre where the dialog
// resource placed it, and places and captions its controls.
void layOut(HWND dialog, AboutSession& session) {
    RECT frame{0, 0, aboutPixels(kAboutClientWidth, session.across),
               aboutPixels(kAboutClientHeight, session.down)};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrA(dialog, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrA(dialog, GWL_EXSTYLE)));
    RECT placed{};
    GetWindowRect(dialog, &placed);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    SetWindowPos(dialog, nullptr, (placed.left + placed.right - width) / 2,
                 (placed.top + placed.bottom - height) / 2, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    for (const AboutControl& control : kAboutControls) {
        const HWND item = GetDlgItem(dialog, controlOf(control));
        const UINT keepSize = control.kind == AboutControlKind::Picture ? SWP_NOSIZE : 0;
        SetWindowPos(item, nullptr, aboutPixels(control.place.left, session.across),
                     aboutPixels(control.place.top, session.down),
                     aboutPixels(control.place.width, session.across),
                     aboutPixels(control.place.height, session.down),
                     SWP_NOZORDER | SWP_NOACTIVATE | keepSize);
        if (*control.caption != '\0') {
            SetWindowTextA(item, control.caption);
        }
    }
    HDC screen = GetDC(dialog);
    const int fontHeight = -static_cast<int>(
        std::lround(kAboutTitleFont.points * GetDeviceCaps(screen, LOGPIXELSY) / kPointsPerInch));
    ReleaseDC(dialog, screen);
    session.titleFont = CreateFontA(
        fontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, kAboutTitleFont.family);
    SendDlgItemMessageA(dialog, IDC_LBL_TITLE, WM_SETFONT,
                        reinterpret_cast<WPARAM>(session.titleFont), TRUE);
}

void paintSeparator(HWND dialog, const AboutSession& session) {
    PAINTSTRUCT paint{};
    HDC context = BeginPaint(dialog, &paint);
    const int right = aboutPixels(kAboutSeparatorRightTwips, session.across) + 1;
    for (const SeparatorLine& line : kAboutSeparator) {
        const int top = aboutPixels(line.topTwips, session.down);
        RECT area{aboutPixels(line.leftTwips, session.across), top, right, top + line.pixelsHigh};
        HBRUSH brush = CreateSolidBrush(RGB(line.red, line.green, line.blue));
        FillRect(context, &area, brush);
        DeleteObject(brush);
    }
    EndPaint(dialog, &paint);
}

INT_PTR CALLBACK aboutProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* session = reinterpret_cast<AboutSession*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG: {
            session = reinterpret_cast<AboutSession*>(lParam);
            SetWindowLongPtrA(dialog, DWLP_USER, lParam);
            layOut(dialog, *session);
            Win32AboutDialog about(dialog);
            session->events.onLoad(about);
            return TRUE;
        }
        case WM_PAINT:
            paintSeparator(dialog, *session);
            return TRUE;
        case WM_CTLCOLORSTATIC: {
            if (hasBlackText(GetDlgCtrlID(reinterpret_cast<HWND>(lParam)))) {
                SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 0));
            }
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
        }
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDOK:
                case IDCANCEL:
                    EndDialog(dialog, IDOK);
                    return TRUE;
                case IDC_CMD_SYSINFO:
                    session->events.onSysInfoClick();
                    return TRUE;
                default:
                    return FALSE;
            }
        case WM_DESTROY:
            if (session != nullptr && session->titleFont != nullptr) {
                DeleteObject(session->titleFont);
            }
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace

// One handle serves as both the large and the small icon. The window does not take ownership of
// it, so it must stay valid while the dialog is open.
void Win32AboutDialog::setIcon(IconHandle icon) {
    SendMessageA(dialog_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(fromSeam<HICON>(icon)));
    SendMessageA(dialog_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(fromSeam<HICON>(icon)));
}

void Win32AboutDialog::setPicture(IconHandle icon) {
    SendDlgItemMessageA(dialog_, IDC_PIC_ICON, STM_SETICON,
                        reinterpret_cast<WPARAM>(fromSeam<HICON>(icon)), 0);
}

void Win32AboutDialog::setCaption(const std::string& caption) {
    SetWindowTextA(dialog_, caption.c_str());
}

void Win32AboutDialog::setLabelText(AboutLabel label, const std::string& text) {
    SetDlgItemTextA(dialog_, controlOf(label), text.c_str());
}

void runAboutDialog(AboutWindowEvents& events) {
    // The session can live on this stack because DialogBoxParamA returns only once the dialog has
    // gone.
    AboutSession session{events, screenTwipsPerPixel(true), screenTwipsPerPixel(false)};
    DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_ABOUT), nullptr, aboutProcedure,
                    reinterpret_cast<LPARAM>(&session));
}

}  // namespace velmora::win32
