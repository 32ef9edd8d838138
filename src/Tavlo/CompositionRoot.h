// The one place that knows the concrete services behind the application core's ports: it builds
// every long-lived service once, over the opened library, and hands them over in one
// AppEnvironment.
//
// Shared instances: one clip repository is the clip store, the archive and the store of privacy,
// capture and paste; one own-write registry is given to capture and paste, so capture knows the
// writes of paste; one blob store serves the clip, maintenance and organization repositories; the
// ledger, profile and maintenance repositories and the adapters' front-application tracker are
// shared between the environment and the services that use them. Building starts neither
// capture, retention nor the paste queue.
#pragma once

#include "TavloAppCore/AppEnvironment.h"
#include "TavloAppCore/SystemAdapters.h"

#include <memory>

namespace tavlo {

class ContinuousClock;
class Executor;
class IdleMemoryRelease;
class Preferences;
class SecretKeyStoring;
class TavloDatabase;

namespace CompositionRoot {

// Where the services run: `main` owns the preferences, `services` runs the serialised services
// and their work, `clock` is what they sleep on; `memoryRelease` (if any) hears of each copy.
struct Place {
    Executor& main;
    Executor& services;
    ContinuousClock& clock;
    std::shared_ptr<IdleMemoryRelease> memoryRelease;
};

// The thumbnails' memory budget: 32 MiB.
inline constexpr std::int64_t thumbnailMemoryBytes = 33'554'432;

AppEnvironment assemble(std::shared_ptr<TavloDatabase> database, const TavloPaths& paths, const SystemAdapters& adapters,
                        std::shared_ptr<Preferences> preferences, std::shared_ptr<SecretKeyStoring> keyStore,
                        std::shared_ptr<const TimeSource> time, std::shared_ptr<UpdateDriving> updater, const Place& place);

// The same after opening the library at the paths; throws the open's failure unchanged.
AppEnvironment assemble(const TavloPaths& paths, const SystemAdapters& adapters, std::shared_ptr<Preferences> preferences,
                        std::shared_ptr<SecretKeyStoring> keyStore, std::shared_ptr<const TimeSource> time,
                        std::shared_ptr<UpdateDriving> updater, const Place& place);

} // namespace CompositionRoot

} // namespace tavlo
