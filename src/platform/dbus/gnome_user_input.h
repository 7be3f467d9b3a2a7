#pragma once

// GNOME backend of UserInput (Mutter 43 and later), on the session bus: a
// GNOME session offers no Wayland protocol for either step.
// Implements:
//   [x] move the pointer through Mutter's own org.gnome.Mutter.RemoteDesktop:
//       relative moves (absolute ones would need a screen cast), each sent
//       after Mutter answered the one before, since Mutter drops moves that
//       come faster; the first goes to the screen's top left corner, from
//       where every place is known
//   [x] a session of its own for each burst of moves, closed after it, so
//       that GNOME Shell's screen-sharing indicator shows only while the
//       pointer moves
//   [x] read the pointer: where this backend put it last, kept on the
//       screens Qt knows
//   [x] raise the driven browser's window through Velmora's GNOME Shell
//       extension (org.velmora.ShellWindows on org.gnome.Shell), where it is
//       enabled
//   [x] say why a step is missing
//   [ ] see pointer moves made by the user or by others
//   [ ] raise a window by its handle

#include <QDBusConnection>
#include <optional>
#include <string>
#include <vector>

#include "platform/user_input.h"

namespace velmora::dbus {

class GnomeUserInput : public UserInput {
public:
    GnomeUserInput();

    // Whether Mutter's remote desktop service runs on the session bus.
    static bool offeredHere();

    bool movesPointer() const;
    // Whether Velmora's GNOME Shell extension answers.
    bool raisesBrowser();
    // Why a step cannot be done here, for the log; empty when it can.
    std::string missingPointer() const;
    std::string missingRaise();

    std::optional<ScreenPoint> pointerPlace() override { return place_; }
    void movePointer(std::int32_t x, std::int32_t y) override;
    // Sends the moves waiting, one after Mutter's answer to the other.
    void flush() override;
    bool bringWindowToFront(std::uint32_t) override { return false; }
    bool bringBrowserToFront(std::int64_t processId) override;

private:
    // A remote desktop session of Mutter's, started; nothing when refused.
    std::optional<QString> openSession();
    void closeSession(const QString& session);
    bool moveBy(const QString& session, double dx, double dy);

    QDBusConnection bus_;
    bool movesPointer_ = false;
    std::vector<ScreenPoint> waiting_;
    std::optional<ScreenPoint> place_;
};

}  // namespace velmora::dbus
