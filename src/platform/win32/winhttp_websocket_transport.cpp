/*
 * Carries DevTools messages over one WebSocket with two threads. open() upgrades an HTTP request,
 * makes a hidden window and detaches a reader; the reader queues whole messages under a mutex and
 * posts to that window, whose procedure empties the queue into the listener on the thread that
 * opened the line. Sending goes straight to the socket from the caller's thread. An end seen by
 * the reader takes the same path as the messages and is reported after them. httpGet shares the
 * request wrapper but needs no thread.
 */
#include "platform/win32/winhttp_websocket_transport.h"

#include <windows.h>
#include <winhttp.h>

#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/win32/message_wait.h"

namespace velmora::win32 {

namespace {

constexpr const wchar_t* kLoopback = L"127.0.0.1";
constexpr const char* kWakeClass = "VelmoraWebSocketWake";
constexpr UINT kReceived = WM_APP + 1;
constexpr DWORD kReceiveChunk = 64 * 1024;
// A DevTools message is far smaller; a bigger one means something is wrong.
constexpr std::size_t kMaxMessage = 64 * 1024 * 1024;

// Each byte becomes one wide character, which is exact for ASCII text.
std::wstring wide(const std::string& text) {
    return {text.begin(), text.end()};
}

// One WinHTTP session, connection and request, closed in reverse order.
struct Request {
    HINTERNET session = nullptr;
    HINTERNET connection = nullptr;
    HINTERNET request = nullptr;

    // A step that fails leaves its own handle and the later ones null. exchange() then answers 0,
    // so callers need not test each stage.
    Request(std::uint16_t port, const std::string& path, std::chrono::milliseconds timeout) {
        session = WinHttpOpen(L"Velmora", WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME,
                              WINHTTP_NO_PROXY_BYPASS, 0);
        if (session == nullptr) {
            return;
        }
        const int limit = static_cast<int>(timeout.count());
        // The same limit goes to name resolution, connecting, sending and receiving, each counted
        // on its own.
        WinHttpSetTimeouts(session, limit, limit, limit, limit);
        connection = WinHttpConnect(session, kLoopback, port, 0);
        if (connection != nullptr) {
            request = WinHttpOpenRequest(connection, L"GET", wide(path).c_str(), nullptr,
                                         WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES, 0);
        }
    }
    ~Request() { closeAll(); }
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    void closeAll() {
        // Nulling each handle lets this run twice: the reader thread calls it early, and the
        // destructor calls it again when the last owner of the line goes.
        for (HINTERNET* handle : {&request, &connection, &session}) {
            if (*handle != nullptr) {
                WinHttpCloseHandle(*handle);
                *handle = nullptr;
            }
        }
    }

