// A set of notification subscriptions that all call one handler, ended by releasing the object.
//
// Adapters keep one for as long as they live, so dropping the adapter ends its observations
// without any explicit stop call.
#pragma once

#include "TavloSystem/NotificationCenter.h"

#include <string>
#include <utility>
#include <vector>

namespace tavlo {

class NotificationObservation {
public:
    struct Subscription {
        NotificationCenter* center; // must outlive the observation
        std::string name;
    };

    // Registers one observer per subscription, in order; the handler runs on the posting thread.
    NotificationObservation(const std::vector<Subscription>& subscriptions, NotificationCenter::Handler handler);
    // Removes every observer from the centre it was added to.
    ~NotificationObservation();
    NotificationObservation(const NotificationObservation&) = delete;
    NotificationObservation& operator=(const NotificationObservation&) = delete;

private:
    std::vector<std::pair<NotificationCenter*, NotificationCenter::ObserverToken>> tokens_;
};

} // namespace tavlo
