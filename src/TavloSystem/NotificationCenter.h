// A source of named notifications that observers subscribe to with a block.
//
// The in-process centre (LocalNotificationCenter) and the centres over desktop services (session
// and power signals) share this shape, so an adapter observes all of them the same way.
// Handlers run on the thread that posts; once removeObserver returns, the handler is not
// called for later notifications.
#pragma once

#include "TavloSystem/Notification.h"

#include <cstdint>
#include <functional>
#include <string>

namespace tavlo {

class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;
    using ObserverToken = std::uint64_t;

    virtual ~NotificationCenter() = default;

    // Observes every notification of that name, from any sender.
    virtual ObserverToken addObserver(const std::string& name, Handler handler) = 0;
    virtual void removeObserver(ObserverToken token) = 0;
};

} // namespace tavlo
