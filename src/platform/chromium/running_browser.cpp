#include "platform/chromium/running_browser.h"

#include <QNetworkProxy>
#include <QNetworkReply>

#include "platform/cdp/browser_endpoint.h"
#include "platform/chromium/websocket_transport.h"
#include "platform/linux_support/event_wait.h"

namespace velmora::chromium {

namespace {

const QString kLoopback = QStringLiteral("127.0.0.1");
// An answer to /json/version is a few hundred bytes.
constexpr qint64 kMaxVersionBytes = qint64{64} * 1024;

QUrl loopbackUrl(const QString& scheme, quint16 port, const QString& path) {
    QUrl url;
    url.setScheme(scheme);
    url.setHost(kLoopback);
    url.setPort(port);
    url.setPath(path);
    return url;
}

}  // namespace

RunningBrowser::RunningBrowser() {
    network_.setProxy(QNetworkProxy::NoProxy);
}

QUrl RunningBrowser::browserEndpoint(quint16 port, std::chrono::milliseconds timeout) {
    QNetworkRequest request(loopbackUrl(QStringLiteral("http"), port, "/json/version"));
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
    linux_support::waitUntil([&] { return reply->isFinished() || tooLong(); }, timeout);
    if (!reply->isFinished() || tooLong() || reply->error() != QNetworkReply::NoError ||
        reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200) {
        reply->abort();
        return {};
    }
    const auto path = cdp::browserEndpointPath(reply->readAll().toStdString());
    if (!path) {
        return {};
    }
    return loopbackUrl(QStringLiteral("ws"), port, QString::fromStdString(*path));
}

std::unique_ptr<cdp::Transport> RunningBrowser::connect(quint16 port,
                                                        std::chrono::milliseconds timeout) {
    const QUrl endpoint = browserEndpoint(port, timeout);
    if (endpoint.isEmpty()) {
        return nullptr;
    }
    return WebSocketTransport::open(endpoint, timeout);
}

}  // namespace velmora::chromium
