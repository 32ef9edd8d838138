// A hotkey centre: registers global shortcuts, one per action, and turns their presses and
// releases into HotkeyEvent values for one callback (`onEvent`) and a stream (`events`).
//
// The application keeps two: the main centre, in which the hotkey coordinator registers every
// bound action, and one borrowed by the paste-key interception while a queue runs. Both share the
// process's HotkeyDispatcher, which numbers their hot keys on one sequence and hands each event
// to the centre that registered it (each centre passes on the others'). A centre refuses a
// combination another of its actions holds, one the system reserves, one registered elsewhere in
// the process, and one held by another application (heldByAnotherProgram, so it can be told).
//
// The interception centre registers its combination as an interception grab (Mode::interception):
// a stroke the program posted itself passes through it to the focused window.
//
// Confined to the main executor: operations, events and the callback all run there.
#pragma once

#include "Platform/Concurrency/AsyncStream.h"
#include "Platform/Desktop/KeyGrabbing.h"
#include "Platform/Log/Logger.h"
#include "TavloDomain/HotkeyAction.h"
#include "TavloDomain/KeyCombo.h"
#include "TavloHotkeys/HotkeyDispatcher.h"
#include "TavloHotkeys/HotkeyError.h"
#include "TavloHotkeys/HotkeyEvent.h"
#include "TavloHotkeys/SymbolicHotkeys.h"

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace tavlo {

class HotkeyCenter {
public:
    struct Registration {
        KeyCombo combo;
        std::uint32_t hotKeyID;
        HotkeyDispatcher::HotKeyRef reference;
    };

    explicit HotkeyCenter(std::shared_ptr<HotkeyDispatcher> dispatcher, KeyGrabbing::Mode mode = KeyGrabbing::Mode::shortcut,
                          SymbolicHotkeys::Source reservedShortcuts = SymbolicHotkeys::liveSource());
    // Gives every hot key back without events and ends `events`.
    ~HotkeyCenter();
    HotkeyCenter(const HotkeyCenter&) = delete;
    HotkeyCenter& operator=(const HotkeyCenter&) = delete;

    // Binds the combination to the action, replacing the action's earlier combination once the new
    // one is registered; throws HotkeyError and then leaves the earlier one working.
    void register_(KeyCombo combo, const HotkeyAction& action);
    // Does nothing when the action holds no registration.
    void unregister(const HotkeyAction& action);
    void unregisterAll();

    std::unordered_map<HotkeyAction, KeyCombo> registeredCombos() const;
    bool isSystemReserved(const KeyCombo& combo) const;

    // Every event the centre emits; unbounded, and it ends with the centre.
    AsyncStream<HotkeyEvent>& events() { return events_; }
    // Called with every event, before the stream receives it; anyone may replace it.
    std::function<void(const HotkeyEvent&)> onEvent;

    HotkeyDispatcher& dispatcher() { return *dispatcher_; }

private:
    using EventChannel = std::pair<AsyncStream<HotkeyEvent>, AsyncStream<HotkeyEvent>::Continuation>;

    HotkeyCenter(std::shared_ptr<HotkeyDispatcher> dispatcher, KeyGrabbing::Mode mode, SymbolicHotkeys::Source reservedShortcuts,
                 EventChannel events);

    // Gives the hot key back to the desktop and ends the action's hold with a release.
    void releaseHotKey(const HotkeyAction& action, const Registration& registration);
    std::int32_t handle(HotKeyID id, HotkeyEvent::Phase phase);
    void emit(const HotkeyEvent& event);
    // Removes the handler when no registration is left, forgetting every hold.
    void removeHandlerIfIdle();

    const std::shared_ptr<HotkeyDispatcher> dispatcher_;
    const KeyGrabbing::Mode mode_;
    const SymbolicHotkeys::Source reservedShortcuts_;
    const Logger logger_;
    AsyncStream<HotkeyEvent>::Continuation continuation_;
    AsyncStream<HotkeyEvent> events_;

    std::unordered_map<HotkeyAction, Registration> registrations_;
    std::unordered_map<std::uint32_t, HotkeyAction> actionsByHotKeyID_;
    std::unordered_set<HotkeyAction> pressedActions_;
    std::optional<HotkeyDispatcher::HandlerRef> eventHandler_;
};

} // namespace tavlo
