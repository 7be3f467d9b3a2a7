#pragma once

// Linux backend helper: the DevTools line to the Chromium-family browser
// that already runs and answers on a loopback port.
// Implements:
//   [x] the /json/version lookup: no proxy, no redirects, a small body
//   [x] the WebSocket to the browser endpoint it names, only its path taken
//   [ ] tell whose the listener is (the driver asks ListenerOwnerCheck
//       first), open a port of its own, or change anything in that browser

#include <QNetworkAccessManager>
#include <chrono>
#include <memory>

#include "platform/cdp/transport.h"

namespace velmora::chromium {

class RunningBrowser {
public:
    RunningBrowser();

    // The line to the browser on 127.0.0.1:`port`; nullptr when none
    // answers there as a browser should within `timeout`.
    std::unique_ptr<cdp::Transport> connect(quint16 port, std::chrono::milliseconds timeout);

private:
    QUrl browserEndpoint(quint16 port, std::chrono::milliseconds timeout);

    QNetworkAccessManager network_;
};

}  // namespace velmora::chromium
