#include "platform/cdp/browser_exit_record.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace velmora::cdp {

namespace {

// A browser's settings are some hundred kilobytes; larger is not theirs.
constexpr std::streamoff kMaxSettingsBytes = std::streamoff{16} * 1024 * 1024;

bool writeWhole(const std::string& path, const std::string& text) {
    const std::string next = path + ".velmora-new";
    {
        std::ofstream file(next, std::ios::binary | std::ios::trunc);
        file << text;
        if (!file.flush()) {
            return false;
        }
    }
    // Renamed over the old one: a cut leaves the one or the other.
    std::error_code error;
    std::filesystem::rename(next, path, error);
    return !error;
}

}  // namespace

void recordCleanExit(ProfileFiles& files, const std::string& profile) {
    const std::string settings = files.join(files.join(profile, "Default"), "Preferences");
    std::ifstream file(settings, std::ios::binary | std::ios::ate);
    if (!file) {
        return;
    }
    if (file.tellg() > kMaxSettingsBytes) {
        return;
    }
    file.seekg(0);
    std::ostringstream text;
    text << file.rdbuf();
    file.close();
    auto record = nlohmann::json::parse(text.str(), nullptr, false);
    if (!record.is_object()) {
        files.removeEntry(settings);
        return;
    }
    auto& ending = record["profile"];
    if (!ending.is_object()) {
        ending = nlohmann::json::object();
    }
    if (ending["exit_type"] == "Normal" && ending["exited_cleanly"] == true) {
        return;
    }
    ending["exit_type"] = "Normal";
    ending["exited_cleanly"] = true;
    writeWhole(settings, record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace velmora::cdp
