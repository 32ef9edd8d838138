// System activity as the test sets it; send() delivers an event to every subscriber.
#pragma once

#include "Platform/Concurrency/Locked.h"
#include "TavloSystem/StreamBroadcaster.h"
#include "TavloSystem/SystemActivityMonitoring.h"

#include <atomic>

namespace tavlo::testing {

// Readings are polled and events are pushed, and the two are independent: setReadings() sends no
// event, and send() changes no reading.
class FakeSystemActivityMonitor final : public SystemActivityMonitoring {
public:
    struct Readings {
        double idleSeconds = 0;
        bool lowPowerMode = false;
        ThermalState thermalState = ThermalState::nominal;
        bool secureInput = false;
    };

    // The destructor's body runs before the members are destroyed, so the broadcaster is still
    // whole when it is finished.
    ~FakeSystemActivityMonitor() override { events_.finish(); }

    void setReadings(Readings readings)
    {
        // Replaces all readings at once: passing only idleSeconds = 30 also puts the other three
        // back to their defaults.
        readings_.withLock([&](Readings& value) { value = readings; });
    }
    void send(SystemActivityEvent event) { events_.yield(event); }
    int secureInputQuestions() const { return secureInputQuestions_.load(); }
    std::size_t subscriberCount() const { return events_.subscriberCount(); }

    double idleSeconds() override { return readings_.copy().idleSeconds; }
    bool isLowPowerModeEnabled() override { return readings_.copy().lowPowerMode; }
    ThermalState thermalState() override { return readings_.copy().thermalState; }
    bool isSecureInputActive() override
    {
        // Counted apart from the locked readings, so the count may already include a question
        // whose answer is still being read.
        ++secureInputQuestions_;
        return readings_.copy().secureInput;
    }
    AsyncStream<SystemActivityEvent> events() override { return events_.stream(); }

private:
    Locked<Readings> readings_;
    std::atomic<int> secureInputQuestions_{0};
    StreamBroadcaster<SystemActivityEvent> events_;
};

} // namespace tavlo::testing
