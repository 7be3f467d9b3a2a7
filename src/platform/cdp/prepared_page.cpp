/*
 * Loads an address in a background tab of the window that shows another page, so that the finished
 * tab can be handed over. make() chains posted commands, each sent from the previous answer: find
 * the shown page's window, create a blank tab, check that it is in the same window, attach, watch
 * and navigate. The callbacks share one State, which outlives the PreparedPage while answers are
 * pending, and its step decides what a late answer may still do. The tab is closed on failure, by
 * close() or by the destructor, unless handOver() gave it away.
 */
#include "platform/cdp/prepared_page.h"

#include <chrono>
#include <optional>

#include "platform/cdp/message_fields.h"
#include "platform/failure.h"

namespace velmora::cdp {

namespace {

// A tab is made blank and given its address once its load is watched.
constexpr const char* kBlank = "about:blank";
// How long closing waits for a tab the browser has not made yet.
constexpr std::chrono::milliseconds kTabWait{2000};

}  // namespace

// Steps run from Making to Ready or Failed. HandedOver and Dropped end the page's say over the
// tab; Closing lasts only while close() waits for a tab still being made.
struct PreparedPage::State {
    enum class Step { Making, Ready, Failed, HandedOver, Closing, Dropped };

    std::string address;
    Step step = Step::Making;
    std::string trouble;
    // Empty until the browser names the window. The tab is asked for right after it is set, so
    // close() also reads it as a sign that a tab may be coming.
    std::optional<std::int64_t> shownWindow;
    std::string targetId;
    std::string sessionId;
    std::unique_ptr<PageWatch> watch;
    // The last word on the page's own load.
    std::optional<PageTrouble> failure;
    bool loaded = false;
    bool crashed = false;
    // The browser has answered for the tab, with one or with a refusal.
    bool tabAnswered = false;

    // Asked at the start of the answers' handlers: one that comes after a failure, a drop or a
    // handover must not carry the chain on.
    bool wanted() const { return step == Step::Making; }

