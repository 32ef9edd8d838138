#include "TavloHotkeys/HotkeyDispatcher.h"

#include "Platform/Concurrency/Spawn.h"
#include "TavloHotkeys/HotkeyStatus.h"
#include "TavloSupport/Log.h"

#include <algorithm>

namespace tavlo {

namespace {

Task<void> logCombination(std::shared_ptr<KeyboardLayoutResolving> layout, KeyCombo combo, Logger logger, bool isError, std::string format)
{
    const std::string shown = co_await layout->displayString(combo);
    if (isError)
        logger.error(format, publicValue(shown));
    else
        logger.notice(format, publicValue(shown));
}

} // namespace

std::shared_ptr<HotkeyDispatcher> HotkeyDispatcher::make(std::shared_ptr<KeyGrabbing> grabs, Executor& mainExecutor,
                                                         std::shared_ptr<KeyboardLayoutResolving> layout)
{
    auto dispatcher = std::make_shared<HotkeyDispatcher>(Private{}, std::move(grabs), mainExecutor, std::move(layout));
    dispatcher->listen();
    return dispatcher;
}

HotkeyDispatcher::HotkeyDispatcher(Private, std::shared_ptr<KeyGrabbing> grabs, Executor& mainExecutor,
                                   std::shared_ptr<KeyboardLayoutResolving> layout)
    : grabs_(std::move(grabs)), mainExecutor_(mainExecutor), layout_(std::move(layout)), logger_(Log::logger(Log::Category::hotkeys))
{
}

void HotkeyDispatcher::listen()
{
    if (!grabs_)
        return;
    // Reports come on the grab service's thread, which must never wait: they only hop.
    const std::weak_ptr<HotkeyDispatcher> weak = weak_from_this();
    Executor* main = &mainExecutor_;
    grabs_->setListener({
        [weak, main](const KeyGrabbing::Stroke& stroke) {
            main->execute([weak, stroke] {
                if (auto dispatcher = weak.lock())
                    dispatcher->deliver(stroke);
            });
        },
        [weak, main](KeyGrabbing::Handle grab, KeyGrabbing::Outcome outcome) {
            main->execute([weak, grab, outcome] {
                if (auto dispatcher = weak.lock())
                    dispatcher->reportLost(grab, outcome);
            });
        },
    });
}

HotkeyDispatcher::Installation HotkeyDispatcher::installHandler(Handler handler)
{
    if (!grabs_)
        return {HotkeyStatus::eventInternalErr, std::nullopt};
    const HandlerRef reference = ++lastHandler_;
    handlers_.emplace(reference, std::move(handler));
    return {HotkeyStatus::noErr, reference};
}

void HotkeyDispatcher::removeHandler(HandlerRef handler)
{
    handlers_.erase(handler);
}

HotkeyDispatcher::Registration HotkeyDispatcher::registerHotKey(KeyCombo combo, HotKeyID id, KeyGrabbing::Mode mode)
{
    if (!grabs_)
        return {HotkeyStatus::eventInternalErr, std::nullopt};
    const bool registered = std::any_of(hotKeys_.begin(), hotKeys_.end(), [&](const auto& entry) { return entry.second.combo == combo; });
    if (registered)
        return {HotkeyStatus::eventHotKeyExistsErr, std::nullopt};

    const KeyGrabbing::Result result = grabs_->grab(combo.keyCode, combo.modifiers.rawValue, mode);
    switch (result.outcome) {
    case KeyGrabbing::Outcome::granted:
        break;
    case KeyGrabbing::Outcome::taken:
        logNamed(combo, false, "Another application holds the shortcut {}; Tavlo cannot use it");
        return {HotkeyStatus::hotKeyHeldByAnotherClientErr, std::nullopt};
    case KeyGrabbing::Outcome::noSuchKey:
        return {HotkeyStatus::eventHotKeyInvalidErr, std::nullopt};
    case KeyGrabbing::Outcome::unavailable:
        return {HotkeyStatus::eventInternalErr, std::nullopt};
    }
    const HotKeyRef reference = ++lastHotKey_;
    hotKeys_.emplace(reference, HotKey{combo, id, result.handle});
    return {HotkeyStatus::noErr, reference};
}

std::int32_t HotkeyDispatcher::unregisterHotKey(HotKeyRef reference)
{
    const auto found = hotKeys_.find(reference);
    if (found == hotKeys_.end())
        return HotkeyStatus::eventHotKeyInvalidErr;
    const KeyGrabbing::Handle grab = found->second.grab;
    hotKeys_.erase(found);
    grabs_->ungrab(grab);
    return HotkeyStatus::noErr;
}

std::int32_t HotkeyDispatcher::dispatch(HotKeyID id, HotkeyEvent::Phase phase, std::optional<std::uint32_t> frontWindow)
{
    // A handler may install or remove handlers, its own included; each is looked up again
    // before it is called, so none runs after its removal.
    std::vector<HandlerRef> order;
    for (const auto& [reference, handler] : handlers_)
        order.insert(order.begin(), reference);
    for (const HandlerRef reference : order) {
        const auto found = handlers_.find(reference);
        if (found == handlers_.end())
            continue;
        const Handler handler = found->second;
        if (const std::int32_t status = handler(id, phase, frontWindow); status != HotkeyStatus::eventNotHandledErr)
            return status;
    }
    return HotkeyStatus::eventNotHandledErr;
}

std::vector<std::pair<KeyCombo, HotKeyID>> HotkeyDispatcher::registeredHotKeys() const
{
    std::vector<std::pair<KeyCombo, HotKeyID>> registered;
    for (const auto& [reference, hotKey] : hotKeys_)
        registered.emplace_back(hotKey.combo, hotKey.id);
    return registered;
}

void HotkeyDispatcher::deliver(const KeyGrabbing::Stroke& stroke)
{
    const auto found = std::find_if(hotKeys_.begin(), hotKeys_.end(), [&](const auto& entry) { return entry.second.grab == stroke.grab; });
    if (found == hotKeys_.end())
        return; // unregistered while the report was on its way
    dispatch(found->second.id, stroke.isPress ? HotkeyEvent::Phase::pressed : HotkeyEvent::Phase::released, stroke.frontWindow);
}

void HotkeyDispatcher::reportLost(KeyGrabbing::Handle grab, KeyGrabbing::Outcome outcome)
{
    const auto found = std::find_if(hotKeys_.begin(), hotKeys_.end(), [&](const auto& entry) { return entry.second.grab == grab; });
    if (found == hotKeys_.end())
        return;
    if (outcome == KeyGrabbing::Outcome::taken)
        logNamed(found->second.combo, false, "After a keyboard change another application holds the shortcut {}; it no longer works");
    else
        logNamed(found->second.combo, true, "After a keyboard change the shortcut {} could not be taken again");
}

void HotkeyDispatcher::logNamed(KeyCombo combo, bool isError, std::string format)
{
    spawnDetached(mainExecutor_, logCombination(layout_, combo, logger_, isError, std::move(format)));
}

} // namespace tavlo
