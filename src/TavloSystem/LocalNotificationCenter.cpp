/*
 * Keeps observers in a locked map keyed by token and delivers each notification to those
 * registered under exactly its name. Posting copies the matching handlers under the lock and calls
 * them after releasing it.
 */
#include "TavloSystem/LocalNotificationCenter.h"

#include <vector>

namespace tavlo {

LocalNotificationCenter& LocalNotificationCenter::shared()
{
    static LocalNotificationCenter center;
    return center;
}

NotificationCenter::ObserverToken LocalNotificationCenter::addObserver(const std::string& name, Handler handler)
{
    // Shared ownership keeps a handler alive through a running post even if its observer is
    // removed meanwhile.
    auto shared = std::make_shared<const Handler>(std::move(handler));
    return registry_.withLock([&](Registry& registry) {
        const ObserverToken token = registry.nextToken++;
        registry.observers.emplace(token, Observer{name, std::move(shared)});
        return token;
    });
}

void LocalNotificationCenter::removeObserver(ObserverToken token)
{
    registry_.withLock([&](Registry& registry) { registry.observers.erase(token); });
}

void LocalNotificationCenter::post(const Notification& notification)
{
    const auto handlers = registry_.withLock([&](const Registry& registry) {
        std::vector<std::shared_ptr<const Handler>> matching;
        for (const auto& [token, observer] : registry.observers) {
            if (observer.name == notification.name)
                matching.push_back(observer.handler);
        }
        return matching;
    });
    // A handler may therefore add or remove observers itself; changes made now take effect from
    // the next post.
    for (const auto& handler : handlers)
        (*handler)(notification);
}

} // namespace tavlo
