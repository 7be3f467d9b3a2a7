/*
 * Turns four DevTools events of one page's session into three callbacks: loaded, load failed and
 * crashed. start() registers the handlers and then enables the domains that send the events.
 * requestSent notes the id of the main frame's latest document request, and loadingFailed compares
 * against it later, while responseReceived judges a document by its status alone, without waiting
 * for the body. The destructor takes the handlers off again by the same method and session.
 */
#include "platform/cdp/page_watch.h"

#include <algorithm>
#include <cstdint>

#include "platform/cdp/message_fields.h"

namespace velmora::cdp {

namespace {

constexpr const char* kRequestSent = "Network.requestWillBeSent";
constexpr const char* kResponseReceived = "Network.responseReceived";
constexpr const char* kLoadingFailed = "Network.loadingFailed";
constexpr const char* kTargetCrashed = "Inspector.targetCrashed";

// What a load that another navigation replaced, or a download, ends with:
// the page did not fail.
constexpr const char* kAborted = "net::ERR_ABORTED";
// Status codes from here on are errors.
constexpr int kFirstErrorStatus = 400;
constexpr std::int64_t kLastStatus = 999;

bool isDocument(const Json& params) {
    return textOr(params, "type") == "Document";
}

}  // namespace

PageWatch::PageWatch(Connection& connection, std::string targetId)
    : connection_(connection), targetId_(std::move(targetId)) {}

PageWatch::~PageWatch() {
    // An empty session id means start() never ran, so there is no handler to take off.
    if (sessionId_.empty()) {
        return;
    }
    for (const char* method : {kRequestSent, kResponseReceived, kLoadingFailed, kTargetCrashed}) {
        connection_.on(method, sessionId_, {});
    }
}

void PageWatch::start(const std::string& sessionId) {
    sessionId_ = sessionId;
    // The handlers hold a bare `this`, so the object must stay where it is until its destructor
    // has removed them. They go in before the enable commands so that the first events already
    // find them.
    connection_.on(kRequestSent, sessionId_, [this](const Json& params) { requestSent(params); });
    connection_.on(kResponseReceived, sessionId_,
                   [this](const Json& params) { responseReceived(params); });
    connection_.on(kLoadingFailed, sessionId_,
                   [this](const Json& params) { loadingFailed(params); });
    connection_.on(kTargetCrashed, sessionId_, [this](const Json&) {
        if (onCrashed) {
            onCrashed();
        }
    });
    // No bodies kept: a page shown for months would fill the buffers for nothing.
    connection_.post("Network.enable", {{"maxTotalBufferSize", 0}, {"maxResourceBufferSize", 0}},
                     sessionId_);
    connection_.post("Inspector.enable", Json::object(), sessionId_);
}

bool PageWatch::isMainDocument(const Json& params) const {
    return isDocument(params) && textOr(params, "frameId") == targetId_;
}

void PageWatch::requestSent(const Json& params) {
    if (isMainDocument(params)) {
        // A newer navigation overwrites the id, and a late failure of the replaced request then no
        // longer matches.
        mainRequestId_ = textOr(params, "requestId");
    }
}

void PageWatch::responseReceived(const Json& params) {
    if (!isMainDocument(params)) {
        return;
    }
    // A missing status becomes -1 and raises nothing. 304 counts as loaded, 404 is reported as
    // 404, and 5000000000 is reported as 999.
    const auto status = integerOr(objectOr(params, "response"), "status", -1);
    if (status < 0) {
        return;  // no status to judge by
    }
    if (status >= kFirstErrorStatus) {
        if (onLoadFailed) {
            // Garbage beyond any status still reads as an error, not as a wrap-around.
            const auto shown = static_cast<int>(std::min<std::int64_t>(status, kLastStatus));
            onLoadFailed({PageTroubleKind::HttpStatus, shown, {}});
        }
    } else if (onLoaded) {
        onLoaded();
    }
}

void PageWatch::loadingFailed(const Json& params) {
    // Without the empty check, a failure that carries no request id would equal the still empty
    // mainRequestId_ and pass for the page's own.
    if (!isDocument(params) || mainRequestId_.empty() ||
        textOr(params, "requestId") != mainRequestId_) {
        return;
    }
    const std::string error = textOr(params, "errorText");
    if (flagOr(params, "canceled", false) || error == kAborted) {
        return;
    }
    if (onLoadFailed) {
        onLoadFailed({PageTroubleKind::NetworkError, 0, error});
    }
}

}  // namespace velmora::cdp
