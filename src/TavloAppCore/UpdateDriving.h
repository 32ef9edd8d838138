// How the application core sees a software updater: its two settings, when it last checked, the
// events it reports, and the user's two requests. Implemented by reference types and used on the
// main executor; events are delivered there, synchronously, and dropped while no callback is set.
#pragma once

#include "TavloAppCore/UpdateEvent.h"
#include "TavloSupport/Timestamp.h"

#include <functional>
#include <optional>

namespace tavlo {

class UpdateDriving {
public:
    using EventCallback = std::function<void(const UpdateEvent&)>;

    virtual ~UpdateDriving() = default;

    // Whether the updater checks on its own schedule.
    virtual bool automaticChecks() const = 0;
    virtual void setAutomaticChecks(bool checks) = 0;
    // Whether it downloads and prepares updates on its own.
    virtual bool automaticInstall() const = 0;
    virtual void setAutomaticInstall(bool install) = 0;
    virtual std::optional<Timestamp> lastChecked() const = 0;
    virtual const EventCallback& onEvent() const = 0;
    virtual void setOnEvent(EventCallback callback) = 0;
    // A check the user asked for.
    virtual void checkForUpdates() = 0;
    // Installs a waiting update now.
    virtual void installUpdate() = 0;
};

} // namespace tavlo
