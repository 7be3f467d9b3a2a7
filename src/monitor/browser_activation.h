#pragma once

namespace velmora {

class BrowserSession;
class UserInput;

// Brings the driven browser's window to the front: after the load sequence
// and after every page switch, so that the page shown is the one on top.
// The window is found by the browser's process; with no browser held
// nothing is activated.
void activateBrowser(UserInput& input, BrowserSession& session);

}  // namespace velmora
