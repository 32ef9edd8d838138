// The dispatcher target of global shortcuts, shared by every hotkey centre of the process: it
// keeps the chain of event handlers, registers hot keys with the desktop's key grabs and hands
// each press and release to the handlers, newest first, until one takes it.
//
// It stands in for the event manager the centres were designed against. Hot-key identities
// ('TVLO' and a number) stay inside the process: the X server knows only grabs, and the
// dispatcher maps each grab back to its hot key. The server says nothing when a client grabs a
// combination it holds already, so the dispatcher refuses a combination registered in the process
// (by either centre) with eventHotKeyExistsErr itself; a combination another application holds
// is refused with hotKeyHeldByAnotherClientErr and a default-level line naming it. A grab lost after a keyboard
// change is logged too.
//
// Everything runs on the main executor: the grab service's reports hop onto it before they are
// dispatched, and the calls come from the centres there. The counter of hot-key numbers lives
// here, so that both centres count on one sequence.
#pragma once

#include "Platform/Concurrency/Executor.h"
#include "Platform/Desktop/KeyGrabbing.h"
#include "Platform/Log/Logger.h"
#include "TavloDomain/KeyCombo.h"
#include "TavloHotkeys/HotKeyID.h"
#include "TavloHotkeys/HotkeyEvent.h"
#include "TavloSystem/KeyboardLayoutResolving.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tavlo {

class HotkeyDispatcher final : public std::enable_shared_from_this<HotkeyDispatcher> {
    struct Private { };

public:
    using HandlerRef = std::uint64_t;
    using HotKeyRef = std::uint64_t;
    // Gives HotkeyStatus::eventNotHandledErr to pass the event on. `frontWindow` is the window in
    // front at a press of an interception grab.
    using Handler = std::function<std::int32_t(HotKeyID, HotkeyEvent::Phase, std::optional<std::uint32_t> frontWindow)>;

    struct Installation {
        std::int32_t status;
        std::optional<HandlerRef> handler;
    };
    struct Registration {
        std::int32_t status;
        std::optional<HotKeyRef> reference;
    };

    // Without grabs (no display server) nothing can be registered. `layout` names combinations in
    // log lines.
    static std::shared_ptr<HotkeyDispatcher> make(std::shared_ptr<KeyGrabbing> grabs, Executor& mainExecutor,
                                                  std::shared_ptr<KeyboardLayoutResolving> layout);
    HotkeyDispatcher(Private, std::shared_ptr<KeyGrabbing> grabs, Executor& mainExecutor, std::shared_ptr<KeyboardLayoutResolving> layout);

    Installation installHandler(Handler handler);
    void removeHandler(HandlerRef handler);

    // The next hot-key number: counts from 1, wrapping, and is never handed out twice in a run.
    std::uint32_t nextHotKeyNumber() { return ++lastHotKeyNumber_; }
    Registration registerHotKey(KeyCombo combo, HotKeyID id, KeyGrabbing::Mode mode);
    std::int32_t unregisterHotKey(HotKeyRef reference);

    // Hands the event to the handlers, newest first; the status of the one that took it, or
    // eventNotHandledErr.
    std::int32_t dispatch(HotKeyID id, HotkeyEvent::Phase phase, std::optional<std::uint32_t> frontWindow = std::nullopt);

    // The registered combinations and their hot keys.
    std::vector<std::pair<KeyCombo, HotKeyID>> registeredHotKeys() const;
    std::size_t handlerCount() const { return handlers_.size(); }

private:
    struct HotKey {
        KeyCombo combo;
        HotKeyID id;
        KeyGrabbing::Handle grab;
    };

    void listen();
    void deliver(const KeyGrabbing::Stroke& stroke);
    void reportLost(KeyGrabbing::Handle grab, KeyGrabbing::Outcome outcome);
    // Logs a line naming the combination, once the layout has named it.
    void logNamed(KeyCombo combo, bool isError, std::string format);

    const std::shared_ptr<KeyGrabbing> grabs_;
    Executor& mainExecutor_;
    const std::shared_ptr<KeyboardLayoutResolving> layout_;
    const Logger logger_;

    std::map<HandlerRef, Handler> handlers_;
    HandlerRef lastHandler_ = 0;
    std::map<HotKeyRef, HotKey> hotKeys_;
    HotKeyRef lastHotKey_ = 0;
    std::uint32_t lastHotKeyNumber_ = 0;
};

} // namespace tavlo
