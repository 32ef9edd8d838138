/*
 * Passes changed configurations to the service hooks and merges changes that come close together.
 * Each hook gets a follower; an observed change marks it pending and spawns handOver on the main
 * executor, and further changes find the mark and spawn nothing. The task clears the mark and
 * reads the configuration as it is by then.
 */
#include "TavloAppCore/ConfigurationHandOver.h"

#include "Platform/Concurrency/Spawn.h"
#include "TavloAppCore/PreferenceMapping.h"

#include <optional>
#include <utility>

namespace tavlo {

namespace {

// What a hook is handed: capture's configuration is held by a pointer, the others as values.
const CaptureConfiguration& handed(const std::shared_ptr<const CaptureConfiguration>& configuration)
{
    return *configuration;
}

template <typename Configuration> const Configuration& handed(const Configuration& configuration)
{
    return configuration;
}

} // namespace

std::shared_ptr<ConfigurationHandOver> ConfigurationHandOver::start(const AppEnvironment& env, MainExecutor& main)
{
    if (!env.serviceConfigurations)
        return nullptr;
    // The object must be owned by a shared pointer before follow runs, because follow calls
    // weak_from_this; the constructor could not do this work.
    auto handOver = std::make_shared<ConfigurationHandOver>(Private{}, env.serviceConfigurations, main);
    ServiceConfigurations& configurations = *handOver->configurations_;
    handOver->follow(configurations.capture, env.updateCaptureConfiguration);
    handOver->follow(configurations.paste, env.updatePasteConfiguration);
    handOver->follow(configurations.detection, env.updateDetectionConfiguration);
    return handOver;
}

ConfigurationHandOver::ConfigurationHandOver(Private, std::shared_ptr<ServiceConfigurations> configurations, MainExecutor& main)
    : configurations_(std::move(configurations)), main_(main)
{
}

template <typename Held, typename Handed> void ConfigurationHandOver::follow(Held& configuration, std::function<Task<void>(Handed)> hook)
{
    if (!hook)
        return;
    // The callback keeps an index, not a reference, since a later follow can move the followers
    // when the vector grows.
    const std::size_t index = followers_.size();
    followers_.push_back(Follower{.handLatest = [&configuration, hook = std::move(hook)] { return hook(handed(configuration.get())); }});
    subscriptions_.push_back(configuration.observe([weak = weak_from_this(), index](const auto&) {
        const std::shared_ptr<ConfigurationHandOver> self = weak.lock();
        // The exchange sets the mark and gives its earlier value: of three changes before the task
        // runs, the first spawns it and the other two return here.
        if (!self || std::exchange(self->followers_[index].pending, true))
            return;
        spawnDetached(self->main_, handOver(weak, index));
    }));
}

// The configuration is read as the task runs, after the turn's other changes.
Task<void> ConfigurationHandOver::handOver(std::weak_ptr<ConfigurationHandOver> weak, std::size_t follower)
{
    std::optional<Task<void>> handing;
    if (const std::shared_ptr<ConfigurationHandOver> self = weak.lock()) {
        // Cleared before the configuration is read, so a change made while the hook is still
        // working gets a task of its own.
        self->followers_[follower].pending = false;
        handing.emplace(self->followers_[follower].handLatest());
    }
    // The strong reference ended with the block above, so a slow hook does not keep the hand-over
    // alive.
    if (handing)
        co_await *handing;
}

} // namespace tavlo
