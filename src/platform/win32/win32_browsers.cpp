#include "platform/win32/win32_browsers.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "platform/failure.h"
#include "platform/win32/folder_removal.h"
#include "platform/win32/message_wait.h"
#include "platform/win32/winhttp_websocket_transport.h"

namespace velmora::win32 {

namespace {

constexpr auto kAnswerTimeout = std::chrono::seconds(10);
// A browser that no job holds ends only on its own, and writes into its
// profile until it has: it is given the time it takes, within this.
constexpr std::chrono::milliseconds kUnwatchedGrace = std::chrono::seconds(5);
constexpr const char* kBrowserEndpoint = "/devtools/browser/";

Failure cannotStart(const std::string& why) {
    return Failure(kCannotCreateObject, "Cannot start the browser: " + why);
}

std::shared_ptr<cdp::RemoteBrowser> attach(std::uint16_t port, const std::string& path,
                                           std::chrono::milliseconds timeout) {
    auto transport = WinHttpWebSocketTransport::open(port, path, timeout);
    if (!transport) {
        return nullptr;
    }
    auto browser = cdp::RemoteBrowser::create(
        cdp::Connection::create(std::move(transport), kAnswerTimeout), programOfProcess);
    browser->start();
    return browser;
}

std::string readValue(HKEY root, const std::string& key) {
    char value[MAX_PATH] = {};
    DWORD size = sizeof value;
    if (RegGetValueA(root, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value, &size) !=
        ERROR_SUCCESS) {
        return {};
    }
    return value;
}

std::string quoted(const std::string& argument) {
    return '"' + argument + '"';
}

std::string newProfileFolder() {
    std::random_device random;
    const auto folder =
        std::filesystem::temp_directory_path() / ("velmora-profile-" + std::to_string(random()));
    std::error_code error;
    if (!std::filesystem::create_directory(folder, error)) {
        throw cannotStart("no profile folder: " + error.message());
    }
    return folder.string();
}

// The port and browser endpoint that the browser writes once it listens.
bool readActivePort(const std::string& profile, std::uint16_t& port, std::string& path) {
    std::ifstream file(std::filesystem::path(profile) / "DevToolsActivePort");
    int number = 0;
    if (!(file >> number) || !(file >> path) || number <= 0 || number > 65535 ||
        !path.starts_with(kBrowserEndpoint)) {
        return false;
    }
    port = static_cast<std::uint16_t>(number);
    return true;
}

}  // namespace

std::string programOfProcess(std::int64_t processId) {
    HANDLE process =
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(processId));
    if (process == nullptr) {
        return {};
    }
    char path[MAX_PATH] = {};
    DWORD size = sizeof path;
    const bool named = QueryFullProcessImageNameA(process, 0, path, &size) != FALSE;
    CloseHandle(process);
    return named ? std::string(path, size) : std::string();
}

std::shared_ptr<cdp::RemoteBrowser> connectRunningBrowser(std::uint16_t port,
                                                          std::chrono::milliseconds timeout) {
    const auto body = httpGet(port, "/json/version", timeout);
    if (!body) {
        return nullptr;
    }
    const auto answer = nlohmann::json::parse(*body, nullptr, false);
    if (!answer.is_object() || !answer.contains("webSocketDebuggerUrl") ||
        !answer["webSocketDebuggerUrl"].is_string()) {
        return nullptr;
    }
    // Only the endpoint's path is taken from the answer: whatever host or
    // port it names, we talk to the browser where we found it.
    const std::string named = answer["webSocketDebuggerUrl"].get<std::string>();
    const auto path = named.find(kBrowserEndpoint);
    if (path == std::string::npos) {
        return nullptr;
    }
    try {
        return attach(port, named.substr(path), timeout);
    } catch (const Failure&) {
        return nullptr;
    }
}

std::string appPath(const std::string& exe) {
    const std::string key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\" + exe;
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        std::string program = readValue(root, key);
        if (!program.empty()) {
            return program;
        }
    }
    return {};
}

std::unique_ptr<StartedBrowser> StartedBrowser::start(std::chrono::milliseconds timeout) {
    std::string program = appPath("msedge.exe");
    if (program.empty()) {
        program = appPath("chrome.exe");
    }
    if (program.empty()) {
        throw cannotStart("neither Microsoft Edge nor Google Chrome is installed");
    }
    std::unique_ptr<StartedBrowser> started(new StartedBrowser);
    started->launch(program, timeout);
    return started;
}

void StartedBrowser::launch(const std::string& program, std::chrono::milliseconds timeout) {
    profileFolder_ = newProfileFolder();
    std::string commandLine = quoted(program) + " --remote-debugging-port=0 " +
                              quoted("--user-data-dir=" + profileFolder_) +
                              " --no-first-run --disable-background-networking"
                              " --disable-component-update --disable-sync";

    // The job ends the browser's helpers with it, and all of them when
    // Velmora's handle to the job goes, however Velmora ends.
    job_ = CreateJobObjectA(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job_, JobObjectExtendedLimitInformation, &limits, sizeof limits);

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                       CREATE_SUSPENDED, nullptr, nullptr, &startup, &process) == FALSE) {
        throw cannotStart(program + ": error " + std::to_string(GetLastError()));
    }
    if (process.hProcess == nullptr) {
        // Wine runs a program of its host system (a browser of the host's
        // own) outside its processes: it is already running, with no handle
        // or id, and no job can hold it.
        unwatched_ = true;
    } else {
        AssignProcessToJobObject(job_, process.hProcess);
        ResumeThread(process.hThread);
        CloseHandle(process.hThread);
        process_ = process.hProcess;
        processId_ = process.dwProcessId;
    }

    std::uint16_t port = 0;
    std::string path;
    const bool listening = waitWithMessages(
        [&] { return readActivePort(profileFolder_, port, path) || hasEnded(); }, timeout);
    if (!listening || port == 0) {
        throw cannotStart(program + " did not open its DevTools port");
    }
    browser_ = attach(port, path, timeout);
    if (!browser_) {
        throw cannotStart(program + " did not answer on its DevTools port");
    }
    firstWindow_ = browser_->firstWindow(timeout);
}

bool StartedBrowser::hasEnded() const {
    if (process_ != nullptr) {
        return WaitForSingleObject(process_, 0) == WAIT_OBJECT_0;
    }
    // With no process to watch, the end of the DevTools line is its end.
    return !unwatched_ || (browser_ && browser_->isGone());
}

StartedBrowser::~StartedBrowser() {
    end(std::chrono::seconds(5));
}

void StartedBrowser::end(std::chrono::milliseconds grace) {
    if (unwatched_) {
        grace = std::max(grace, kUnwatchedGrace);
    }
    if (browser_ && !browser_->isGone()) {
        try {
            browser_->close();
        } catch (const Failure&) {
            // Ended below all the same.
        }
        waitWithMessages([this] { return hasEnded(); }, grace);
    }
    if (browser_) {
        browser_->goneAway();
    }
    if (job_ != nullptr) {
        TerminateJobObject(job_, 0);
        CloseHandle(job_);
        job_ = nullptr;
    }
    if (process_ != nullptr) {
        WaitForSingleObject(process_, static_cast<DWORD>(grace.count()));
        CloseHandle(process_);
        process_ = nullptr;
    }
    if (!profileFolder_.empty()) {
        // The browser's last writes, and files its helpers still hold open,
        // can keep the folder a moment after the browser has gone.
        waitWithMessages([this] { return removeFolderTree(profileFolder_); }, grace);
        profileFolder_.clear();
    }
    unwatched_ = false;
}

}  // namespace velmora::win32
