#include "platform/chromium/running_browser.h"

#include <QNetworkProxy>
#include <QNetworkReply>
#include <nlohmann/json.hpp>

#include "platform/chromium/listener_owner.h"
#include "platform/chromium/process_program.h"
#include "platform/chromium/websocket_transport.h"
#include "platform/failure.h"
#include "platform/qt/event_wait.h"

namespace velmora::chromium {

namespace {

constexpr auto kAnswerTimeout = std::chrono::seconds(10);
const QString kLoopback = QStringLiteral("127.0.0.1");
// An answer to /json/version is a few hundred bytes.
constexpr qint64 kMaxVersionBytes = 64 * 1024;

}  // namespace

RunningBrowser::RunningBrowser(quint16 port) : port_(port) {
    network_.setProxy(QNetworkProxy::NoProxy);
}

QUrl RunningBrowser::browserEndpoint(std::chrono::milliseconds timeout) {
    // Any user of this machine may listen on the port; the favorites'
    // addresses go only to a browser of our own.
    if (!loopbackListenerIsOurs(port_)) {
        return {};
    }
    QUrl version;
    version.setScheme(QStringLiteral("http"));
    version.setHost(kLoopback);
    version.setPort(port_);
    version.setPath(QStringLiteral("/json/version"));
    QNetworkRequest request(version);
    // A redirect could send us anywhere at all.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setMaximumRedirectsAllowed(0);
    std::unique_ptr<QNetworkReply> reply(network_.get(request));
    reply->setReadBufferSize(kMaxVersionBytes + 1);
    const auto tooLong = [&] {
        return reply->bytesAvailable() > kMaxVersionBytes ||
               reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > kMaxVersionBytes;
    };
    qt::waitUntil([&] { return reply->isFinished() || tooLong(); }, timeout);
    if (!reply->isFinished() || tooLong() || reply->error() != QNetworkReply::NoError ||
        reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200) {
        reply->abort();
        return {};
    }
    const QByteArray body = reply->readAll();
    const auto answer = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
    if (!answer.is_object() || !answer.contains("webSocketDebuggerUrl") ||
        !answer["webSocketDebuggerUrl"].is_string()) {
        return {};
    }
    // Only the endpoint's path is taken from the answer: whatever host or
    // port it names, we talk to the browser where we found it.
    const QUrl named(QString::fromStdString(answer["webSocketDebuggerUrl"].get<std::string>()));
    if (!named.isValid() || !named.path().startsWith(QStringLiteral("/devtools/browser/"))) {
        return {};
    }
    QUrl endpoint;
    endpoint.setScheme(QStringLiteral("ws"));
    endpoint.setHost(kLoopback);
    endpoint.setPort(port_);
    endpoint.setPath(named.path());
    return endpoint;
}

std::shared_ptr<cdp::RemoteBrowser> RunningBrowser::connect(std::chrono::milliseconds timeout) {
    const QUrl endpoint = browserEndpoint(timeout);
    if (endpoint.isEmpty()) {
        return nullptr;
    }
    auto transport = WebSocketTransport::open(endpoint, timeout);
    if (!transport) {
        return nullptr;
    }
    try {
        auto browser = cdp::RemoteBrowser::create(
            cdp::Connection::create(std::move(transport), kAnswerTimeout), programOfProcess);
        browser->start();
        return browser;
    } catch (const Failure&) {
        return nullptr;
    }
}

}  // namespace velmora::chromium
