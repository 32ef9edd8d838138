// The process's own notification centre: post() calls every matching observer at once, on the
// posting thread, never under the centre's lock.
#pragma once

#include "Platform/Concurrency/Locked.h"
#include "TavloSystem/NotificationCenter.h"

#include <map>
#include <memory>

namespace tavlo {

class LocalNotificationCenter final : public NotificationCenter {
public:
    // The process's default centre.
    static LocalNotificationCenter& shared();

    ObserverToken addObserver(const std::string& name, Handler handler) override;
    void removeObserver(ObserverToken token) override;
    void post(const Notification& notification);

private:
    struct Observer {
        std::string name;
        std::shared_ptr<const Handler> handler;
    };
    struct Registry {
        ObserverToken nextToken = 1;
        std::map<ObserverToken, Observer> observers;
    };

    Locked<Registry> registry_;
};

} // namespace tavlo
