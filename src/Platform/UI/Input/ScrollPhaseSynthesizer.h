// Gives phases to the precise wheel events of a window system that sends none (X11: Qt's xcb
// plugin reports every wheel event with no phase, and nothing after the fingers lift). A precise
// event without a phase that comes after 0.2 s without one begins a gesture, later ones change
// it, and 0.2 s without one ends it: the synthesizer then hands its owner an ended event of its
// own, at the last event's location, timed on the injected clock. Events that carry phases, and
// imprecise ones, pass unchanged.
//
// Main executor only; the pending end is cancelled when the synthesizer goes.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/UI/Input/ScrollWheelEvent.h"

#include <functional>
#include <memory>

namespace tavlo {
class ContinuousClock;
class MainExecutor;
} // namespace tavlo

namespace tavlo::ui {

class ScrollPhaseSynthesizer : public std::enable_shared_from_this<ScrollPhaseSynthesizer> {
public:
    static constexpr Duration quietGap = Duration::milliseconds(200);

    ScrollPhaseSynthesizer(ContinuousClock& clock, MainExecutor& main, std::function<void(const ScrollWheelEvent&)> ended)
        : clock_(clock), main_(main), ended_(std::move(ended))
    {
    }
    ~ScrollPhaseSynthesizer() { pendingEnd_.cancel(); }
    ScrollPhaseSynthesizer(const ScrollPhaseSynthesizer&) = delete;
    ScrollPhaseSynthesizer& operator=(const ScrollPhaseSynthesizer&) = delete;

    ScrollWheelEvent phased(ScrollWheelEvent event);

private:
    void endQuietGesture();

    ContinuousClock& clock_;
    MainExecutor& main_;
    std::function<void(const ScrollWheelEvent&)> ended_;
    bool inGesture_ = false;
    ScrollWheelEvent last_;
    TaskHandle pendingEnd_;
};

} // namespace tavlo::ui