    // Sends the request and reads the status; 0 when there is no answer.
    DWORD exchange() {
        if (request == nullptr ||
            WinHttpSendRequest(request, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA,
                               0, 0, 0) == FALSE ||
            WinHttpReceiveResponse(request, nullptr) == FALSE) {
            return 0;
        }
        DWORD status = 0;
        DWORD size = sizeof status;
        WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                            WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX);
        return status;
    }
};

LRESULT CALLBACK wakeProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

HWND makeWakeWindow() {
    // A static initializer runs once however many lines are opened; registering the same class
    // name again would fail.
    static const bool registered = [] {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = wakeProcedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = kWakeClass;
        return RegisterClassExA(&windowClass) != 0;
    }();
    if (!registered) {
        return nullptr;
    }
    // Windows runs the procedure on the thread that creates the window, so open() has to be called
    // on the thread that dispatches messages and owns the listener.
    return CreateWindowExA(0, kWakeClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

}  // namespace

// What the reader thread and the transport share. The thread keeps it alive
// until its last receive has returned.
struct WinHttpWebSocketTransport::Line {
    Request http;
    HINTERNET socket = nullptr;
    std::mutex mutex;
    std::deque<std::string> received;
    // Set under the mutex once nothing more will be queued; messages may still be waiting in
    // `received` at that point.
    bool ended = false;
    HWND wake = nullptr;

    Line(std::uint16_t port, const std::string& path, std::chrono::milliseconds timeout)
        : http(port, path, timeout) {}

    // Blocks in each receive until data comes or the line ends. An error, a close frame and an
    // oversized message all end it the same way.
    void read() {
        std::string message;
        std::vector<char> chunk(kReceiveChunk);
        for (;;) {
            DWORD count = 0;
            WINHTTP_WEB_SOCKET_BUFFER_TYPE kind{};
            const DWORD status =
                WinHttpWebSocketReceive(socket, chunk.data(), kReceiveChunk, &count, &kind);
            if (status != NO_ERROR || kind == WINHTTP_WEB_SOCKET_CLOSE_BUFFER_TYPE ||
                message.size() + count > kMaxMessage) {
                break;
            }
            message.append(chunk.data(), count);
            // The fragment kinds only add to `message`; these two mark its last piece. A message
            // of 150 KiB fills the 64 KiB chunk twice, so it takes at least three receives.
            if (kind == WINHTTP_WEB_SOCKET_UTF8_MESSAGE_BUFFER_TYPE ||
                kind == WINHTTP_WEB_SOCKET_BINARY_MESSAGE_BUFFER_TYPE) {
                post(std::move(message));
                // A moved-from string has no specified content, so it is emptied before the next
                // message is gathered.
                message.clear();
            }
        }
        std::lock_guard lock(mutex);
        ended = true;
        // Wakes the window once more, as the end may come when no message is left to announce it.
        PostMessageA(wake, kReceived, 0, 0);
    }

    void post(std::string message) {
        std::lock_guard lock(mutex);
        received.push_back(std::move(message));
        // PostMessageA queues and returns without waiting for the window's thread, so it can be
        // called with the mutex held.
        PostMessageA(wake, kReceived, 0, 0);
    }
};

namespace {

LRESULT CALLBACK wakeProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kReceived) {
        // The user data is zero once the destructor has cleared it, and a wake is then dropped.
        auto* transport =
            reinterpret_cast<WinHttpWebSocketTransport*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (transport != nullptr) {
            transport->deliverReceived();
        }
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

std::optional<std::string> httpGet(std::uint16_t port, const std::string& path,
                                   std::chrono::milliseconds timeout) {
    Request http(port, path, timeout);
    if (http.exchange() != HTTP_STATUS_OK) {
        return std::nullopt;
    }
    std::string body;
    std::vector<char> chunk(kReceiveChunk);
    for (;;) {
        DWORD count = 0;
        // A failed read gives up the whole body, while a read of zero bytes marks its end.
        if (WinHttpReadData(http.request, chunk.data(), kReceiveChunk, &count) == FALSE) {
            return std::nullopt;
        }
        if (count == 0 || body.size() + count > kMaxMessage) {
            break;
        }
        body.append(chunk.data(), count);
    }
    return body;
}

std::unique_ptr<WinHttpWebSocketTransport> WinHttpWebSocketTransport::open(
    std::uint16_t port, const std::string& path, std::chrono::milliseconds timeout) {
    auto line = std::make_shared<Line>(port, path, timeout);
    HINTERNET request = line->http.request;
    // The upgrade option has to be set before the request is sent. The browser agrees with status
    // 101; an ordinary 200 counts as a refusal.
    if (request == nullptr ||
        WinHttpSetOption(request, WINHTTP_OPTION_UPGRADE_TO_WEB_SOCKET, nullptr, 0) == FALSE ||
        line->http.exchange() != HTTP_STATUS_SWITCH_PROTOCOLS) {
        return nullptr;
    }
    line->socket = WinHttpWebSocketCompleteUpgrade(request, 0);
    if (line->socket == nullptr) {
        return nullptr;
    }
    // The upgraded socket stands on its own; the request is done with.
    WinHttpCloseHandle(line->http.request);
    line->http.request = nullptr;
    line->wake = makeWakeWindow();
    if (line->wake == nullptr) {
        WinHttpCloseHandle(line->socket);
        return nullptr;
    }
    std::unique_ptr<WinHttpWebSocketTransport> transport(new WinHttpWebSocketTransport(line));
    // Set before the reader starts, so its first wake already finds the transport.
    SetWindowLongPtrA(line->wake, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(transport.get()));
    // The thread owns its share of the line, so a transport destroyed while
    // a receive is under way leaves nothing dangling.
    std::thread([line] {
        // Returns only when the line has ended, so no receive is under way on the socket when it
        // is closed below.
        line->read();
        std::lock_guard lock(line->mutex);
        WinHttpCloseHandle(line->socket);
        line->socket = nullptr;
        line->http.closeAll();
    }).detach();
    return transport;
}

WinHttpWebSocketTransport::WinHttpWebSocketTransport(std::shared_ptr<Line> line)
    : line_(std::move(line)) {}

WinHttpWebSocketTransport::~WinHttpWebSocketTransport() {
    *alive_ = false;
    // The pointer is cleared before the window goes, so no wake can reach a half-destroyed
    // transport. DestroyWindow works only on the thread that made the window, so the transport
    // must be destroyed where it was opened.
    SetWindowLongPtrA(line_->wake, GWLP_USERDATA, 0);
    DestroyWindow(line_->wake);
    HINTERNET socket = nullptr;
    {
        std::lock_guard lock(line_->mutex);
        socket = line_->ended ? nullptr : line_->socket;
    }
    if (socket != nullptr) {
        // Says goodbye without waiting; the browser's answer ends the
        // reader's receive, and the thread closes the handles.
        WinHttpWebSocketShutdown(socket, WINHTTP_WEB_SOCKET_SUCCESS_CLOSE_STATUS, nullptr, 0);
    }
}

// Messages sent after the close are dropped silently. A failed send counts as the end of the line,
// so onClosed() can run inside this call.
void WinHttpWebSocketTransport::send(const std::string& message) {
    if (closed_) {
        return;
    }
    const DWORD status =
        WinHttpWebSocketSend(line_->socket, WINHTTP_WEB_SOCKET_UTF8_MESSAGE_BUFFER_TYPE,
                             const_cast<char*>(message.data()), static_cast<DWORD>(message.size()));
    if (status != NO_ERROR) {
        hungUp();
    }
}

bool WinHttpWebSocketTransport::waitUntil(const std::function<bool()>& done,
                                          std::chrono::milliseconds timeout) {
    // Deliveries arrive as window messages, so the wait has to dispatch them or `done` would never
    // see an answer.
    return waitWithMessages(done, timeout);
}

void WinHttpWebSocketTransport::deliverReceived() {
    // This copy of the flag outlives the transport, which the listener may destroy from
    // onMessage().
    const std::shared_ptr<bool> alive = alive_;
    for (;;) {
        std::string message;
        bool ended = false;
        {
            // The lock covers only the queue; the listener is called without it, so the reader can
            // go on queuing meanwhile.
            std::lock_guard lock(line_->mutex);
            if (line_->received.empty()) {
                ended = line_->ended;
            } else {
                message = std::move(line_->received.front());
                line_->received.pop_front();
            }
        }
        if (message.empty()) {
            // The end is told only once the queue is empty: with two messages waiting, the
            // listener gets both and then onClosed().
            if (ended) {
                hungUp();
            }
            return;
        }
        if (listener_ != nullptr) {
            listener_->onMessage(message);
        }
        if (!*alive) {
            return;
        }
    }
}

void WinHttpWebSocketTransport::hungUp() {
    if (closed_) {
        return;
    }
    // Set before the listener is told, so a send() from inside onClosed() returns at once and
    // onClosed() comes only once.
    closed_ = true;
    if (listener_ != nullptr) {
        listener_->onClosed();
    }
}

}  // namespace velmora::win32