    // Closes the tab, when there is one, without waiting. Never throws: it
    // runs when the page is dropped.
    void closeTab(Connection& connection) {
        watch.reset();
        if (!targetId.empty() && !connection.isClosed()) {
            try {
                connection.post("Target.closeTarget", {{"targetId", targetId}});
            } catch (const Failure&) {
                // The line closed meanwhile: the tab goes with the browser.
            }
        }
        // Cleared so that a second call does not close the tab again.
        targetId.clear();
    }
    void fail(Connection& connection, const std::string& why) {
        // Only a page still being made turns Failed, with the first reason kept. In Closing or
        // Dropped the step stays, and just the tab is closed.
        if (step == Step::Making) {
            step = Step::Failed;
            trouble = why;
        }
        closeTab(connection);
    }
};

PreparedPage::PreparedPage(Connection& connection, const std::string& shownTargetId,
                           std::string address)
    : connection_(connection), state_(std::make_shared<State>()) {
    state_->address = std::move(address);
    make(shownTargetId);
}

PreparedPage::~PreparedPage() {
    if (state_->step != State::Step::HandedOver) {
        // Set before closing: if the tab is still being made, its answer finds the page unwanted
        // and closes it then.
        state_->step = State::Step::Dropped;
        state_->closeTab(connection_);
    }
}

void PreparedPage::make(const std::string& shownTargetId) {
    // The callbacks capture the connection and the State, not `this`, as the PreparedPage may be
    // gone when they run.
    Connection& connection = connection_;
    const auto state = state_;
    // Builds the refusal handler for one step, so trouble() reads as what failed, a colon, and the
    // browser's reason.
    const auto refused = [&connection, state](const std::string& what) {
        return [&connection, state, what](const std::string& reason) {
            state->fail(connection, what + ": " + reason);
        };
    };
    const auto watchAndLoad = [&connection, state, refused] {
        connection.post(
            "Target.attachToTarget", {{"targetId", state->targetId}, {"flatten", true}}, {},
            [&connection, state](const Json& result) {
                if (!state->wanted()) {
                    return;
                }
                state->sessionId = requiredText(result, "sessionId");
                state->watch = std::make_unique<PageWatch>(connection, state->targetId);
                // These callbacks hold the State that owns the watch. Taking the watch out, as
                // closeTab(), close() and handOver() do, breaks that circle; otherwise neither
                // would be freed.
                state->watch->onLoaded = [state] {
                    state->loaded = true;
                    state->failure.reset();
                    state->crashed = false;
                };
                state->watch->onLoadFailed = [state](const PageTrouble& trouble) {
                    state->failure = trouble;
                    state->loaded = false;
                };
                state->watch->onCrashed = [state] { state->crashed = true; };
                state->watch->start(state->sessionId);
                // Asked for after the watch's own commands, so its first
                // request is seen.
                connection.post("Page.navigate", {{"url", wellFormedAddress(state->address)}},
                                state->sessionId);
                // Ready means watched and told to load, not loaded: how the load went is kept for
                // tellOutcome().
                state->step = State::Step::Ready;
            },
            refused("the browser would not let the page be watched"));
    };
    const auto checkWindow = [&connection, state, watchAndLoad, refused] {
        connection.post(
            "Browser.getWindowForTarget", {{"targetId", state->targetId}}, {},
            [&connection, state, watchAndLoad](const Json& result) {
                if (!state->wanted()) {
                    return;
                }
                // With the shown page in window 7, a tab reported in window 9 is closed and the
                // page fails.
                if (integerOr(result, "windowId", -1) != state->shownWindow) {
                    state->fail(connection, "the browser opened the page in another window");
                    return;
                }
                watchAndLoad();
            },
            refused("the browser did not say where it opened the page"));
    };
    const auto makeTab = [&connection, state, checkWindow, refused] {
        connection.post(
            "Target.createTarget", {{"url", kBlank}, {"newWindow", false}, {"background", true}},
            {},
            [&connection, state, checkWindow](const Json& result) {
                // Set ahead of every branch, because close() waits on it whatever the answer
                // holds.
                state->tabAnswered = true;
                state->targetId = textOr(result, "targetId");
                if (state->step == State::Step::Closing) {
                    return;  // close() is waiting for it
                }
                if (!state->wanted()) {
                    // Dropped before the tab existed: this is the first moment its id is known and
                    // it can be closed.
                    state->closeTab(connection);
                } else if (state->targetId.empty()) {
                    state->fail(connection, "the browser made no page");
                } else {
                    checkWindow();
                }
            },
            [&connection, state](const std::string& reason) {
                state->tabAnswered = true;
                state->fail(connection, "the browser would not make a page: " + reason);
            });
    };
    // On a closed connection this throws out of the constructor, before any tab has been asked
    // for.
    connection.post(
        "Browser.getWindowForTarget", {{"targetId", shownTargetId}}, {},
        [state, makeTab](const Json& result) {
            if (!state->wanted()) {
                return;
            }
            state->shownWindow = integerOr(result, "windowId", -1);
            makeTab();
        },
        refused("the browser did not say which window shows the page"));
}

const std::string& PreparedPage::address() const {
    return state_->address;
}

const std::string& PreparedPage::targetId() const {
    return state_->targetId;
}

bool PreparedPage::ready() const {
    return state_->step == State::Step::Ready;
}

std::string PreparedPage::trouble() const {
    return state_->trouble;
}

PreparedPage::Handover PreparedPage::handOver() {
    // From here on close() and the destructor leave the tab alone. The step is not checked: before
    // Ready the watch may be null and the ids empty.
    state_->step = State::Step::HandedOver;
    Handover handover{state_->targetId, state_->sessionId, std::move(state_->watch)};
    state_->targetId.clear();
    return handover;
}

void PreparedPage::tellOutcome(PageEvents& events) const {
    // Reports one outcome at most, and none while the load is undecided. A crash comes first: a
    // page that loaded and then crashed has both flags set, and only the crash is told. A later
    // successful load clears the crash.
    if (state_->crashed) {
        events.onRendererCrashed();
    } else if (state_->failure) {
        events.onPageLoadFailed(*state_->failure);
    } else if (state_->loaded) {
        events.onPageLoaded();
    }
}

// Unlike the destructor, waits for the browser's answer to the close.
void PreparedPage::close() {
    const auto state = state_;
    if (state->step == State::Step::HandedOver) {
        return;
    }
    // A tab asked for may be on its way: it is waited for, to be closed too.
    if (state->step == State::Step::Making && state->shownWindow && !state->tabAnswered) {
        state->step = State::Step::Closing;
        connection_.transport().waitUntil(
            [&] { return state->tabAnswered || connection_.isClosed(); }, kTabWait);
    }
    // If the wait ran out, the late answer to the tab's creation finds this step and closes the
    // tab itself.
    state->step = State::Step::Dropped;
    state->watch.reset();
    if (state->targetId.empty() || connection_.isClosed()) {
        return;
    }
    const std::string targetId = state->targetId;
    // Cleared before the call, which handles events while it waits, so nothing run meanwhile
    // closes the same tab twice.
    state->targetId.clear();
    try {
        connection_.call("Target.closeTarget", {{"targetId", targetId}});
    } catch (const Failure&) {
        // Gone already, or the browser does not answer: nothing more to do.
    }
}

}  // namespace velmora::cdp
