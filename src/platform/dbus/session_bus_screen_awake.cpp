#include "platform/dbus/session_bus_screen_awake.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QVariant>
#include <QVariantMap>
#include <optional>
#include <utility>

#include "about/app_info.h"
#include "platform/dbus/session_bus.h"

namespace velmora::dbus {

namespace {

// Why the screen is held, as the desktop shows it to the user.
constexpr const char* kReason = "Showing pages on a wall display";
// The flag of an idle inhibition, the same for the portal and GNOME.
constexpr uint kIdleFlag = 8;
// A held-up service must not freeze the event loop for long.
constexpr int kCallTimeoutMs = 3000;

// The portal: Inhibit(window, flags, options) answers a request object that
// holds the inhibition until it is closed.
class PortalScreenAwake : public ScreenAwakeWay {
public:
    std::string name() const override { return kInterface; }

    bool inhibit() override {
        std::optional<QDBusConnection> bus = dbus::sessionBusWith(kService);
        if (!bus) {
            return false;
        }
        QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, "Inhibit");
        call << QString() << kIdleFlag << QVariantMap{{"reason", QString(kReason)}};
        const std::optional<QVariant> request = dbus::firstAnswer(*bus, call, kCallTimeoutMs);
        if (!request || !request->canConvert<QDBusObjectPath>()) {
            return false;
        }
        request_ = request->value<QDBusObjectPath>().path();
        return !request_.isEmpty();
    }

    void uninhibit() override {
        const QString request = std::exchange(request_, QString());
        std::optional<QDBusConnection> bus = dbus::sessionBusWith(kService);
        if (bus && !request.isEmpty()) {
            bus->call(QDBusMessage::createMethodCall(kService, request, kRequestInterface, "Close"),
                      QDBus::Block, kCallTimeoutMs);
        }
    }

private:
    static constexpr const char* kService = "org.freedesktop.portal.Desktop";
    static constexpr const char* kPath = "/org/freedesktop/portal/desktop";
    static constexpr const char* kInterface = "org.freedesktop.portal.Inhibit";
    static constexpr const char* kRequestInterface = "org.freedesktop.portal.Request";
    QString request_;
};

// A service whose Inhibit answers a cookie that its release call takes
// back.
struct CookieService {
    const char* service;
    const char* path;
    const char* interface;
    const char* releaseMethod;
    // The arguments of Inhibit.
    QVariantList (*inhibitArguments)();
};

class CookieScreenAwake : public ScreenAwakeWay {
public:
    explicit CookieScreenAwake(CookieService service) : service_(service) {}

    std::string name() const override { return service_.interface; }

    bool inhibit() override {
        std::optional<QDBusConnection> bus = dbus::sessionBusWith(service_.service);
        if (!bus) {
            return false;
        }
        QDBusMessage call = QDBusMessage::createMethodCall(service_.service, service_.path,
                                                           service_.interface, "Inhibit");
        call.setArguments(service_.inhibitArguments());
        const std::optional<QVariant> cookie = dbus::firstAnswer(*bus, call, kCallTimeoutMs);
        if (!cookie || !cookie->canConvert<uint>()) {
            return false;
        }
        cookie_ = cookie->toUInt();
        return true;
    }

    void uninhibit() override {
        const std::optional<uint> cookie = std::exchange(cookie_, std::nullopt);
        std::optional<QDBusConnection> bus = dbus::sessionBusWith(service_.service);
        if (bus && cookie) {
            QDBusMessage call = QDBusMessage::createMethodCall(
                service_.service, service_.path, service_.interface, service_.releaseMethod);
            call << *cookie;
            bus->call(call, QDBus::Block, kCallTimeoutMs);
        }
    }

private:
    CookieService service_;
    std::optional<uint> cookie_;
};

const CookieService kScreenSaver{
    "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver",
    "UnInhibit", [] {
        return QVariantList{QString(app_info::kTitle), QString(kReason)};
    }};

// GNOME's session manager: the application id, the top-level window (none),
// the reason and the flags.
const CookieService kGnomeSession{
    "org.gnome.SessionManager", "/org/gnome/SessionManager", "org.gnome.SessionManager",
    "Uninhibit", [] {
        return QVariantList{QString("velmora"), 0u, QString(kReason), kIdleFlag};
    }};

}  // namespace

std::vector<std::unique_ptr<ScreenAwakeWay>> sessionBusScreenAwakeWays() {
    std::vector<std::unique_ptr<ScreenAwakeWay>> ways;
    ways.push_back(std::make_unique<PortalScreenAwake>());
    ways.push_back(std::make_unique<CookieScreenAwake>(kScreenSaver));
    ways.push_back(std::make_unique<CookieScreenAwake>(kGnomeSession));
    return ways;
}

}  // namespace velmora::dbus
