// One pending change of the retention policy. A change that could delete clips the stored policy
// keeps is not stored: it waits here while the clips it would delete are counted, and only the
// user's confirmation stores it. Any other change is stored at once. The pickers keep showing the
// stored policy meanwhile, since they read the store.
//
// A count belongs to the policy it was asked for: when it arrives for a policy that is no longer
// pending (the user picked again, confirmed or cancelled) it is dropped. The counting task holds
// the proposal weakly, so a pane closed meanwhile is not kept alive by it.
//
// Main thread only; each settings pane that edits the policy makes one and keeps it while it lives.
#pragma once

#include "Platform/Concurrency/Observable.h"
#include "Platform/Concurrency/Task.h"
#include "Platform/Text/Locale.h"
#include "TavloDomain/RetentionPolicy.h"
#include "TavloSettingsUI/SettingBinding.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tavlo {
class AppModel;
class MainExecutor;
} // namespace tavlo

namespace tavlo::settingsui {

enum class KeepHistoryChoice;
enum class KeepAtMostChoice : std::int64_t;
enum class SecretLifetimeChoice;

class RetentionProposal final : public std::enable_shared_from_this<RetentionProposal> {
    struct Private { };

public:
    // How many clips a policy would delete now; none when that cannot be told.
    using Counter = std::function<Task<std::optional<std::int64_t>>(RetentionPolicy)>;

    // Counting tasks run on `main`, which must outlive them.
    static std::shared_ptr<RetentionProposal> make(SettingBinding<RetentionPolicy> stored, Counter count, MainExecutor& main);
    // Over the application's stored policy and its capture status model's count.
    static std::shared_ptr<RetentionProposal> forApp(AppModel& app, MainExecutor& main);
    RetentionProposal(Private, SettingBinding<RetentionPolicy> stored, Counter count, MainExecutor& main);

    Observable<std::optional<RetentionPolicy>> pending;
    Observable<std::optional<std::int64_t>> count;

    void proposeKeepHistory(KeepHistoryChoice choice);
    void proposeKeepAtMost(KeepAtMostChoice choice);
    void proposeSecretLifetime(SecretLifetimeChoice choice);
    // Any other change: the edit runs on a copy of the stored policy.
    void propose(const std::function<void(RetentionPolicy&)>& edit);
    // Stores the pending policy as it was proposed.
    void confirm();
    void cancel();

    // "This deletes N clips." and one space, in the locale; empty without a count.
    static std::string message(std::optional<std::int64_t> count, const Locale& locale);

private:
    static Task<void> countFor(std::weak_ptr<RetentionProposal> proposal, Counter count, RetentionPolicy policy);

    SettingBinding<RetentionPolicy> stored_;
    Counter count_;
    MainExecutor* main_;
};

} // namespace tavlo::settingsui
