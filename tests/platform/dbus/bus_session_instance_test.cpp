// The session-bus backend on a bus of the test's own: the claim of the
// name, the remote object, and the MPRIS player, driven over a second
// connection as playerctl would.

#include "platform/dbus/bus_session_instance.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QTest>
#include <future>
#include <memory>

#include "support/desktop/private_session_bus.h"
#include "support/nested_wait.h"
#include "support/recording_remote_events.h"

namespace velmora::dbus {
namespace {

constexpr const char* kService = "org.mpris.MediaPlayer2.velmora";
constexpr const char* kPlayerPath = "/org/mpris/MediaPlayer2";
constexpr const char* kPlayer = "org.mpris.MediaPlayer2.Player";
// Limit for one D-Bus call and for most waits on signals or requests.
constexpr int kCallMilliseconds = 10000;

// What `call` gives, made on a thread of its own while this one's event
// loop runs, since the objects called live on this one.
template <typename Call>
auto offThread(Call call) {
    // A blocking call made on this thread would stop the event loop that has to serve it, and
    // would end in a timeout.
    auto result = std::async(std::launch::async, call);
    // Waits up to 20000 ms, twice the limit of a single call, so a call that times out still
    // finishes within the wait.
    QTest::qWaitFor(
        [&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        2 * kCallMilliseconds);
    return result.get();
}

// The PropertiesChanged signals a connection has heard from the player.
class ChangeListener : public QObject {
    Q_OBJECT

public:
    // The slot is found by its text signature, which has to match the signal's arguments:
    // interface name, changed values, invalidated names.
    explicit ChangeListener(QDBusConnection bus) {
        bus.connect(kService, kPlayerPath, "org.freedesktop.DBus.Properties", "PropertiesChanged",
                    this, SLOT(heard(QString, QVariantMap, QStringList)));
    }
    std::vector<QVariantMap> changes;

public slots:
    void heard(const QString&, const QVariantMap& changed, const QStringList&) {
        changes.push_back(changed);
    }
};

// Runs the backend and its remote in one process, over two connections to a private bus. The bus
// is declared first because both connections need its address, and it is destroyed last.
class BusBackendTest : public ::testing::Test {
protected:
    ~BusBackendTest() override {
        // The backend goes before the connection it was built on. Qt keeps connections by name for
        // the whole process, so a name left registered would hand the next test the old connection
        // to a bus that is gone.
        instance.reset();
        for (const char* name : {"velmora", "remote", "second"}) {
            QDBusConnection::disconnectFromBus(name);
        }
    }
    void SetUp() override {
        ASSERT_TRUE(bus.running());
        ASSERT_TRUE(own.isConnected());
        ASSERT_TRUE(remote.isConnected());
        instance = std::make_unique<BusSessionInstance>(own);
        // The events are set before the claim, so a request that arrives as soon as the name is
        // owned finds its receiver.
        instance->setEvents(&events);
        ASSERT_TRUE(instance->claim());
    }

    // Calls `method` on the player from the remote's connection; the reply.
    QDBusMessage call(const char* path, const char* interface, const char* method,
                      const QVariantList& arguments = {}) {
        QDBusMessage message = QDBusMessage::createMethodCall(kService, path, interface, method);
        message.setArguments(arguments);
        // Sent from another thread, because the player that answers lives on this one.
        return offThread([&] { return remote.call(message, QDBus::Block, kCallMilliseconds); });
    }
    QVariant property(const char* name) {
        const QDBusMessage reply = call(kPlayerPath, "org.freedesktop.DBus.Properties", "Get",
                                        {QString(kPlayer), QString(name)});
        // Get wraps the value in a D-Bus variant, which is unpacked here. An error reply gives an
        // invalid QVariant.
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }

    test::PrivateSessionBus bus;
    QDBusConnection own = QDBusConnection::connectToBus(bus.address(), "velmora");
    QDBusConnection remote = QDBusConnection::connectToBus(bus.address(), "remote");
    fake::RecordingRemoteEvents events;
    std::unique_ptr<BusSessionInstance> instance;
};

TEST_F(BusBackendTest, EachPlayerMethodIsTheCoresRequest) {
    // Stop has no request of its own and arrives as Pause; Play arrives as Resume.
    const std::vector<std::pair<const char*, RemoteRequest>> methods{
        {"Next", RemoteRequest::Next},           {"Previous", RemoteRequest::Previous},
        {"Play", RemoteRequest::Resume},         {"Pause", RemoteRequest::Pause},
        {"PlayPause", RemoteRequest::PlayPause}, {"Stop", RemoteRequest::Pause},
    };
    for (const auto& [method, request] : methods) {
        events.heard.clear();
        EXPECT_EQ(call(kPlayerPath, kPlayer, method).type(), QDBusMessage::ReplyMessage) << method;
        // Comparing the whole list also catches a request delivered twice.
        EXPECT_EQ(events.heard, std::vector<RemoteRequest>{request}) << method;
    }
    events.heard.clear();
    call(kPlayerPath, "org.mpris.MediaPlayer2", "Raise");
    EXPECT_EQ(events.heard, std::vector<RemoteRequest>{RemoteRequest::Show});
}

TEST_F(BusBackendTest, TheRotationsChangeIsToldOnceWithTheNameAsItIs) {
    ChangeListener listener(remote);
    // The title carries a line break and an escape sequence, which must reach the bus unchanged.
    events.state = {true, 2, 3, "Two\nlines\x1b[31m", "http://wall.test/b", 30, false};

    instance->onRotationChanged();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !listener.changes.empty(); }, kCallMilliseconds));
    // The reference is used up before the event loop runs again, since a further change may move
    // the vector's elements.
    const QVariantMap& changed = listener.changes.front();
    EXPECT_EQ(changed.value("PlaybackStatus").toString(), "Playing");
    // A map nested in a variant arrives still marshalled, so a plain toMap() would not unpack it.
    const QVariantMap metadata = qdbus_cast<QVariantMap>(changed.value("Metadata"));
    EXPECT_EQ(metadata.value("xesam:title").toString(), "Two\nlines\x1b[31m");
    EXPECT_EQ(metadata.value("xesam:url").toString(), "http://wall.test/b");

