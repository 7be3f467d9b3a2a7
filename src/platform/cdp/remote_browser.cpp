#include "platform/cdp/remote_browser.h"

#include <algorithm>

#include "platform/cdp/message_fields.h"
#include "platform/failure.h"

namespace velmora::cdp {

namespace {

// The browser-wide word of a crashed renderer, for the pages being watched.
constexpr const char* kTargetCrashed = "Target.targetCrashed";

}  // namespace

std::shared_ptr<RemoteBrowser> RemoteBrowser::create(std::shared_ptr<Connection> connection) {
    return std::shared_ptr<RemoteBrowser>(new RemoteBrowser(std::move(connection)));
}

RemoteBrowser::RemoteBrowser(std::shared_ptr<Connection> connection)
    : connection_(std::move(connection)), pages_(*connection_) {}

// The connection is shared and may outlive this object, while the crash handler holds a bare
// `this`; both handlers are therefore taken off here.
RemoteBrowser::~RemoteBrowser() {
    connection_->onClosed({});
    connection_->on(kTargetCrashed, {}, {});
}

void RemoteBrowser::start() {
    const std::weak_ptr<RemoteBrowser> weak = weak_from_this();
    connection_->onClosed([weak] {
        if (const auto self = weak.lock()) {
            self->goneAway();
        }
    });
    // A peer that does not name its product is no browser to follow.
    requiredText(connection_->call("Browser.getVersion"), "product");
    pages_.onPageCreated = [this](const PageInfo& page) { pageCreated(page); };
    pages_.onPageDestroyed = [this](const std::string& targetId, bool lastPage) {
        pageDestroyed(targetId, lastPage);
    };
    connection_->on(kTargetCrashed, {}, [this](const Json& params) {
        const std::string targetId = textOr(params, "targetId");
        if (watches_.count(targetId) > 0) {
            raisePageEvent(targetId, [](PageEvents& events) { events.onRendererCrashed(); });
        }
    });
    pages_.start();
}

void RemoteBrowser::learnProcess() {
    if (processId_) {
        return;
    }
    processId_ = 0;
    try {
        const Json processes =
            arrayOr(connection_->call("SystemInfo.getProcessInfo"), "processInfo");
        for (const auto& process : processes) {
            if (textOr(process, "type") == "browser") {
                processId_ = integerOr(process, "id", 0);
                return;
            }
        }
    } catch (const Failure&) {
        // A browser that will not say leaves its process unknown.
    }
}

// The closed connection, the owner of the process and the last page's end can each lead here, and
// the flag lets onQuit be raised once. It is set before telling, so a subscriber that calls back
// in already finds the browser gone.
void RemoteBrowser::goneAway() {
    if (gone_) {
        return;
    }
    gone_ = true;
    tellSubscribers([](const Subscription& subscription) { subscription.events->onQuit(); });
}

void RemoteBrowser::tellSubscribers(const std::function<void(const Subscription&)>& tell) {
    // A subscriber may release the last window and with it the last reference to this browser, so
    // one is held here. The loop runs over a copy, and subscribed() skips entries whose window was
    // dropped by an earlier subscriber.
    const auto self = shared_from_this();
    // Each subscriber may drop its window, and with it other subscriptions.
    for (const auto subscription : std::vector<Subscription>(subscriptions_)) {
        if (subscribed(subscription.window)) {
            tell(subscription);
        }
    }
}

std::vector<std::shared_ptr<Browser>> RemoteBrowser::windows() {
    requireAnswering();
    std::vector<std::shared_ptr<Browser>> windows;
    if (pages_.find(lastShown_) != nullptr) {
        windows.push_back(window(lastShown_));
    }
    for (const auto& page : pages_.pages()) {
        if (page.targetId != lastShown_) {
            windows.push_back(window(page.targetId));
        }
    }
    return windows;
}

// The wait also ends when the browser goes, so an early exit is reported as gone away at once
// instead of as a timeout.
std::shared_ptr<Browser> RemoteBrowser::firstWindow(std::chrono::milliseconds timeout) {
    connection_->transport().waitUntil([&] { return !pages_.pages().empty() || gone_; }, timeout);
    requireAnswering();
    if (pages_.pages().empty()) {
        throw Failure(kBrowserUnavailable, "The browser opened no window in time");
    }
    return window(pages_.pages().front().targetId);
}

// Makes a new PageWindow on each call. Two windows of the same page are separate subscribers, and
// both hear its events, since raisePageEvent compares target ids and not windows.
std::shared_ptr<Browser> RemoteBrowser::window(const std::string& targetId) {
    return std::make_shared<PageWindow>(shared_from_this(), targetId);
}

void RemoteBrowser::requireAnswering() const {
    if (gone_ || connection_->isClosed()) {
        throw Failure(kBrowserUnavailable, "The browser has gone away");
    }
}

std::int64_t RemoteBrowser::processId() {
    requireAnswering();
    // Asked for on first use only, to keep starting quick.
    learnProcess();
    return *processId_;
}

std::string RemoteBrowser::pageUrl(const std::string& targetId) const {
    const PageInfo* page = pages_.find(targetId);
    return page == nullptr ? std::string() : page->url;
}

void RemoteBrowser::navigate(const std::string& targetId, const std::string& address) {
    requireAnswering();
    // Asking after the page proves that the browser answers and the window
    // is still open; the navigation itself is not awaited.
    connection_->call("Target.getTargetInfo", {{"targetId", targetId}});
    connection_->post("Page.navigate", {{"url", wellFormedAddress(address)}},
                      pages_.session(targetId));
    lastShown_ = targetId;
}

namespace {

// A reply without a state reads as "normal", so such a window counts as visible.
std::string windowState(const Json& window) {
    return textOr(objectOr(window, "bounds"), "windowState", "normal");
}

}  // namespace

Json RemoteBrowser::windowFor(const std::string& targetId) {
    requireAnswering();
    return connection_->call("Browser.getWindowForTarget", {{"targetId", targetId}});
}

bool RemoteBrowser::visible(const std::string& targetId) {
    return windowState(windowFor(targetId)) != "minimized";
}

void RemoteBrowser::setVisible(const std::string& targetId, bool visible) {
    const Json window = windowFor(targetId);
    const std::string state = windowState(window);
    // Only a change between shown and minimized; a maximized or full-screen
    // window stays as its user set it.
    if (visible == (state == "minimized")) {
        connection_->call("Browser.setWindowBounds",
                          {{"windowId", integerOr(window, "windowId", 0)},
                           {"bounds", {{"windowState", visible ? "normal" : "minimized"}}}});
    }
}

void RemoteBrowser::suppressDialogs() {
    requireAnswering();
    silent_ = true;
    for (const auto& page : std::vector<PageInfo>(pages_.pages())) {
        const std::string sessionId = pages_.session(page.targetId);
        silence(sessionId);
        connection_->call("Page.enable", Json::object(), sessionId);
    }
}

void RemoteBrowser::silence(const std::string& sessionId) {
    const std::weak_ptr<RemoteBrowser> weak = weak_from_this();
    // The answer is posted, not called, so the handler does not wait for a reply in the middle of
    // delivering a message.
    connection_->on("Page.javascriptDialogOpening", sessionId, [weak, sessionId](const Json&) {
        const auto self = weak.lock();
        if (self && self->silent_ && !self->connection_->isClosed()) {
            self->connection_->post("Page.handleJavaScriptDialog", {{"accept", false}}, sessionId);
        }
    });
}

void RemoteBrowser::close() {
    requireAnswering();
    connection_->post("Browser.close");
}

void RemoteBrowser::requestClose() {
    if (gone_ || connection_->isClosed()) {
        return;
    }
    try {
        close();
    } catch (const Failure&) {
        // Closed meanwhile: it is going already.
    }
}

void RemoteBrowser::awaitGone(std::chrono::milliseconds timeout) {
    // Messages delivered during the wait may release the last outside reference, and the condition
    // still reads gone_. A timeout is not reported; isGone() tells the two endings apart.
    const auto self = shared_from_this();
    connection_->transport().waitUntil([this] { return gone_; }, timeout);
}

void RemoteBrowser::setAnswerTimeout(std::chrono::milliseconds timeout) {
    connection_->setAnswerTimeout(timeout);
}

void RemoteBrowser::pageCreated(const PageInfo& page) {
    if (silent_) {
        const std::weak_ptr<RemoteBrowser> weak = weak_from_this();
        pages_.attach(page.targetId, [weak](const std::string& sessionId) {
            if (const auto self = weak.lock(); self && !self->connection_->isClosed()) {
                self->silence(sessionId);
                self->connection_->post("Page.enable", Json::object(), sessionId);
            }
        });
    }
}

// Compares addresses only and does not look into the window, which may be destroyed by now.
bool RemoteBrowser::subscribed(const PageWindow* window) const {
    return std::any_of(subscriptions_.begin(), subscriptions_.end(),
                       [&](const Subscription& s) { return s.window == window; });
}

void RemoteBrowser::pageDestroyed(const std::string& targetId, bool lastPage) {
    // The end of the last page counts as the end of the browser: subscribers hear onQuit and no
    // crash.
    if (lastPage) {
        goneAway();
        return;
    }
    const auto watched = watches_.find(targetId);
    if (watched == watches_.end()) {
        return;
    }
    // The browser is still there but this window's page is not: for its
    // holder that is a page to bring back, as after a crash.
    watches_.erase(watched);
    // The watch is gone before anyone is told, so its session handlers are off and a later crash
    // report for this target is ignored.
    raisePageEvent(targetId, [](PageEvents& events) { events.onRendererCrashed(); });
}

void RemoteBrowser::watch(const std::string& targetId) {
    if (gone_ || connection_->isClosed() || watches_.count(targetId) > 0) {
        return;
    }
    auto& watch = watches_[targetId] = std::make_unique<PageWatch>(*connection_, targetId);
    relay(targetId, *watch);
    const std::weak_ptr<RemoteBrowser> weak = weak_from_this();
    try {
        pages_.attach(targetId, [weak, targetId](const std::string& sessionId) {
            const auto self = weak.lock();
            if (!self || self->connection_->isClosed()) {
                return;
            }
            if (const auto watched = self->watches_.find(targetId);
                watched != self->watches_.end()) {
                watched->second->start(sessionId);
            }
        });
    } catch (const Failure&) {
        // Closed meanwhile: there is nothing left to watch.
        watches_.erase(targetId);
    }
}

void RemoteBrowser::relay(const std::string& targetId, PageWatch& watch) {
    watch.onLoaded = [this, targetId] {
        raisePageEvent(targetId, [](PageEvents& events) { events.onPageLoaded(); });
    };
    watch.onLoadFailed = [this, targetId](const PageTrouble& trouble) {
        raisePageEvent(targetId, [&](PageEvents& events) { events.onPageLoadFailed(trouble); });
    };
    watch.onCrashed = [this, targetId] {
        raisePageEvent(targetId, [](PageEvents& events) { events.onRendererCrashed(); });
    };
}

PreparedSwitch RemoteBrowser::showPrepared(PageWindow& window, PreparedPage& prepared) {
    requireAnswering();
    const auto self = shared_from_this();
    const std::string replaced = window.targetId();
    try {
        connection_->call("Target.activateTarget", {{"targetId", prepared.targetId()}});
    } catch (const Failure&) {
        requireAnswering();
        return {false, "the browser would not show the page"};
    }
    auto handover = prepared.handOver();
    pages_.adoptSession(handover.targetId, handover.sessionId);
    // The page replaced goes on purpose: its end is no crash to its subscribers.
    watches_.erase(replaced);
    if (watches_.count(handover.targetId) == 0 && handover.watch) {
        relay(handover.targetId, *handover.watch);
        watches_[handover.targetId] = std::move(handover.watch);
    }
    window.targetId_ = handover.targetId;
    lastShown_ = handover.targetId;
    connection_->post("Target.closeTarget", {{"targetId", replaced}});
    tellSubscribers([&](const Subscription& subscription) {
        if (subscription.window == &window) {
            prepared.tellOutcome(*subscription.events);
        }
    });
    return {true, {}};
}

// The id is taken by value: the caller's copy lives in a callback of the PageWatch, which may be
// erased while subscribers are being told.
void RemoteBrowser::raisePageEvent(std::string targetId,
                                   const std::function<void(PageEvents&)>& raise) {
    tellSubscribers([&](const Subscription& subscription) {
        if (subscription.window->targetId() == targetId) {
            raise(*subscription.events);
        }
    });
}

void RemoteBrowser::subscribe(PageWindow& window, BrowserEvents* events) {
    // The old entry goes first, so a window has at most one subscription and a second call
    // replaces its events. Null events just unsubscribe.
    std::erase_if(subscriptions_, [&](const Subscription& s) { return s.window == &window; });
    if (events != nullptr) {
        subscriptions_.push_back({&window, events});
        watch(window.targetId());
    }
}

PageWindow::PageWindow(std::shared_ptr<RemoteBrowser> browser, std::string targetId)
    : browser_(std::move(browser)), targetId_(std::move(targetId)) {}

PageWindow::~PageWindow() {
    // The subscription list holds a bare pointer to this window, which must not stay there after
    // it.
    browser_->subscribe(*this, nullptr);
}

std::string PageWindow::locationUrl() const {
    return browser_->pageUrl(targetId_);
}

void PageWindow::show(const std::string& address) {
    browser_->navigate(targetId_, address);
}

void PageWindow::showStartPage() {
    browser_->navigate(targetId_, kStartPage);
}

bool PageWindow::visible() {
    return browser_->visible(targetId_);
}

void PageWindow::setVisible(bool visible) {
    browser_->setVisible(targetId_, visible);
}

void PageWindow::suppressDialogs() {
    browser_->suppressDialogs();
}

void PageWindow::quit() {
    browser_->close();
}

std::int64_t PageWindow::processId() {
    return browser_->processId();
}

void PageWindow::prepare(const std::string& address) {
    browser_->requireAnswering();
    // The page prepared before, if any, is closed first.
    prepared_.reset();
    prepared_ = std::make_unique<PreparedPage>(browser_->connection(), targetId_, address);
}

PreparedSwitch PageWindow::showPrepared(const std::string& address) {
    browser_->requireAnswering();
    // Taken out first: whatever happens next, it is this switch's to use or close.
    const std::unique_ptr<PreparedPage> prepared = std::move(prepared_);
    if (!prepared || prepared->address() != address) {
        return {};
    }
    if (!prepared->ready()) {
        const std::string trouble = prepared->trouble();
        return {false,
                trouble.empty() ? "the browser had not made the page by its switch" : trouble};
    }
    return browser_->showPrepared(*this, *prepared);
}

void PageWindow::dropPrepared() {
    if (const std::unique_ptr<PreparedPage> prepared = std::move(prepared_)) {
        prepared->close();
    }
}

void PageWindow::setEvents(BrowserEvents* events) {
    // The pointer is kept as it is, so `events` must live until it is replaced, cleared with null,
    // or this window is destroyed.
    browser_->subscribe(*this, events);
}

}  // namespace velmora::cdp
