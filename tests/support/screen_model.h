#pragma once

// The core's pointer sweep as a compositor shows it, for tests that compare
// what a real desktop did with the model: the screen keeps the pointer on
// itself, and a move to where the pointer already is changes nothing.

#include <QPoint>
#include <QSize>
#include <QStringList>
#include <QVector>
#include <algorithm>

#include "platform/user_input.h"
#include "pointer/pointer_sweep.h"
#include "support/fake_monitor_window.h"

namespace velmora::test_support {

class ScreenModel : public UserInput {
public:
    explicit ScreenModel(QSize screen) : screen_(screen) {}

    std::optional<ScreenPoint> pointerPlace() override { return place_; }
    void movePointer(std::int32_t x, std::int32_t y) override {
        const QPoint kept(std::clamp(x, 0, screen_.width() - 1),
                          std::clamp(y, 0, screen_.height() - 1));
        if (places.isEmpty() || places.back() != kept) {
            places.append(kept);
        }
        place_ = ScreenPoint{kept.x(), kept.y()};
    }
    void flush() override { ends.append(places.back()); }
    bool bringWindowToFront(std::uint32_t) override { return false; }

    // Every place the pointer took, and where each burst of moves ended.
    QVector<QPoint> places;
    QVector<QPoint> ends;

private:
    QSize screen_;
    std::optional<ScreenPoint> place_;
};

// The model after a park at `park` and then `sweeps` sweeps on `screen`.
// A monitor window's width in twips lies beyond the screen in pixels, so
// only its height, the park's, turns a sweep.
inline ScreenModel sweptModel(QSize screen, QPoint park, int sweeps) {
    fake::CallLog log;
    fake::FakeMonitorWindow window(log);
    window.setSizeInTwips(100000, static_cast<float>(park.y()));
    ScreenModel model(screen);
    PointerSweep sweep(model, window);
    sweep.park();
    for (int i = 0; i < sweeps; ++i) {
        sweep.sweep();
    }
    return model;
}

inline QString describe(const QVector<QPoint>& places) {
    QStringList out;
    for (const QPoint& place : places) {
        out << QString("(%1, %2)").arg(place.x()).arg(place.y());
    }
    return out.join(' ');
}

}  // namespace velmora::test_support
