/*
 * Mirrors the browser's open pages from the target events that start() subscribes to, and keeps
 * the session id of each page attached to. created(), changed() and destroyed() edit pages_ in the
 * order events arrive; session() and attach() fill sessions_, and forgetSession() clears it
 * together with the connection's routes. The connection is held by reference and must outlive the
 * tracker.
 */
#include "platform/cdp/page_tracker.h"

#include <algorithm>

#include "platform/cdp/message_fields.h"

namespace velmora::cdp {

namespace {

bool isPage(const Json& info) {
    return textOr(info, "type") == "page" && !textOr(info, "targetId").empty();
}

}  // namespace

PageTracker::PageTracker(Connection& connection) : connection_(connection) {}

PageTracker::~PageTracker() {
    for (const char* method : {"Target.targetCreated", "Target.targetInfoChanged",
                               "Target.targetDestroyed", "Target.detachedFromTarget"}) {
        // The routes capture `this`, so they are removed before the tracker goes.
        connection_.on(method, {}, {});
    }
}

void PageTracker::start() {
    // Routed before discovery is asked for, because the first reports come while call() still
    // waits. started_ is read as each event arrives: pages open beforehand are listed without
    // onPageCreated, later ones are announced.
    connection_.on("Target.targetCreated", {}, [this](const Json& params) {
        created(objectOr(params, "targetInfo"), started_);
    });
    connection_.on("Target.targetInfoChanged", {},
                   [this](const Json& params) { changed(objectOr(params, "targetInfo")); });
    connection_.on("Target.targetDestroyed", {},
                   [this](const Json& params) { destroyed(textOr(params, "targetId")); });
    connection_.on("Target.detachedFromTarget", {},
                   [this](const Json& params) { forgetSession(textOr(params, "sessionId")); });
    // The browser reports every target open now before it answers.
    connection_.call("Target.setDiscoverTargets", {{"discover", true}});
    started_ = true;
}

const PageInfo* PageTracker::find(const std::string& targetId) const {
    const auto page = std::find_if(pages_.begin(), pages_.end(),
                                   [&](const PageInfo& info) { return info.targetId == targetId; });
    // Points into pages_, so it holds only until a page is added or removed.
    return page == pages_.end() ? nullptr : &*page;
}

std::string PageTracker::session(const std::string& targetId) {
    if (const auto known = sessions_.find(targetId); known != sessions_.end()) {
        return known->second;
    }
    // A flat session shares this connection, its messages told apart by their sessionId field.
    const Json result =
        connection_.call("Target.attachToTarget", {{"targetId", targetId}, {"flatten", true}});
    // The right side is evaluated first, so an answer without a session id throws and leaves no
    // empty entry behind.
    return sessions_[targetId] = requiredText(result, "sessionId");
}

void PageTracker::attach(const std::string& targetId,
                         std::function<void(const std::string&)> onSession) {
    if (const auto known = sessions_.find(targetId); known != sessions_.end()) {
        // For a page already attached to, the callback runs before attach() returns; otherwise it
        // runs when the answer comes, and not at all if the browser refuses.
        onSession(known->second);
        return;
    }
    connection_.post("Target.attachToTarget", {{"targetId", targetId}, {"flatten", true}}, {},
                     [this, targetId, onSession = std::move(onSession)](const Json& result) {
                         const std::string sessionId = requiredText(result, "sessionId");
                         sessions_[targetId] = sessionId;
                         onSession(sessionId);
                     });
}

void PageTracker::forgetSession(const std::string& sessionId) {
    std::erase_if(sessions_, [&](const auto& entry) { return entry.second == sessionId; });
    connection_.dropSession(sessionId);
}

void PageTracker::created(const Json& info, bool announce) {
    if (!isPage(info) || find(textOr(info, "targetId")) != nullptr) {
        return;
    }
    pages_.push_back({textOr(info, "targetId"), textOr(info, "url")});
    if (announce && onPageCreated) {
        // A copy, since the callback may lead to a change of pages_ that moves or removes the
        // element.
        const PageInfo page = pages_.back();
        onPageCreated(page);
    }
}

void PageTracker::changed(const Json& info) {
    const std::string targetId = textOr(info, "targetId");
    for (auto& page : pages_) {
        if (page.targetId == targetId) {
            // An event that carries no url leaves the known one in place.
            page.url = textOr(info, "url", page.url);
        }
    }
}

void PageTracker::destroyed(const std::string& targetId) {
    // Targets that were never listed, such as workers, end here too and are not reported.
    if (find(targetId) == nullptr) {
        return;
    }
    std::erase_if(pages_, [&](const PageInfo& page) { return page.targetId == targetId; });
    if (const auto session = sessions_.find(targetId); session != sessions_.end()) {
        // A copy: forgetting the session erases the entry it lives in.
        const std::string sessionId = session->second;
        forgetSession(sessionId);
    }
    if (onPageDestroyed) {
        // Called after the page and its session are gone, so the flag describes what is left: of
        // two pages, the first to go reports false, the second true.
        onPageDestroyed(targetId, pages_.empty());
    }
}

}  // namespace velmora::cdp
