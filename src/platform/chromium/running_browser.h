#pragma once

// Finds the Chromium-family browser that is already running: the one that
// answers the DevTools protocol on 127.0.0.1:9222, the conventional port.
// Implements: the check that the listener there is this user's, the
// /json/version lookup (no redirects, a small body) and the WebSocket
// connection to the browser endpoint it names. Does not: open a port of
// its own, or change anything in that browser.

#include <QNetworkAccessManager>
#include <chrono>
#include <memory>

#include "platform/cdp/remote_browser.h"

namespace velmora::chromium {

class RunningBrowser {
public:
    explicit RunningBrowser(quint16 port = 9222);

    // Connects to the browser on the port; nullptr when none answers there
    // as a browser should within `timeout`, or the listener is not ours.
    std::shared_ptr<cdp::RemoteBrowser> connect(std::chrono::milliseconds timeout);

private:
    QUrl browserEndpoint(std::chrono::milliseconds timeout);

    quint16 port_;
    QNetworkAccessManager network_;
};

}  // namespace velmora::chromium
