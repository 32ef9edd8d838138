// The coordinator's bindings and their registration with the hotkey centre.
#include "TavloAppCore/HotkeyCoordinator.h"

#include "Platform/Log/ErrorTypeName.h"
#include "Platform/Log/LogValue.h"
#include "TavloAppCore/MissingLink.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloDomain/ProfileStore.h"
#include "TavloDomain/Transforming.h"
#include "TavloHotkeys/HotkeyCenter.h"
#include "TavloSettings/Preferences.h"
#include "TavloSupport/Log.h"

namespace tavlo {

// Keeps the hotkey centre's registrations in line with the bindings the user has chosen. `start`
// installs the event handler, works out the merged bindings, gives up registrations that no longer
// match and then registers the rest. The three queue actions take a separate path through
// `registerAll`, which looks at the queue's phase and can be called again whenever that changes.
// Registrations go through `tryRegister`, which turns a refusal into an entry in
// `registrationErrors_`, so one refused combination does not stop the others.
const std::unordered_set<HotkeyAction>& HotkeyCoordinator::queueActions()
{
    static const std::unordered_set<HotkeyAction> actions{HotkeyAction(HotkeyAction::Case::pasteNextInQueue),
                                                          HotkeyAction(HotkeyAction::Case::skipInQueue),
                                                          HotkeyAction(HotkeyAction::Case::backInQueue)};
    return actions;
}

std::shared_ptr<HotkeyCoordinator> HotkeyCoordinator::make(std::shared_ptr<PanelModel> panel, std::shared_ptr<QueueModel> queue,
                                                           std::shared_ptr<CaptureStatusModel> capture,
                                                           std::shared_ptr<Preferences> preferences, MainExecutor& main,
                                                           ContinuousClock& clock, Links links)
{
    constexpr std::string_view owner = "The hotkey coordinator";
    // The checks come before the moves in the return statement, which leave these pointers empty.
    requireLink(panel, owner, "panel");
    requireLink(queue, owner, "queue");
    requireLink(capture, owner, "capture");
    requireLink(preferences, owner, "preferences");
    return std::make_shared<HotkeyCoordinator>(Private{}, std::move(panel), std::move(queue), std::move(capture), std::move(preferences),
                                               main, clock, std::move(links));
}

HotkeyCoordinator::HotkeyCoordinator(Private, std::shared_ptr<PanelModel> panel, std::shared_ptr<QueueModel> queue,
                                     std::shared_ptr<CaptureStatusModel> capture, std::shared_ptr<Preferences> preferences,
                                     MainExecutor& main, ContinuousClock& clock, Links links)
    : profileStore(std::move(links.profileStore)), keystrokes(std::move(links.keystrokes)), transforms(std::move(links.transforms)),
      shell(std::move(links.shell)), peek(std::move(links.peek)), panelActions(std::move(links.panelActions)),
      snippets(std::move(links.snippets)), panel_(std::move(panel)), queue_(std::move(queue)), capture_(std::move(capture)),
      preferences_(std::move(preferences)), main_(main), clock_(clock), logger_(Log::logger(Log::Category::hotkeys))
{
}

Task<void> HotkeyCoordinator::start(std::shared_ptr<HotkeyCenter> center)
{
    // Holds the coordinator across the suspension below, after which its members are used again.
    const auto self = shared_from_this();
    center_ = center;
    // The centre may outlive the coordinator, so the handler holds it weakly and drops an event
    // that arrives after its end. It is installed before the bindings load, so combinations still
    // registered from an earlier start are answered meanwhile.
    center->onEvent = [weak = weak_from_this()](const HotkeyEvent& event) {
        if (const std::shared_ptr<HotkeyCoordinator> coordinator = weak.lock())
            coordinator->handle(event);
    };
    const Bindings desired = co_await effectiveBindings();
    // Cleared only once the new bindings are known; until then the failures of the previous start
    // stay readable.
    registrationErrors_.set({});
    // An unchanged binding stays registered rather than being given back and grabbed again.
    for (const auto& [action, combo] : center->registeredCombos()) {
        const auto wanted = desired.find(action);
        // Giving up comes before registering, so a combination that moves from one action to
        // another is free when its new action asks for it.
        if (wanted == desired.end() || wanted->second != combo)
            center->unregister(action);
    }
    for (const auto& [action, combo] : desired) {
        if (!queueActions().contains(action))
            tryRegister(combo, action, *center);
    }
    registerAll();
}

// The queue actions follow the setting itself: a per-item binding never makes them live.
void HotkeyCoordinator::registerAll()
{
    // Before the first `start`, or once the centre is gone, there is nothing to register with.
    const std::shared_ptr<HotkeyCenter> center = center_.lock();
    if (!center)
        return;
    const bool hasQueue = !std::holds_alternative<QueuePhase::None>(queue_->phase().value);
    const Bindings bound = preferences_->globalHotkeys.get();
    for (const HotkeyAction& action : queueActions()) {
        const auto binding = bound.find(action);
        // When the queue ends or the binding is removed, the combination is given back, so other
        // applications can receive it again.
        if (hasQueue && binding != bound.end())
            tryRegister(binding->second, action, *center);
        else
            center->unregister(action);
    }
}

Task<HotkeyCoordinator::Bindings> HotkeyCoordinator::effectiveBindings()
{
    const auto self = shared_from_this();
    Bindings bindings = preferences_->globalHotkeys.get();
    if (profileStore) {
        try {
            // The read finishes before the first overwrite, so a failed read leaves the setting's
            // bindings whole. If the setting binds an action to one combination and the store to
            // another, the store's wins; an action bound only in the store is added.
            const Bindings stored = co_await profileStore->hotkeyBindings();
            for (const auto& [action, combo] : stored)
                bindings.insert_or_assign(action, combo);
        } catch (...) {
            // The setting's bindings serve on their own.
            logger_.error("Reading the shortcuts of single items failed: {}", publicValue(currentErrorTypeName()));
        }
    }
    if (transforms) {
        std::unordered_set<TransformID> catalogue;
        for (const TransformDescriptor& descriptor : transforms->transformDescriptors())
            catalogue.insert(descriptor.id);
        // Runs after the merge, so it filters bindings from both sources. The case is tested first
        // because `std::get` throws when the target holds another type. An empty catalogue drops
        // every runTransform binding; without `transforms` they are all kept.
        std::erase_if(bindings, [&catalogue](const auto& binding) {
            const HotkeyAction& action = binding.first;
            return action.actionCase() == HotkeyAction::Case::runTransform && !catalogue.contains(std::get<TransformID>(action.target()));
        });
    }
    co_return bindings;
}

void HotkeyCoordinator::tryRegister(KeyCombo combo, const HotkeyAction& action, HotkeyCenter& center)
{
    // Only a HotkeyError is absorbed here; anything else reaches the caller.
    try {
        center.register_(combo, action);
    } catch (const HotkeyError& error) {
        recordFailure(action, error);
    }
}

void HotkeyCoordinator::recordFailure(const HotkeyAction& action, const HotkeyError& error)
{
    // The map is changed as a copy and put back through `set` as one new value. A second failure
    // of the same action replaces the first.
    RegistrationErrors errors = registrationErrors_.get();
    errors.insert_or_assign(action, error);
    registrationErrors_.set(std::move(errors));
    logger_.error("Hotkey registration failed: {}", publicValue(std::string(error.what())));
}

} // namespace tavlo
