// Hands the running services the configurations the settings make after launch: capture's, the
// paste service's and the classifier's, each to its hook in the environment, all one way. The
// composition root built each service with its first configuration, so nothing is handed over at
// start; after that a service gets a configuration once the setting changes made in one turn of
// the main executor (a reset, an import) have all landed, and so gets their sum once.
//
// Lives on the main executor, where the configurations are made. Each hand-over runs as a task of
// its own there and holds the hand-over weakly: once it is gone, nothing more is handed over.
#pragma once

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Observable.h"
#include "Platform/Concurrency/Task.h"
#include "TavloAppCore/AppEnvironment.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace tavlo {

struct ServiceConfigurations;

class ConfigurationHandOver final : public std::enable_shared_from_this<ConfigurationHandOver> {
    struct Private { };

public:
    // Follows `env`'s configurations into its hooks; a hook left empty follows nothing. Null when
    // the environment has no configurations. `main` must outlive the hand-over.
    static std::shared_ptr<ConfigurationHandOver> start(const AppEnvironment& env, MainExecutor& main);
    ConfigurationHandOver(Private, std::shared_ptr<ServiceConfigurations> configurations, MainExecutor& main);

private:
    // One service: its latest configuration given to its hook, and whether that waits for its turn.
    struct Follower {
        std::function<Task<void>()> handLatest;
        bool pending = false;
    };

    template <typename Held, typename Handed> void follow(Held& configuration, std::function<Task<void>(Handed)> hook);
    static Task<void> handOver(std::weak_ptr<ConfigurationHandOver> weak, std::size_t follower);

    // Declared first: the followers read it, and their subscriptions end before it goes.
    const std::shared_ptr<ServiceConfigurations> configurations_;
    MainExecutor& main_;
    std::vector<Follower> followers_;
    std::vector<Subscription> subscriptions_;
};

} // namespace tavlo
