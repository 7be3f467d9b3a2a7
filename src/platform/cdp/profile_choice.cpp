#include "platform/cdp/profile_choice.h"

#include <cstdlib>
#include <iostream>
#include <set>

namespace velmora::cdp {

namespace {

// Each reason once: a browser replaced on a held profile would say it again.
void reportOnce(const std::string& line) {
    static std::set<std::string> reported;
    if (reported.insert(line).second) {
        std::cerr << line << '\n';
    }
}

}  // namespace

std::string keptProfilePath(ProfileFiles& files) {
    const char* named = std::getenv(kProfileVariable);
    if (named == nullptr || *named == '\0') {
        return files.keptFolder();
    }
    if (std::string(named) == kTemporaryProfileWord) {
        return {};
    }
    return named;
}

std::unique_ptr<ProfileFolder> chooseProfile(const std::shared_ptr<ProfileFiles>& files) {
    const std::string path = keptProfilePath(*files);
    if (!path.empty()) {
        std::string problem;
        if (auto kept = ProfileFolder::openKept(files, path, problem)) {
            return kept;
        }
        reportOnce("velmora: the browser profile " + path + " cannot be used (" + problem +
                   "); the browser runs on a temporary profile");
    }
    return ProfileFolder::makeTemporary(files);
}

}  // namespace velmora::cdp
