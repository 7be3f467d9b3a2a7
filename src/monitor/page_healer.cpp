#include "monitor/page_healer.h"

#include <algorithm>
#include <ostream>

#include "common/one_line.h"

namespace velmora {

namespace {

// Statuses from here on are the server's trouble, which may pass.
constexpr int kFirstServerError = 500;
// Doubling stops here; no cycle is this long.
constexpr std::int32_t kLongestWait = 1 << 20;

std::string describe(const PageTrouble& trouble) {
    if (trouble.kind == PageTroubleKind::HttpStatus) {
        return "HTTP " + std::to_string(trouble.status);
    }
    return trouble.error.empty() ? "network error" : oneLine(trouble.error);
}

// A network error carries status 0, so its kind alone decides; an HTTP 503 gives true, a 404
// false.
bool worthAnotherTry(const PageTrouble& trouble) {
    return trouble.kind == PageTroubleKind::NetworkError || trouble.status >= kFirstServerError;
}

}  // namespace

PageHealer::PageHealer(std::ostream& log) : log_(log) {}

void PageHealer::showing(ShownFavorite favorite) {
    forget();
    favorite_ = std::move(favorite);
}

void PageHealer::forget() {
    favorite_ = {};
    outcome_.reset();
    tryIn_ = 0;
    nextWait_ = kFirstWait;
    quiet_ = 0;
    announced_ = false;
    crashReloaded_ = false;
    crashed_ = false;
    steadyIn_ = 0;
}

void PageHealer::onPageLoaded() {
    outcome_ = Outcome::Loaded;
}

void PageHealer::onPageLoadFailed(const PageTrouble& trouble) {
    outcome_ = Outcome::Failed;
    trouble_ = trouble;
}

void PageHealer::onRendererCrashed() {
    outcome_ = Outcome::Crashed;
}

bool PageHealer::tick(std::int32_t secondsToSwitch) {
    if (favorite_.position == 0) {
        outcome_.reset();
        return false;
    }
    quiet_ = std::max(quiet_ - 1, 0);
    if (outcome_) {
        const Outcome outcome = *outcome_;
        outcome_.reset();
        switch (outcome) {
            case Outcome::Loaded:
                loaded();
                break;
            case Outcome::Failed:
                failed(trouble_, secondsToSwitch);
                break;
            case Outcome::Crashed:
                crashed(secondsToSwitch);
                break;
        }
    }
    if (steadyIn_ > 0 && --steadyIn_ == 0) {
        settled();
    }
    if (tryIn_ == 0 || --tryIn_ > 0) {
        return false;
    }
    // What this try brings may be reported at once.
    quiet_ = 0;
    return true;
}

void PageHealer::loaded() {
    tryIn_ = 0;
    crashReloaded_ = false;
    if (crashed_) {
        // A page that crashed is back once it stays up a while.
        steadyIn_ = kSteadyAfterLoad;
        return;
    }
    settled();
}

void PageHealer::settled() {
    nextWait_ = kFirstWait;
    crashed_ = false;
    if (announced_) {
        announced_ = false;
        log_ << "velmora: page " << favorite_.position << " \"" << oneLine(favorite_.name)
             << "\" recovered\n"
             << std::flush;
    }
}

void PageHealer::failed(const PageTrouble& trouble, std::int32_t secondsToSwitch) {
    if (tryIn_ > 0) {
        return;  // a try is on its way already
    }
    const std::string next =
        worthAnotherTry(trouble) ? retryAfter(secondsToSwitch) : std::string("not tried again");
    report("failed: " + describe(trouble) + "; " + next);
}

void PageHealer::crashed(std::int32_t secondsToSwitch) {
    if (tryIn_ > 0) {
        return;
    }
    crashed_ = true;
    std::string next;
    if (crashReloaded_ || steadyIn_ > 0) {
        // Again before or soon after the reload took: the page itself is
        // the trouble, and reloading it at once would only repeat the crash.
        steadyIn_ = 0;
        next = "again soon after it was reloaded; " + retryAfter(secondsToSwitch);
    } else {
        crashReloaded_ = true;
        tryIn_ = 1;
        next = "loading it again";
    }
    report("crashed; " + next);
}

std::string PageHealer::retryAfter(std::int32_t secondsToSwitch) {
    const std::int32_t wait = nextWait_;
    // With 15 ticks left, a wait of 10 is scheduled and nextWait_ becomes 20; a wait of 20 is not,
    // and both fields stay as they are.
    if (wait >= secondsToSwitch) {
        return "the cycle moves on in " + std::to_string(secondsToSwitch) + " s";
    }
    tryIn_ = wait;
    nextWait_ = std::min(wait * 2, kLongestWait);
    return "trying again in " + std::to_string(wait) + " s";
}

void PageHealer::report(const std::string& what) {
    if (quiet_ > 0) {
        return;
    }
    quiet_ = std::max(tryIn_, kFirstWait);
    announced_ = true;
    log_ << "velmora: page " << favorite_.position << " \"" << oneLine(favorite_.name) << "\" ("
         << oneLine(favorite_.address) << ") " << what << "\n"
         << std::flush;
}

}  // namespace velmora