    // Told again only for what differs.
    instance->onRotationChanged();
    events.state.paused = true;
    instance->onRotationChanged();
    // The first repeated call changed nothing. Had it sent a signal, that would stand at index 1
    // in place of the Paused one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener.changes.size() >= 2; }, kCallMilliseconds));
    EXPECT_EQ(listener.changes[1].keys(), QStringList{"PlaybackStatus"});
    EXPECT_EQ(listener.changes[1].value("PlaybackStatus").toString(), "Paused");
    EXPECT_EQ(property("PlaybackStatus").toString(), "Paused");
}

TEST_F(BusBackendTest, ASecondClaimIsRefusedAndItsAskReachesTheFirst) {
    // A new name is needed for a separate bus client; an existing name would give back that same
    // connection.
    QDBusConnection other = QDBusConnection::connectToBus(bus.address(), "second");
    BusSessionInstance second(other);

    EXPECT_FALSE(second.claim());
    // The second instance was given no events, and the ask still gets the first one's answer.
    EXPECT_EQ(offThread([&] { return askOverBus(remote, "status"); }), "answer\n");
}

TEST_F(BusBackendTest, WrongTypesAndHugeWordsAreRefusedAndTheRemoteGoesOn) {
    const QString huge(10 * 1024 * 1024, 'n');
    // In turn: a number, a list in place of a string, no argument, a word of 10485760 characters,
    // and one argument too many.
    const QVariantList wrong[] = {{42}, {QStringList{"next"}}, {}, {huge}, {"next", "again"}};
    for (const QVariantList& arguments : wrong) {
        const QDBusMessage reply = call("/velmora", "velmora.Remote", "Request", arguments);
        // An error reply is accepted as well; a normal reply must carry the refusal text. Either
        // way no request may reach the events, as checked below.
        if (reply.type() == QDBusMessage::ReplyMessage) {
            EXPECT_EQ(reply.arguments().value(0).toString(), "velmora: unknown request\n");
        }
    }
    call(kPlayerPath, kPlayer, "OpenUri", {huge});
    EXPECT_TRUE(events.heard.empty());
    EXPECT_EQ(offThread([&] { return askOverBus(remote, "status"); }), "answer\n");
}

TEST_F(BusBackendTest, AnAskerThatLeavesMidSwitchHarmsNothing) {
    events.duringSwitch = test::nestedWait(300);
    for (int round = 0; round < 5; ++round) {
        QDBusConnection asker =
            QDBusConnection::connectToBus(bus.address(), QString("asker%1").arg(round));
        QDBusMessage next =
            QDBusMessage::createMethodCall(kService, "/velmora", "velmora.Remote", "Request");
        next << QString("next");
        // Sent without waiting for the reply, so the asker can leave while its request is still
        // being handled.
        asker.asyncCall(next);
        QDBusConnection::disconnectFromBus(QString("asker%1").arg(round));
        // disconnectFromBus only drops the name; the connection closes once the last handle to it
        // is gone, so this one is replaced by an empty one.
        asker = QDBusConnection(QString());
        // One more request is awaited per round: round 0 waits for 1 heard request, round 4 for 5.
        QTest::qWaitFor([&] { return events.heard.size() > static_cast<std::size_t>(round); },
                        kCallMilliseconds);
    }
    EXPECT_EQ(offThread([&] { return askOverBus(remote, "status"); }), "answer\n");
}

}  // namespace
}  // namespace velmora::dbus

#include "bus_session_instance_test.moc"
