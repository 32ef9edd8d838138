#include "TavloHotkeys/HotkeyCenter.h"

#include "TavloHotkeys/HotkeyStatus.h"
#include "TavloSupport/Log.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace tavlo {

HotkeyCenter::HotkeyCenter(std::shared_ptr<HotkeyDispatcher> dispatcher, KeyGrabbing::Mode mode, SymbolicHotkeys::Source reservedShortcuts)
    : HotkeyCenter(std::move(dispatcher), mode, std::move(reservedShortcuts), AsyncStream<HotkeyEvent>::make(StreamBuffering::unbounded()))
{
}

HotkeyCenter::HotkeyCenter(std::shared_ptr<HotkeyDispatcher> dispatcher, KeyGrabbing::Mode mode, SymbolicHotkeys::Source reservedShortcuts,
                           EventChannel events)
    : dispatcher_(std::move(dispatcher)), mode_(mode), reservedShortcuts_(std::move(reservedShortcuts)),
      logger_(Log::logger(Log::Category::hotkeys)), continuation_(std::move(events.second)), events_(std::move(events.first))
{
}

HotkeyCenter::~HotkeyCenter()
{
    for (const auto& [action, registrations] : registrations_) {
        for (const Registration& registration : registrations)
            dispatcher_->unregisterHotKey(registration.reference);
    }
    if (eventHandler_)
        dispatcher_->removeHandler(*eventHandler_);
    continuation_.finish();
}

void HotkeyCenter::register_(KeyCombo combo, const HotkeyAction& action)
{
    const auto earlier = registrations_.find(action);
    if (earlier != registrations_.end() && earlier->second.size() == 1 && earlier->second.front().combo == combo)
        return;
    checkFree(combo);
    const Registration registered = registerHotKey(combo);
    if (earlier != registrations_.end()) {
        // Released as unregister() does, with the event handler kept: a registration remains.
        const std::vector<Registration> replaced = std::move(earlier->second);
        registrations_.erase(earlier);
        for (const Registration& registration : replaced)
            actionsByHotKeyID_.erase(registration.hotKeyID);
        releaseHotKeys(action, replaced);
    }
    registrations_[action] = {registered};
    actionsByHotKeyID_.insert_or_assign(registered.hotKeyID, action);
}

void HotkeyCenter::registerAlso(KeyCombo combo, const HotkeyAction& action)
{
    const auto bound = registrations_.find(action);
    if (bound == registrations_.end())
        throw std::logic_error("A second combination is bound only to an action that holds one");
    checkFree(combo);
    const Registration registered = registerHotKey(combo);
    bound->second.push_back(registered);
    actionsByHotKeyID_.insert_or_assign(registered.hotKeyID, action);
}

void HotkeyCenter::checkFree(const KeyCombo& combo) const
{
    for (const auto& [holder, registrations] : registrations_) {
        for (const Registration& registration : registrations) {
            if (registration.combo == combo)
                throw HotkeyError::alreadyRegisteredInTavlo();
        }
    }
    if (isSystemReserved(combo))
        throw HotkeyError::systemReserved();
}

HotkeyCenter::Registration HotkeyCenter::registerHotKey(const KeyCombo& combo)
{
    if (!eventHandler_) {
        const HotkeyDispatcher::Installation installed =
            dispatcher_->installHandler([this](HotKeyID id, HotkeyEvent::Phase phase, std::optional<std::uint32_t> frontWindow) {
                return handle(id, phase, frontWindow);
            });
        if (installed.status != HotkeyStatus::noErr || !installed.handler) {
            const std::int32_t status = installed.status != HotkeyStatus::noErr ? installed.status : 0;
            logger_.error("InstallEventHandler failed with status {}", status);
            throw HotkeyError::registrationFailed(status);
        }
        eventHandler_ = installed.handler;
    }

    const std::uint32_t hotKeyID = dispatcher_->nextHotKeyNumber();
    const HotkeyDispatcher::Registration registered =
        dispatcher_->registerHotKey(combo, HotKeyID{HotKeyID::tavloSignature, hotKeyID}, mode_);
    if (registered.status != HotkeyStatus::noErr) {
        removeHandlerIfIdle();
        if (registered.status == HotkeyStatus::eventHotKeyExistsErr)
            throw HotkeyError::alreadyRegisteredInTavlo();
        if (registered.status == HotkeyStatus::hotKeyHeldByAnotherClientErr)
            throw HotkeyError::heldByAnotherProgram();
        logger_.error("RegisterEventHotKey failed with status {}", registered.status);
        throw HotkeyError::registrationFailed(registered.status);
    }
    if (!registered.reference) {
        removeHandlerIfIdle();
        logger_.error("RegisterEventHotKey failed with status {}", 0);
        throw HotkeyError::registrationFailed(0);
    }
    return Registration{combo, hotKeyID, *registered.reference};
}

