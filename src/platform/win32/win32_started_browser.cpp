#include "platform/win32/win32_started_browser.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/browser_automation.h"
#include "platform/cdp/browser_driver.h"
#include "platform/failure.h"
#include "platform/win32/message_wait.h"
#include "platform/win32/winhttp_websocket_transport.h"

namespace velmora::win32 {

namespace {

constexpr const char* kBrowserEndpoint = "/devtools/browser/";
// In the profile: the port the browser listens on, and its endpoint.
constexpr const char* kActivePortName = "DevToolsActivePort";
// How long a browser that no handle follows must leave its emptied
// profile alone before it counts as done with it.
constexpr std::chrono::milliseconds kQuietSpell = std::chrono::seconds(2);
// A job ended is gone within moments; this bounds the wait for it.
constexpr std::chrono::milliseconds kKillDeadline{500};

Failure cannotStart(const std::string& why) {
    return Failure(kCannotCreateObject, "Cannot start the browser: " + why);
}

// The port and browser endpoint that the browser writes once it listens.
bool readActivePort(const std::string& profile, std::uint16_t& port, std::string& path) {
    std::ifstream file(std::filesystem::path(profile) / kActivePortName);
    int number = 0;
    if (!(file >> number) || !(file >> path) || number <= 0 || number > 65535 ||
        !path.starts_with(kBrowserEndpoint)) {
        return false;
    }
    port = static_cast<std::uint16_t>(number);
    return true;
}

}  // namespace

std::unique_ptr<StartedBrowser> StartedBrowser::start(const std::string& program,
                                                      std::string commandLine,
                                                      std::unique_ptr<cdp::ProfileFolder> profile) {
    std::unique_ptr<StartedBrowser> started(new StartedBrowser(std::move(profile)));
    started->launch(program, std::move(commandLine));
    return started;
}

StartedBrowser::StartedBrowser(std::unique_ptr<cdp::ProfileFolder> profile)
    : profile_(std::move(profile)) {}

void StartedBrowser::launch(const std::string& program, std::string commandLine) {
    program_ = program;
    // A kept profile holds the port of the browser before: the line is
    // opened only on what this one writes.
    const std::string portFile = profile_->path() + "\\" + kActivePortName;
    if (DeleteFileA(portFile.c_str()) == FALSE &&
        GetFileAttributesA(portFile.c_str()) != INVALID_FILE_ATTRIBUTES) {
        throw cannotStart("the profile's old DevToolsActivePort cannot be removed");
    }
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
    // Wine runs a program of its host system (a browser of the host's own)
    // outside its processes: it is already running, with no handle or id,
    // and no job can hold it.
    if (process.hProcess != nullptr) {
        AssignProcessToJobObject(job_, process.hProcess);
        ResumeThread(process.hThread);
        CloseHandle(process.hThread);
        process_ = process.hProcess;
        processId_ = process.dwProcessId;
    }
}

std::unique_ptr<cdp::Transport> StartedBrowser::openLine(std::chrono::milliseconds timeout) {
    std::uint16_t port = 0;
    std::string path;
    const bool listening = waitWithMessages(
        [&] { return readActivePort(profile_->path(), port, path) || hasEnded(); }, timeout);
    if (!listening || port == 0) {
        throw cannotStart(program_ + " did not open its DevTools port");
    }
    auto line = WinHttpWebSocketTransport::open(port, path, timeout);
    if (!line) {
        throw cannotStart(program_ + " did not answer on its DevTools port");
    }
    return line;
}

bool StartedBrowser::hasEnded() const {
    return ended_ || (process_ != nullptr && WaitForSingleObject(process_, 0) == WAIT_OBJECT_0);
}

StartedBrowser::~StartedBrowser() {
    // One that no job holds writes into its profile until it has gone on
    // its own.
    end(unwatched() ? cdp::kUnwatchedGrace : cdp::kCloseGrace);
}

void StartedBrowser::kill() {
    // A browser that does not answer may be stopped or spinning: only the
    // job's end is sure to end it and its helpers.
    if (job_ != nullptr) {
        TerminateJobObject(job_, 0);
    }
    // Its successor may start on the same profile.
    if (process_ != nullptr) {
        WaitForSingleObject(process_, static_cast<DWORD>(kKillDeadline.count()));
    }
}

void StartedBrowser::end(std::chrono::milliseconds grace) {
    // It has been asked to close; what is left after the grace is ended.
    if (process_ != nullptr) {
        waitWithMessages([this] { return hasEnded(); }, profile_->closeGrace(grace));
    }
    if (job_ != nullptr) {
        TerminateJobObject(job_, 0);
        CloseHandle(job_);
        job_ = nullptr;
    }
    if (process_ != nullptr) {
        WaitForSingleObject(process_, static_cast<DWORD>(grace.count()));
    }
    ended();
    if (unwatched() && !profile_->kept()) {
        awaitLastWrites(grace);
    }
    // The browser's last writes, and files its helpers still hold open,
    // can keep the folder a moment after the browser has gone; what stays
    // is left with the owner lock for the next start's sweep.
    waitWithMessages([this] { return tidyUp(); }, grace);
}

void StartedBrowser::awaitLastWrites(std::chrono::milliseconds grace) {
    // Its line goes at the start of its shutdown; its settings and session
    // are written after that, and would make the folder anew once removed.
    // So the folder is emptied, keeping its lock, until nothing new comes
    // for a while.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + grace;
    const auto left = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    };
    while (left().count() > 0) {
        if (!waitWithMessages([this] { return profile_->empty(); }, left())) {
            return;
        }
        const bool wroteAgain = waitWithMessages([this] { return profile_->holdsFiles(); },
                                                 std::min(kQuietSpell, left()));
        if (!wroteAgain) {
            return;
        }
    }
}

void StartedBrowser::ended() {
    if (ended_) {
        return;
    }
    ended_ = true;
    if (process_ != nullptr) {
        CloseHandle(process_);
        process_ = nullptr;
    }
    if (endedHandler_) {
        endedHandler_();
    }
}

bool StartedBrowser::tidyUp() {
    return profile_->remove();
}

}  // namespace velmora::win32
