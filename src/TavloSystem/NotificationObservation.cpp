/*
 * Ties a group of observers to one object's lifetime by keeping each token beside the centre that
 * issued it.
 */
#include "TavloSystem/NotificationObservation.h"

namespace tavlo {

NotificationObservation::NotificationObservation(const std::vector<Subscription>& subscriptions, NotificationCenter::Handler handler)
{
    tokens_.reserve(subscriptions.size());
    for (const Subscription& subscription : subscriptions)
        tokens_.emplace_back(subscription.center, subscription.center->addObserver(subscription.name, handler));
}

NotificationObservation::~NotificationObservation()
{
    // Tokens are numbered per centre, so each must go back to its own.
    for (const auto& [center, token] : tokens_)
        center->removeObserver(token);
}

} // namespace tavlo
