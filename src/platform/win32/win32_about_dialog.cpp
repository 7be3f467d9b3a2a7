/*
 * Shows the About dialog modally and places its controls from twip measurements when it opens.
 * runAboutDialog keeps an AboutSession on its stack and passes its address to aboutProcedure,
 * which stores it in the dialog and finds the events, scale factors and title font through it on
 * later messages. On WM_INITDIALOG the layout comes first, then onLoad receives a Win32AboutDialog
 * through which captions, texts and icons can be set. The session's font is released when the
 * dialog is destroyed.
 */
#include "platform/win32/win32_about_dialog.h"

#include <cmath>

#include "platform/win32/resource_ids.h"
#include "platform/win32/screen_twips.h"
#include "platform/win32/win32_handles.h"

namespace velmora::win32 {

namespace {

// The client area is in twips too, 1440 to the inch: at 15 twips per pixel it is 382 by 237
// pixels.
constexpr int kClientWidth = 5730;
constexpr int kClientHeight = 3555;
constexpr int kSeparatorRight = 5654;
constexpr int kGreyLineLeft = 90;
constexpr int kGreyLineTop = 2445;
constexpr int kWhiteLineLeft = 105;
constexpr int kWhiteLineTop = 2460;
constexpr double kTitlePoints = 13.5;
constexpr int kPointsPerInch = 72;

struct Place {
    int control;
    int left, top, width, height;
};

// Places in twips: left, top, width, height.
constexpr Place kPlaces[] = {
    {IDC_PIC_ICON, 120, 240, 0, 0},
    {IDC_LBL_TITLE, 1080, 60, 3885, 480},
    {IDC_LBL_VERSION, 1080, 540, 3885, 225},
    {IDC_LBL_COPYRIGHT, 1080, 840, 3885, 225},
    {IDC_LBL_DESCRIPTION, 1050, 1125, 3885, 1170},
    {IDC_LBL_DISCLAIMER, 255, 2625, 3870, 825},
    {IDOK, 4245, 2625, 1260, 345},
    {IDC_CMD_SYSINFO, 4260, 3075, 1245, 345},
};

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

// Rounds to the nearest pixel: at 15 twips per pixel, 2445 gives 163 and 5654 (376.93) gives 377.
int pixels(int twips, float twipsPerPixel) {
    return static_cast<int>(std::lround(static_cast<float>(twips) / twipsPerPixel));
}

void layOut(HWND dialog, AboutSession& session) {
    // The wanted size is that of the client area, so the rectangle is grown by the borders and
    // caption of the dialog's actual styles. Its left and top can turn negative, which is why the
    // size below is a difference.
    RECT frame{0, 0, pixels(kClientWidth, session.across), pixels(kClientHeight, session.down)};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrA(dialog, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrA(dialog, GWL_EXSTYLE)));
    SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (const Place& place : kPlaces) {
        const HWND control = GetDlgItem(dialog, place.control);
        // A width of 0 in the table marks a control that keeps the size it has; only its position
        // is applied.
        const UINT keepSize = place.width == 0 ? SWP_NOSIZE : 0;
        SetWindowPos(control, nullptr, pixels(place.left, session.across),
                     pixels(place.top, session.down), pixels(place.width, session.across),
                     pixels(place.height, session.down), SWP_NOZORDER | SWP_NOACTIVATE | keepSize);
    }
    HDC screen = GetDC(dialog);
    // A negative height asks for the character height without internal leading, which is what a
    // point size measures: 13.5 points at 96 dots per inch give 13.5 * 96 / 72 = 18, so -18.
    const int height = -static_cast<int>(
        std::lround(kTitlePoints * GetDeviceCaps(screen, LOGPIXELSY) / kPointsPerInch));
    ReleaseDC(dialog, screen);
    session.titleFont = CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                    DEFAULT_PITCH | FF_SWISS, "MS Sans Serif");
    SendDlgItemMessageA(dialog, IDC_LBL_TITLE, WM_SETFONT,
                        reinterpret_cast<WPARAM>(session.titleFont), TRUE);
}

void paintSeparator(HWND dialog, const AboutSession& session) {
    PAINTSTRUCT paint{};
    // BeginPaint also validates the update region; without it Windows would go on sending
    // WM_PAINT.
    HDC context = BeginPaint(dialog, &paint);
    // FillRect leaves out the right and bottom edges, hence the added 1. At 15 twips per pixel the
    // grey line fills row 163 and the white one rows 164 and 165, just below it.
    const int right = pixels(kSeparatorRight, session.across) + 1;
    RECT grey{pixels(kGreyLineLeft, session.across), pixels(kGreyLineTop, session.down), right,
              pixels(kGreyLineTop, session.down) + 1};
    RECT white{pixels(kWhiteLineLeft, session.across), pixels(kWhiteLineTop, session.down), right,
               pixels(kWhiteLineTop, session.down) + 2};
    HBRUSH greyBrush = CreateSolidBrush(RGB(128, 128, 128));
    FillRect(context, &grey, greyBrush);
    DeleteObject(greyBrush);
    // A stock brush belongs to the system, so unlike the grey one it is not deleted.
    FillRect(context, &white, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EndPaint(dialog, &paint);
}

INT_PTR CALLBACK aboutProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null until WM_INITDIALOG stores the address, since a dialog gets other messages, such as
    // WM_SETFONT, before that one.
    auto* session = reinterpret_cast<AboutSession*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG: {
            session = reinterpret_cast<AboutSession*>(lParam);
            // Stored before the layout, so that messages sent while controls are moved already
            // find the session.
            SetWindowLongPtrA(dialog, DWLP_USER, lParam);
            layOut(dialog, *session);
            Win32AboutDialog about(dialog);
            session->events.onLoad(about);
            return TRUE;
        }
        case WM_PAINT:
            paintSeparator(dialog, *session);
            return TRUE;
        // For this message the procedure returns the brush itself, not TRUE. It fills the label's
        // background, and the transparent mode keeps the text from painting its own over it.
        case WM_CTLCOLORSTATIC: {
            const int control = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
            if (control == IDC_LBL_TITLE || control == IDC_LBL_DESCRIPTION ||
                control == IDC_LBL_DISCLAIMER) {
                SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 0));
            }
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
        }
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                // Escape and the close box arrive as IDCANCEL. Both ways out give the same result,
                // which runAboutDialog does not read.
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
            // The checks cover a dialog destroyed before the session was stored or the font made.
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
