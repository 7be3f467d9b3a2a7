#include "monitor/browser_activation.h"

#include "browser/browser_session.h"
#include "platform/user_input.h"

namespace velmora {

void activateBrowser(UserInput& input, BrowserSession& session) {
    input.bringBrowserToFront(session.browserProcessId());
}

}  // namespace velmora
