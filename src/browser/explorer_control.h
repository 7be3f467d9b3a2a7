#pragma once

#include <string>

#include "common/boolean16.h"

namespace velmora {

class BrowserAutomation;
class PointerSweep;
class Toolkit;

// The one browser the program drives: found running or started here, kept
// current through the browser's events, released at exit.
class ExplorerControl {
public:
    ExplorerControl(BrowserAutomation& automation, Toolkit& toolkit, PointerSweep& pointer,
                    std::string supportPageAddress);

    // Attaches to a running browser (sending it to the support page) or
    // starts one at its home page. kTrue when a browser is held; kFalse after
    // "Can't activate Explorer" has been shown.
    Boolean16 explorerOpen();
    // Quits the browser only if it was started here; the reference ends empty.
    void releaseExplorer();

    bool hasBrowser() const;
    // Drops the reference without quitting the browser.
    void clearBrowser();
    // Starts loading `address` in the browser held; throws Failure when no
    // browser is held or it does not answer.
    void navigate2(const std::string& address);
    // kTrue when the browser held was found running rather than started here.
    Boolean16 existingExplorer() const;
};

}  // namespace velmora
