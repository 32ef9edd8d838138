// A hotkey centre: registers global shortcuts, one per action, and turns their presses and
// releases into HotkeyEvent values for one callback (`onEvent`) and a stream (`events`).
//
// The application keeps two: the main centre, in which the hotkey coordinator registers every
// bound action, and one borrowed by the paste-key interception while a queue runs. Both share the
// process's HotkeyDispatcher, which numbers their hot keys on one sequence and hands each event
// to the centre that registered it (each centre passes on the others'). A centre refuses a
// combination another of its actions holds, one the desktop reserves (its published bindings:
// SymbolicHotkeys.h), one registered elsewhere in the process, and one held by another
// application (heldByAnotherProgram, so it can be told).
//
// The interception centre registers its combinations as interception grabs (Mode::interception):
// a stroke the program posted itself passes through them to the focused window, and each press
// names the combination pressed and the window in front. One action may hold several
// combinations there (`registerAlso`), each of which fires it.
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
                          SymbolicHotkeys::Source reservedShortcuts = SymbolicHotkeys::noShortcuts());
    // Gives every hot key back without events and ends `events`.
    ~HotkeyCenter();
    HotkeyCenter(const HotkeyCenter&) = delete;
    HotkeyCenter& operator=(const HotkeyCenter&) = delete;

    // Binds the combination to the action, replacing the action's earlier combinations once the new
    // one is registered; throws HotkeyError and then leaves the earlier ones working.
    void register_(KeyCombo combo, const HotkeyAction& action);
    // Binds one more combination to an action that holds one, so that either fires it; throws
    // HotkeyError as register_ does, and throws std::logic_error for an action that holds none.
    void registerAlso(KeyCombo combo, const HotkeyAction& action);
    // Gives back every combination of the action; does nothing when it holds none.
    void unregister(const HotkeyAction& action);
    void unregisterAll();

    // Each action with the combination register_ bound it to.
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

    // Refuses a combination another registration of the centre holds, or the system reserves.
    void checkFree(const KeyCombo& combo) const;
    // Registers the combination with the dispatcher (installing the centre's handler first);
    // throws HotkeyError.
    Registration registerHotKey(const KeyCombo& combo);
    // Gives the action's hot keys back to the desktop and ends its hold with a release.
    void releaseHotKeys(const HotkeyAction& action, const std::vector<Registration>& registrations);
    std::int32_t handle(HotKeyID id, HotkeyEvent::Phase phase, std::optional<std::uint32_t> frontWindow);
    void emit(const HotkeyEvent& event);
    // Removes the handler when no registration is left, forgetting every hold.
    void removeHandlerIfIdle();

    const std::shared_ptr<HotkeyDispatcher> dispatcher_;
    const KeyGrabbing::Mode mode_;
    const SymbolicHotkeys::Source reservedShortcuts_;
    const Logger logger_;
    AsyncStream<HotkeyEvent>::Continuation continuation_;
    AsyncStream<HotkeyEvent> events_;

    // The combination register_ bound first, then those registerAlso added.
    std::unordered_map<HotkeyAction, std::vector<Registration>> registrations_;
    std::unordered_map<std::uint32_t, HotkeyAction> actionsByHotKeyID_;
    std::unordered_set<HotkeyAction> pressedActions_;
    std::optional<HotkeyDispatcher::HandlerRef> eventHandler_;
};

} // namespace tavlo
