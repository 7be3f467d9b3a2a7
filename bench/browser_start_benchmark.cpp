// Start-to-ready of a browser Velmora starts, beside a bare launch of the
// same program with the same flags: from the creation request until the
// browser has answered over its pipe and shown its first page. The goal is
// an overhead of at most 10%. Also: how soon a killed browser's quit event
// comes (the goal is within a second).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/cdp/browser_switches.h"
#include "platform/chromium/browser_command_line.h"
#include "platform/chromium/browser_program.h"
#include "platform/chromium/chromium_automation.h"
#include "platform/linux_support/event_wait.h"
#include "support/desktop/fenced_environment.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kLaunches = 6;

void sendMessage(int fd, const nlohmann::json& message) {
    const std::string text = message.dump() + '\0';
    if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        throw std::runtime_error("short write");
    }
}

// Reads messages until `done` says the last one was the one awaited.
template <typename Done>
void readUntil(int fd, std::string& buffer, Done done) {
    char chunk[65536];
    for (;;) {
        std::size_t end;
        while ((end = buffer.find('\0')) != std::string::npos) {
            const auto message = nlohmann::json::parse(buffer.substr(0, end), nullptr, false);
            buffer.erase(0, end + 1);
            if (done(message)) {
                return;
            }
        }
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got <= 0) {
            throw std::runtime_error("the browser hung up");
        }
        buffer.append(chunk, static_cast<std::size_t>(got));
    }
}

// The same browser and flags, launched with nothing but posix_spawn and a
// socket pair, asked for its version and its pages.
void BM_BareLaunch(benchmark::State& state) {
    const QString program = velmora::chromium::findBrowserProgram();
    for (auto _ : state) {
        QTemporaryDir profile;
        std::vector<std::string> words = {program.toStdString()};
        for (const QString& argument :
             velmora::chromium::browserArguments(profile.path(), velmora::cdp::browserSwitches())) {
            words.push_back(argument.toStdString());
        }
        std::vector<char*> argv;
        for (auto& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);

        const auto start = Clock::now();
        int ends[2];
        socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], 3);
        posix_spawn_file_actions_adddup2(&actions, ends[1], 4);
        // As for the browser Velmora starts, its output goes nowhere.
        for (const int output : {1, 2}) {
            posix_spawn_file_actions_addopen(&actions, output, "/dev/null", O_WRONLY, 0);
        }
        pid_t pid = 0;
        posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        std::string buffer;
        sendMessage(ends[0], {{"id", 1}, {"method", "Browser.getVersion"}, {"params", {}}});
        readUntil(ends[0], buffer, [](const auto& m) { return m.value("id", 0) == 1; });
        sendMessage(
            ends[0],
            {{"id", 2}, {"method", "Target.setDiscoverTargets"}, {"params", {{"discover", true}}}});
        bool page = false;
        readUntil(ends[0], buffer, [&](const auto& m) {
            page = page || m.value("params", nlohmann::json::object())
                                   .value("targetInfo", nlohmann::json::object())
                                   .value("type", "") == "page";
            return page && m.value("id", 0) >= 2;
        });
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());

        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        close(ends[0]);
    }
}

void BM_VelmoraStart(benchmark::State& state) {
    velmora::chromium::ChromiumAutomation automation;
    for (auto _ : state) {
        const auto start = Clock::now();
        const auto browser = automation.createBrowser();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        automation.shutdown();
    }
}

// From SIGKILL of a started browser until its quit event has been raised.
void BM_KillToQuitEvent(benchmark::State& state) {
    struct QuitSeen : velmora::BrowserEvents {
        bool quit = false;
        void onQuit() override { quit = true; }
    };
    velmora::chromium::ChromiumAutomation automation;
    for (auto _ : state) {
        QuitSeen events;
        const auto browser = automation.createBrowser();
        browser->setEvents(&events);
        const pid_t pid = static_cast<pid_t>(automation.startedBrowsers().at(0).processId);
        const auto start = Clock::now();
        kill(pid, SIGKILL);
        velmora::linux_support::waitUntil([&] { return events.quit; }, std::chrono::seconds(10));
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        browser->setEvents(nullptr);
    }
}

// Alternating keeps a change in the machine's load from favouring one side.
BENCHMARK(BM_BareLaunch)->UseManualTime()->Iterations(kLaunches)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VelmoraStart)->UseManualTime()->Iterations(kLaunches)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLaunch)->UseManualTime()->Iterations(kLaunches)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VelmoraStart)->UseManualTime()->Iterations(kLaunches)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KillToQuitEvent)
    ->UseManualTime()
    ->Iterations(kLaunches)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    velmora::test::fenceBrowsers();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    velmora::test::removeTemporaryFolder();
    return 0;
}
