// The favorites scan against the cheapest way to read the same shortcuts:
// a bare loop of open, read the first two lines, close. The scan should
// reach at least 70% of the bare loop's rate in files per second.
//
// The tree (100,000 shortcuts in 1,000 folders) is generated once under
// /tmp and reused by later runs.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string_view>

#include "favorites/favorites_collector.h"
#include "favorites/favorites_list.h"
#include "platform/posix/home_favorites_folder.h"
#include "platform/posix/posix_file_system.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

constexpr int kFolders = 1000;
constexpr int kFilesPerFolder = 100;
constexpr int kFiles = kFolders * kFilesPerFolder;
constexpr double kGoal = 0.70;
const fs::path kHome = "/tmp/velmora-bench-home";
const fs::path kFavorites = kHome / "Favorites";
const char* const kCounter = "files_per_second";

// Writes the tree unless a complete one is there, and returns the paths of
// its shortcuts.
std::vector<std::string> prepareTree() {
    const fs::path complete = kHome / "complete";
    const bool present = fs::exists(complete);
    if (!present) {
        fs::remove_all(kHome);
    }
    std::vector<std::string> paths;
    paths.reserve(kFiles);
    for (int folder = 0; folder < kFolders; ++folder) {
        const fs::path folderPath = kFavorites / ("Folder " + std::to_string(1000 + folder));
        if (!present) {
            fs::create_directories(folderPath);
        }
        for (int file = 0; file < kFilesPerFolder; ++file) {
            const fs::path path = folderPath / ("page " + std::to_string(100 + file) + ".url");
            if (!present) {
                std::ofstream(path, std::ios::binary)
                    << "[InternetShortcut]\r\nURL=http://127.0.0.1:8000/" << folder << '/' << file
                    << ".html\r\nIDList=\r\nIconIndex=0\r\n";
            }
            paths.push_back(path.string());
        }
    }
    std::ofstream(complete) << kFiles << '\n';
    return paths;
}

const std::vector<std::string>& shortcutPaths() {
    static const std::vector<std::string> paths = prepareTree();
    return paths;
}

void setRate(benchmark::State& state) {
    state.counters[kCounter] =
        benchmark::Counter(kFiles, benchmark::Counter::kIsIterationInvariantRate);
}

void collectorScan(benchmark::State& state) {
    shortcutPaths();
    ::setenv("HOME", kHome.c_str(), 1);
    posix::HomeFavoritesFolder folders;
    posix::PosixFileSystem files;
    FavoritesCollector collector(folders, files, std::cerr);
    for (auto _ : state) {
        const FavoritesLocation location = collector.locateFolder();
        FavoritesScan scan = collector.collect(location.path);
        if (!scan.found || scan.list.count() != kFiles) {
            state.SkipWithError("the scan did not find every shortcut");
            break;
        }
        benchmark::DoNotOptimize(scan);
    }
    setRate(state);
}

// Opens each shortcut, reads its first two lines and closes it, with nothing
// in between: no listing, no checks, one read.
void bareLoop(benchmark::State& state) {
    const std::vector<std::string>& paths = shortcutPaths();
    char buffer[4096];
    for (auto _ : state) {
        std::size_t kept = 0;
        for (const std::string& path : paths) {
            const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            const ssize_t count = file < 0 ? 0 : ::read(file, buffer, sizeof buffer);
            const std::string_view text(buffer, count > 0 ? static_cast<std::size_t>(count) : 0);
            const std::size_t firstEnd = text.find('\n');
            const std::size_t secondEnd = text.find('\n', firstEnd + 1);
            std::string secondLine(text.substr(firstEnd + 1, secondEnd - firstEnd - 1));
            benchmark::DoNotOptimize(secondLine);
            kept += secondLine.size();
            ::close(file);
        }
        benchmark::DoNotOptimize(kept);
    }
    setRate(state);
}

BENCHMARK(collectorScan)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(bareLoop)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// Prints the runs as usual and keeps the median rate of each benchmark.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.aggregate_name == "median" && run.counters.count(kCounter) > 0) {
                medianRates[run.run_name.function_name] = run.counters.at(kCounter).value;
            }
        }
    }

    std::map<std::string, double> medianRates;
};

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    velmora::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& rates = reporter.medianRates;
    if (rates.count("collectorScan") > 0 && rates.count("bareLoop") > 0) {
        const double ratio = rates.at("collectorScan") / rates.at("bareLoop");
        std::printf("collector %.0f files/s, bare loop %.0f files/s: ratio %.2f (goal %.2f) %s\n",
                    rates.at("collectorScan"), rates.at("bareLoop"), ratio, velmora::kGoal,
                    ratio >= velmora::kGoal ? "met" : "NOT MET");
    }
    return 0;
}
