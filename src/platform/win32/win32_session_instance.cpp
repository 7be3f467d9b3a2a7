#include "platform/win32/win32_session_instance.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>

#include "platform/win32/win32_monitor_window.h"
#include "remote/request_words.h"

namespace velmora {

namespace win32 {

namespace {

constexpr const char* kMutexName = "Local\\Velmora";
constexpr const char* kAnswerClass = "VelmoraAnswer";
// The tags of the two kinds of WM_COPYDATA: "VRQ1" and "VAN1".
constexpr ULONG_PTR kRequestTag = 0x56525131;
constexpr ULONG_PTR kAnswerTag = 0x56414E31;
constexpr UINT kAnswerMilliseconds = kRequestAnswerMilliseconds;
constexpr DWORD kLongestAnswer = kLongestRequestAnswer;

// The word of a request, when `data` is one: the request tag and a few
// lower-case letters and dashes.
std::optional<std::string> requestIn(const COPYDATASTRUCT& data) {
    if (data.dwData != kRequestTag || data.lpData == nullptr || data.cbData == 0 ||
        data.cbData > kLongestRequestWord) {
        return std::nullopt;
    }
    const char* bytes = static_cast<const char*>(data.lpData);
    // The length comes from cbData alone, since the sender counts no NUL. A word such as "a-b"
    // passes the check below; "A-b" and "a b" do not.
    std::string word(bytes, bytes + data.cbData);
    if (!std::all_of(word.begin(), word.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; })) {
        return std::nullopt;
    }
    return word;
}

// The monitor window of another Velmora on this desktop.
HWND otherMonitorWindow() {
    HWND window = nullptr;
    // Handing back the last window found continues the search after it, so windows of this process
    // are passed over without ending the loop.
    while ((window = FindWindowExA(nullptr, window, kMonitorWindowClass, nullptr)) != nullptr) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process != GetCurrentProcessId()) {
            return window;
        }
    }
    return nullptr;
}

LRESULT CALLBACK answerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA && lParam != 0) {
        const auto& data = *reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        auto* answer =
            reinterpret_cast<std::optional<std::string>*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        // The pointer is null until askSessionInstance() stores it. A zero cbData is accepted and
        // gives an empty answer, which differs from none.
        if (answer != nullptr && data.dwData == kAnswerTag && data.lpData != nullptr &&
            data.cbData <= kLongestAnswer) {
            // WM_COPYDATA lends its bytes only while the message is handled, so they are copied.
            const char* bytes = static_cast<const char*>(data.lpData);
            *answer = std::string(bytes, bytes + data.cbData);
            return TRUE;
        }
        return FALSE;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

Win32SessionInstance::~Win32SessionInstance() {
    if (mutex_ != nullptr) {
        CloseHandle(mutex_);
    }
}

bool Win32SessionInstance::claim() {
    // The mutex is created unowned: that the name exists is the claim, so no thread ever waits on
    // it or releases it.
    HANDLE mutex = CreateMutexA(nullptr, FALSE, kMutexName);
    if (mutex == nullptr) {
        std::cerr << "velmora: the session's Velmora mutex cannot be made (error " << GetLastError()
                  << "): a second Velmora is not kept from starting\n";
        // Without a mutex the program may still start, but it returns before the hook below is
        // set, so this object hears no requests.
        return true;
    }
    // CreateMutexA also succeeds on an existing mutex, and only the last error tells the two
    // apart, so it is read before another call can change it. The handle is closed because keeping
    // it would hold the name alive after its owner ends.
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return false;
    }
    mutex_ = mutex;
    window_.setCopiedData(
        [this](HWND asker, const COPYDATASTRUCT& data) { return hear(asker, data); });
    return true;
}

LRESULT Win32SessionInstance::hear(HWND asker, const COPYDATASTRUCT& data) {
    const std::optional<std::string> word = requestIn(data);
    if (!word || asker == nullptr || !IsWindow(asker)) {
        return FALSE;
    }
    const DWORD askerThread = GetWindowThreadProcessId(asker, nullptr);
    const std::string answer = answerRequestWord(events_, *word);
    // A switch waits in nested message loops, during which the asker may
    // give up or end: its window may be gone, or its handle another's.
    if (!IsWindow(asker) || GetWindowThreadProcessId(asker, nullptr) != askerThread) {
        return TRUE;
    }
    COPYDATASTRUCT reply{kAnswerTag, static_cast<DWORD>(answer.size()),
                         const_cast<char*>(answer.data())};
    DWORD_PTR taken = 0;
    SendMessageTimeoutA(asker, WM_COPYDATA, reinterpret_cast<WPARAM>(window_.window()),
                        reinterpret_cast<LPARAM>(&reply), SMTO_ABORTIFHUNG, kAnswerMilliseconds,
                        &taken);
    return TRUE;
}

}  // namespace win32

std::optional<std::string> askSessionInstance(RemoteRequest request) {
    const HWND target = win32::otherMonitorWindow();
    if (target == nullptr) {
        return std::nullopt;
    }
    const HINSTANCE program = GetModuleHandleA(nullptr);
    WNDCLASSEXA answerClass{};
    answerClass.cbSize = sizeof answerClass;
    answerClass.lpfnWndProc = win32::answerProcedure;
    answerClass.hInstance = program;
    answerClass.lpszClassName = win32::kAnswerClass;
    // The result is not needed: a second registration fails because the class exists, and the
    // window can still be made. If the class is missing, the window creation below fails instead.
    RegisterClassExA(&answerClass);
    // A message-only window: nothing shows, and only we know its handle.
    const HWND answerWindow = CreateWindowExA(0, win32::kAnswerClass, "", 0, 0, 0, 0, 0,
                                              HWND_MESSAGE, nullptr, program, nullptr);
    if (answerWindow == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> answer;
    // The window points at a local variable, so it must be destroyed before this function returns.
    SetWindowLongPtrA(answerWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&answer));
    std::string word(requestWord(request));
    COPYDATASTRUCT data{win32::kRequestTag, static_cast<DWORD>(word.size()), word.data()};
    DWORD_PTR heard = FALSE;
    // While it waits, this thread still handles messages sent to its windows, which is how the
    // answer gets in. SMTO_BLOCK would shut it out until the wait ended.
    const LRESULT sent = SendMessageTimeoutA(
        target, WM_COPYDATA, reinterpret_cast<WPARAM>(answerWindow),
        reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, win32::kAnswerMilliseconds, &heard);
    DestroyWindow(answerWindow);
    // A zero result means a failed or timed-out send; FALSE in heard means the request was not
    // accepted.
    if (sent == 0 || heard == FALSE) {
        return std::nullopt;
    }
    return answer;
}

}  // namespace velmora