void HotkeyCenter::unregister(const HotkeyAction& action)
{
    const auto found = registrations_.find(action);
    if (found == registrations_.end())
        return;
    const std::vector<Registration> registrations = std::move(found->second);
    registrations_.erase(found);
    for (const Registration& registration : registrations)
        actionsByHotKeyID_.erase(registration.hotKeyID);
    releaseHotKeys(action, registrations);
    removeHandlerIfIdle();
}

void HotkeyCenter::unregisterAll()
{
    std::vector<HotkeyAction> actions;
    for (const auto& [action, registrations] : registrations_)
        actions.push_back(action);
    for (const HotkeyAction& action : actions)
        unregister(action);
}

std::unordered_map<HotkeyAction, KeyCombo> HotkeyCenter::registeredCombos() const
{
    std::unordered_map<HotkeyAction, KeyCombo> combos;
    for (const auto& [action, registrations] : registrations_)
        combos.emplace(action, registrations.front().combo);
    return combos;
}

bool HotkeyCenter::isSystemReserved(const KeyCombo& combo) const
{
    // Read afresh each time, so a shortcut the user switches on or off counts at once.
    return SymbolicHotkeys::reservedCombos(reservedShortcuts_()).contains(combo);
}

void HotkeyCenter::releaseHotKeys(const HotkeyAction& action, const std::vector<Registration>& registrations)
{
    for (const Registration& registration : registrations) {
        if (const std::int32_t status = dispatcher_->unregisterHotKey(registration.reference); status != HotkeyStatus::noErr)
            logger_.error("UnregisterEventHotKey failed with status {}", status);
    }
    if (pressedActions_.contains(action))
        emit({action, HotkeyEvent::Phase::released});
}

std::int32_t HotkeyCenter::handle(HotKeyID id, HotkeyEvent::Phase phase, std::optional<std::uint32_t> frontWindow)
{
    if (id.signature != HotKeyID::tavloSignature)
        return HotkeyStatus::eventNotHandledErr;
    const auto found = actionsByHotKeyID_.find(id.id);
    if (found == actionsByHotKeyID_.end())
        return HotkeyStatus::eventNotHandledErr;
    const HotkeyAction action = found->second;
    if (phase == HotkeyEvent::Phase::pressed) {
        if (!pressedActions_.insert(action).second)
            return HotkeyStatus::noErr;
        std::optional<InterceptedPress> intercepted;
        if (mode_ == KeyGrabbing::Mode::interception) {
            const std::vector<Registration>& registrations = registrations_.at(action);
            const auto pressed = std::find_if(registrations.begin(), registrations.end(),
                                              [&](const Registration& registration) { return registration.hotKeyID == id.id; });
            intercepted = InterceptedPress{pressed->combo, frontWindow};
        }
        emit({action, HotkeyEvent::Phase::pressed, intercepted});
        return HotkeyStatus::noErr;
    }
    if (pressedActions_.erase(action) != 0)
        emit({action, HotkeyEvent::Phase::released});
    return HotkeyStatus::noErr;
}

void HotkeyCenter::emit(const HotkeyEvent& event)
{
    if (event.phase == HotkeyEvent::Phase::released)
        pressedActions_.erase(event.action);
    if (onEvent)
        onEvent(event);
    continuation_.yield(event);
}

void HotkeyCenter::removeHandlerIfIdle()
{
    if (!registrations_.empty() || !eventHandler_)
        return;
    dispatcher_->removeHandler(*eventHandler_);
    eventHandler_.reset();
    pressedActions_.clear();
}

} // namespace tavlo
