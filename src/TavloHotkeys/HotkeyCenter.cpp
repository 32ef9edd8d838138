#include "TavloHotkeys/HotkeyCenter.h"

#include "TavloHotkeys/HotkeyStatus.h"
#include "TavloSupport/Log.h"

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
    for (const auto& [action, registration] : registrations_)
        dispatcher_->unregisterHotKey(registration.reference);
    if (eventHandler_)
        dispatcher_->removeHandler(*eventHandler_);
    continuation_.finish();
}

void HotkeyCenter::register_(KeyCombo combo, const HotkeyAction& action)
{
    const auto earlier = registrations_.find(action);
    if (earlier != registrations_.end() && earlier->second.combo == combo)
        return;
    for (const auto& [holder, registration] : registrations_) {
        if (registration.combo == combo)
            throw HotkeyError::alreadyRegisteredInTavlo();
    }
    if (isSystemReserved(combo))
        throw HotkeyError::systemReserved();

    if (!eventHandler_) {
        const HotkeyDispatcher::Installation installed =
            dispatcher_->installHandler([this](HotKeyID id, HotkeyEvent::Phase phase) { return handle(id, phase); });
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

    if (earlier != registrations_.end()) {
        // Released as unregister() does, with the event handler kept: a registration remains.
        const Registration replaced = earlier->second;
        registrations_.erase(earlier);
        actionsByHotKeyID_.erase(replaced.hotKeyID);
        releaseHotKey(action, replaced);
    }
    registrations_.insert_or_assign(action, Registration{combo, hotKeyID, *registered.reference});
    actionsByHotKeyID_.insert_or_assign(hotKeyID, action);
}

void HotkeyCenter::unregister(const HotkeyAction& action)
{
    const auto found = registrations_.find(action);
    if (found == registrations_.end())
        return;
    const Registration registration = found->second;
    registrations_.erase(found);
    actionsByHotKeyID_.erase(registration.hotKeyID);
    releaseHotKey(action, registration);
    removeHandlerIfIdle();
}

void HotkeyCenter::unregisterAll()
{
    std::vector<HotkeyAction> actions;
    for (const auto& [action, registration] : registrations_)
        actions.push_back(action);
    for (const HotkeyAction& action : actions)
        unregister(action);
}

std::unordered_map<HotkeyAction, KeyCombo> HotkeyCenter::registeredCombos() const
{
    std::unordered_map<HotkeyAction, KeyCombo> combos;
    for (const auto& [action, registration] : registrations_)
        combos.emplace(action, registration.combo);
    return combos;
}

bool HotkeyCenter::isSystemReserved(const KeyCombo& combo) const
{
    // Read afresh each time, so a shortcut the user switches on or off counts at once.
    return SymbolicHotkeys::reservedCombos(SymbolicHotkeys::entries(reservedShortcuts_)).contains(combo);
}

void HotkeyCenter::releaseHotKey(const HotkeyAction& action, const Registration& registration)
{
    if (const std::int32_t status = dispatcher_->unregisterHotKey(registration.reference); status != HotkeyStatus::noErr)
        logger_.error("UnregisterEventHotKey failed with status {}", status);
    if (pressedActions_.contains(action))
        emit({action, HotkeyEvent::Phase::released});
}

std::int32_t HotkeyCenter::handle(HotKeyID id, HotkeyEvent::Phase phase)
{
    if (id.signature != HotKeyID::tavloSignature)
        return HotkeyStatus::eventNotHandledErr;
    const auto found = actionsByHotKeyID_.find(id.id);
    if (found == actionsByHotKeyID_.end())
        return HotkeyStatus::eventNotHandledErr;
    const HotkeyAction action = found->second;
    if (phase == HotkeyEvent::Phase::pressed) {
        if (pressedActions_.insert(action).second)
            emit({action, HotkeyEvent::Phase::pressed});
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
