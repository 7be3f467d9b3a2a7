#include "platform/cdp/page_tracker.h"

#include <algorithm>

namespace velmora::cdp {

namespace {

bool isPage(const Json& info) {
    return info.value("type", std::string()) == "page";
}

}  // namespace

PageTracker::PageTracker(Connection& connection) : connection_(connection) {}

PageTracker::~PageTracker() {
    for (const char* method : {"Target.targetCreated", "Target.targetInfoChanged",
                               "Target.targetDestroyed", "Target.detachedFromTarget"}) {
        connection_.on(method, {}, {});
    }
}

void PageTracker::start() {
    connection_.on("Target.targetCreated", {}, [this](const Json& params) {
        created(params.value("targetInfo", Json::object()), started_);
    });
    connection_.on("Target.targetInfoChanged", {}, [this](const Json& params) {
        changed(params.value("targetInfo", Json::object()));
    });
    connection_.on("Target.targetDestroyed", {}, [this](const Json& params) {
        destroyed(params.value("targetId", std::string()));
    });
    connection_.on("Target.detachedFromTarget", {}, [this](const Json& params) {
        forgetSession(params.value("sessionId", std::string()));
    });
    // The browser reports every target open now before it answers.
    connection_.call("Target.setDiscoverTargets", {{"discover", true}});
    started_ = true;
}

const PageInfo* PageTracker::find(const std::string& targetId) const {
    const auto page = std::find_if(pages_.begin(), pages_.end(),
                                   [&](const PageInfo& info) { return info.targetId == targetId; });
    return page == pages_.end() ? nullptr : &*page;
}

std::string PageTracker::session(const std::string& targetId) {
    if (const auto known = sessions_.find(targetId); known != sessions_.end()) {
        return known->second;
    }
    const Json result =
        connection_.call("Target.attachToTarget", {{"targetId", targetId}, {"flatten", true}});
    return sessions_[targetId] = result.value("sessionId", std::string());
}

void PageTracker::attach(const std::string& targetId,
                         std::function<void(const std::string&)> onSession) {
    if (const auto known = sessions_.find(targetId); known != sessions_.end()) {
        onSession(known->second);
        return;
    }
    connection_.post("Target.attachToTarget", {{"targetId", targetId}, {"flatten", true}}, {},
                     [this, targetId, onSession = std::move(onSession)](const Json& result) {
                         const std::string sessionId = result.value("sessionId", std::string());
                         sessions_[targetId] = sessionId;
                         onSession(sessionId);
                     });
}

void PageTracker::forgetSession(const std::string& sessionId) {
    std::erase_if(sessions_, [&](const auto& entry) { return entry.second == sessionId; });
    connection_.dropSession(sessionId);
}

void PageTracker::created(const Json& info, bool announce) {
    if (!isPage(info) || find(info.value("targetId", std::string())) != nullptr) {
        return;
    }
    pages_.push_back({info.value("targetId", std::string()), info.value("url", std::string()),
                      info.value("openerId", std::string())});
    if (announce && onPageCreated) {
        const PageInfo page = pages_.back();
        onPageCreated(page);
    }
}

void PageTracker::changed(const Json& info) {
    for (auto& page : pages_) {
        if (page.targetId == info.value("targetId", std::string())) {
            page.url = info.value("url", page.url);
        }
    }
}

void PageTracker::destroyed(const std::string& targetId) {
    if (find(targetId) == nullptr) {
        return;
    }
    std::erase_if(pages_, [&](const PageInfo& page) { return page.targetId == targetId; });
    if (const auto session = sessions_.find(targetId); session != sessions_.end()) {
        forgetSession(session->second);
    }
    if (onPageDestroyed) {
        onPageDestroyed(targetId, pages_.empty());
    }
}

}  // namespace velmora::cdp
