// Drives the DevTools protocol layer (a RemoteBrowser over its Connection)
// against a peer that answers its calls and raises events with whatever
// the input says (see scripted_peer.h for the script's form). Whatever the
// peer says, the layer reports trouble as Failure and nothing else.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cdp/connection.h"
#include "platform/cdp/remote_browser.h"
#include "platform/failure.h"
#include "scripted_peer.h"

namespace {

using velmora::Browser;

[[noreturn]] void escaped(const char* what) {
    std::fprintf(stderr, "an exception other than Failure left the protocol layer: %s\n", what);
    std::abort();
}

// The windows a holder keeps, as the program's browser control would:
// it lets go of all at onQuit.
class Holder : public velmora::BrowserEvents {
public:
    std::vector<std::shared_ptr<Browser>> windows;

    // The newest window, held for the length of a call.
    std::shared_ptr<Browser> current() const { return windows.empty() ? nullptr : windows.back(); }

    void onQuit() override { windows.clear(); }
};

class Driver {
public:
    explicit Driver(std::string_view input) : script_(input) {
        auto peer = std::make_unique<velmora::fuzz::ScriptedPeer>(script_);
        peer_ = peer.get();
        connection_ = velmora::cdp::Connection::create(std::move(peer), std::chrono::seconds(10));
        browser_ = velmora::cdp::RemoteBrowser::create(connection_);
    }

    void run() {
        while (!script_.atEnd()) {
            if (script_.atOperation()) {
                const std::string_view line = script_.take();
                guarded(line.size() > 1 ? line[1] : 0, line.size() > 2 ? line.substr(2) : "");
            } else {
                guarded([&] { peer_->speak(); });
            }
        }
        // Letting go in the order the program does: windows, then browser.
        holder_.windows.clear();
        browser_.reset();
        connection_.reset();
    }

private:
    template <typename Step>
    void guarded(Step step) {
        try {
            step();
        } catch (const velmora::Failure&) {
            // The layer's one way of saying no.
        } catch (const std::exception& other) {
            escaped(other.what());
        } catch (...) {
            escaped("not even a std::exception");
        }
    }

    void guarded(char operation, std::string_view argument) {
        guarded([&] { perform(operation, std::string(argument)); });
    }

    // The operation is the byte after '>', taken modulo 14, so that the
    // letters 'p' to '}' name them in order (the seeds use those); the rest
    // of the line is its argument.
    void perform(char operation, const std::string& argument) {
        const bool flag = argument.empty() ? false : true;
        if (!browser_) {
            return;
        }
        const auto browser = browser_;
        switch (static_cast<unsigned char>(operation) % 14) {
            case 0:
                browser->start();
                return;
            case 1:
                holder_.windows = browser->windows();
                return;
            case 2:
                holder_.windows.push_back(browser->firstWindow(std::chrono::seconds(5)));
                return;
            case 3:
                browser->goneAway();
                return;
            case 4:
                // Lets go of the newest window, and of the page it prepared.
                if (!holder_.windows.empty()) {
                    holder_.windows.pop_back();
                }
                return;
            case 5:
                // The browser goes; a message still in flight reaches only the connection.
                holder_.windows.clear();
                browser_.reset();
                return;
            default:
                break;
        }
        const std::shared_ptr<Browser> window = holder_.current();
        if (!window) {
            return;
        }
        switch (static_cast<unsigned char>(operation) % 14) {
            case 6:
                // Preparing and showing the next page, or letting it go.
                if (flag) {
                    window->prepare(std::string(argument));
                } else if (!window->showPrepared(std::string(argument)).shown) {
                    window->dropPrepared();
                }
                break;
            case 7:
                window->show(argument);
                break;
            case 8:
                window->showStartPage();
                break;
            case 9:
                window->visible();
                break;
            case 10:
                window->setVisible(flag);
                break;
            case 11:
                window->suppressDialogs();
                break;
            case 12:
                window->quit();
                break;
            case 13:
                window->setEvents(flag != false ? &holder_ : nullptr);
                break;
        }
    }

    velmora::fuzz::Script script_;
    velmora::fuzz::ScriptedPeer* peer_ = nullptr;
    std::shared_ptr<velmora::cdp::Connection> connection_;
    std::shared_ptr<velmora::cdp::RemoteBrowser> browser_;
    Holder holder_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Driver(std::string_view(reinterpret_cast<const char*>(data), size)).run();
    return 0;
}
