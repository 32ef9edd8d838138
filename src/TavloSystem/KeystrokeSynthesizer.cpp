#include "TavloSystem/KeystrokeSynthesizer.h"

#include "Platform/Concurrency/SystemContinuousClock.h"
#include "Platform/Desktop/X11Error.h"
#include "Platform/Desktop/XTestKeyPoster.h"
#include "Platform/Desktop/XTestModifierPlan.h"
#include "Platform/Desktop/XkbKeyCodes.h"
#include "Platform/Text/Characters.h"
#include "Platform/Text/UTF8.h"
#include "TavloSupport/Log.h"

#include <map>
#include <mutex>
#include <variant>

namespace tavlo {

namespace {

constexpr std::size_t largestChunk = 20;

std::size_t utf16Length(std::string_view character)
{
    std::size_t units = 0;
    for (const char32_t codePoint : codePoints(character))
        units += codePoint >= 0x10000 ? 2 : 1;
    return units;
}

} // namespace

// From the desktop layer's one table of modifier keys (command on Ctrl, control on Super).
std::vector<std::uint32_t> KeystrokeSynthesizer::modifierKeys(std::uint64_t flags)
{
    KeyCombo::Modifiers modifiers;
    if ((flags & KeyEvent::commandFlag) != 0)
        modifiers.insert(KeyCombo::Modifiers::command);
    if ((flags & KeyEvent::controlFlag) != 0)
        modifiers.insert(KeyCombo::Modifiers::control);
    if ((flags & KeyEvent::shiftFlag) != 0)
        modifiers.insert(KeyCombo::Modifiers::shift);
    if ((flags & KeyEvent::alternateFlag) != 0)
        modifiers.insert(KeyCombo::Modifiers::option);
    return XkbKeyCodes::modifierKeys(modifiers.rawValue);
}

namespace {

// The XTEST poster of one display, opened at first use and again after a failure.
class LivePoster {
public:
    explicit LivePoster(std::string displayName) : displayName_(std::move(displayName)) { }

    XTestKeyPoster* poster()
    {
        std::lock_guard lock(mutex_);
        if (!poster_) {
            try {
                poster_ = std::make_unique<XTestKeyPoster>(displayName_);
            } catch (const X11Error&) {
                return nullptr;
            }
        }
        return poster_.get();
    }
    void forget()
    {
        std::lock_guard lock(mutex_);
        poster_.reset();
    }

private:
    std::mutex mutex_;
    std::string displayName_;
    std::unique_ptr<XTestKeyPoster> poster_;
};

// A key going down or up, with the modifier keys its stroke carries.
struct KeyAction {
    std::uint32_t key = 0;
    bool isDown = true;
    std::vector<std::uint32_t> modifiers;
};

// What one event becomes: a key action, or text to type.
using Action = std::variant<KeyAction, std::u32string>;

Action actionFor(const KeyEvent& event)
{
    if (event.unicodeText)
        return event.isKeyDown ? codePoints(*event.unicodeText) : std::u32string();
    const std::optional<std::uint32_t> key = XkbKeyCodes::evdevCode(event.keyCode);
    if (!key)
        throw SynthesisError(SynthesisError::Code::eventCreationFailed);
    return KeyAction{*key, event.isKeyDown, KeystrokeSynthesizer::modifierKeys(event.flags)};
}

// Posts the actions so that each stroke carries exactly its own modifiers: the modifier keys the
// user still holds are lifted around each key of ours (or each typed text) and pressed again after.
// A key pressed and released at once is planned and posted in one step no other client's keys
// enter (XTestKeyPoster::postPlanned): a hand that types the next chord through XTEST while the
// stroke goes out can neither lend it a modifier planned away nor have one lifted by its restore.
void postActions(XTestKeyPoster& poster, const std::vector<Action>& actions)
{
    std::map<std::uint32_t, std::vector<XTestKeyStroke>> restoresAfterRelease;
    for (std::size_t index = 0; index < actions.size(); ++index) {
        const Action& action = actions[index];
        if (const auto* text = std::get_if<std::u32string>(&action)) {
            if (text->empty())
                continue;
            const XTestModifierPlan plan = XTestModifierPlan::make({}, poster.modifierState());
            poster.post(plan.before);
            poster.type(*text);
            poster.post(plan.after);
            continue;
        }
        const KeyAction& key = std::get<KeyAction>(action);
        if (key.isDown) {
            const KeyAction* next = index + 1 < actions.size() ? std::get_if<KeyAction>(&actions[index + 1]) : nullptr;
            const bool releasedAtOnce = next != nullptr && !next->isDown && next->key == key.key;
            poster.postPlanned([&](const KeyboardModifierState& state) {
                XTestModifierPlan plan = XTestModifierPlan::make(key.modifiers, state);
                std::vector<XTestKeyStroke> strokes = std::move(plan.before);
                // The server drops a press of a key that is already down: a hand holding the paste
                // key for its next press would swallow ours, and the window would never paste.
                // Lifted first, always: while a grab holds the keyboard frozen the key state read
                // lags the hand's queued press, and lifting a key that is up does nothing.
                strokes.push_back({key.key, false});
                strokes.push_back({key.key, true});
                if (!releasedAtOnce) {
                    restoresAfterRelease[key.key] = std::move(plan.after);
                    return strokes;
                }
                strokes.push_back({key.key, false});
                strokes.insert(strokes.end(), plan.after.begin(), plan.after.end());
                return strokes;
            });
            if (releasedAtOnce)
                ++index;
            continue;
        }
        std::vector<XTestKeyStroke> strokes{{key.key, false}};
        if (const auto restore = restoresAfterRelease.find(key.key); restore != restoresAfterRelease.end()) {
            strokes.insert(strokes.end(), restore->second.begin(), restore->second.end());
            restoresAfterRelease.erase(restore);
        }
        poster.post(strokes);
    }
}

} // namespace

KeystrokeSynthesizer::KeystrokeSynthesizer(std::shared_ptr<KeyboardLayoutResolving> layout, std::string displayName)
    : KeystrokeSynthesizer(std::move(layout), xtestEnvironment(std::move(displayName)))
{
}

KeystrokeSynthesizer::KeystrokeSynthesizer(std::shared_ptr<KeyboardLayoutResolving> layout, Environment environment)
    : layout_(std::move(layout)), environment_(std::move(environment))
{
}

KeystrokeSynthesizer::Environment KeystrokeSynthesizer::xtestEnvironment(std::string displayName)
{
    auto live = std::make_shared<LivePoster>(std::move(displayName));
    return {
        .canPostEvents = [live] { return live->poster() != nullptr; },
        .isSecureInputActive = [] { return false; },
        .post =
            [live](const std::vector<KeyEvent>& events) {
                // Every event is translated before any is posted, so a bad one posts nothing.
                std::vector<Action> actions;
                for (const KeyEvent& event : events)
                    actions.push_back(actionFor(event));
                XTestKeyPoster* poster = live->poster();
                if (poster == nullptr)
                    throw SynthesisError(SynthesisError::Code::eventCreationFailed);
                try {
                    postActions(*poster, actions);
                } catch (const X11Error&) {
                    live->forget();
                    throw SynthesisError(SynthesisError::Code::eventCreationFailed);
                }
            },
        .heldKeys =
            [live](std::uint64_t flags) {
                XTestKeyPoster* poster = live->poster();
                if (poster == nullptr)
                    return HeldKeys{};
                try {
                    const KeyboardModifierState state = poster->modifierState();
                    return HeldKeys{!state.otherHeldKeys.empty(), state.holdsModifiersBeyond(modifierKeys(flags))};
                } catch (const X11Error&) {
                    live->forget();
                    return HeldKeys{};
                }
            },
        .clock = &SystemContinuousClock::shared(),
    };
}

// Two waits, each bounded; the clock is read afresh after each sleep, so a late wake-up counts.
Task<void> KeystrokeSynthesizer::waitForTheUsersKeys(std::uint64_t flags)
{
    if (!environment_.heldKeys || environment_.clock == nullptr)
        co_return;
    ContinuousClock& clock = *environment_.clock;
    const Duration start = clock.now();
    while (environment_.heldKeys(flags).other && clock.now() - start < otherKeysWait) {
        [[maybe_unused]] const bool slept = co_await clock.sleep(heldKeysPoll);
    }
    const Duration released = clock.now();
    while (environment_.heldKeys(flags).extraModifiers && clock.now() - released < modifiersWait) {
        [[maybe_unused]] const bool slept = co_await clock.sleep(heldKeysPoll);
    }
}

void KeystrokeSynthesizer::checkPermission() const
{
    if (!environment_.canPostEvents()) {
        Log::logger(Log::Category::paste).error("Key synthesis refused: PostEvent access is not granted");
        throw SynthesisError(SynthesisError::Code::notTrusted);
    }
    if (environment_.isSecureInputActive()) {
        Log::logger(Log::Category::paste).notice("Key synthesis refused: secure input is active");
        throw SynthesisError(SynthesisError::Code::secureInputActive);
    }
}

void KeystrokeSynthesizer::postLogged(const std::vector<KeyEvent>& events) const
{
    try {
        environment_.post(events);
    } catch (const SynthesisError& error) {
        Log::logger(Log::Category::paste).error("Key synthesis failed: {}", publicValue(error.caseName()));
        throw;
    }
}

Task<void> KeystrokeSynthesizer::pasteShortcut()
{
    checkPermission();
    co_await waitForTheUsersKeys(KeyEvent::commandFlag);
    const std::optional<std::uint32_t> found = co_await layout_->keyCode("v");
    std::uint16_t key = ansiV;
    if (found && *found <= 0xFFFF)
        key = static_cast<std::uint16_t>(*found);
    else
        Log::logger(Log::Category::paste).notice("No key produces \"v\" in the current layout; using the ANSI key code");
    postLogged({{key, true, KeyEvent::commandFlag, std::nullopt}, {key, false, KeyEvent::commandFlag, std::nullopt}});
}

Task<void> KeystrokeSynthesizer::post(KeyCombo stored)
{
    checkPermission();
    // Posted as the user presses it: on the key that types its symbol now.
    const KeyboardLayoutResolving::PressedCombo pressed = co_await layout_->pressedCombo(stored);
    const KeyCombo combo = pressed.combo;
    if (combo.keyCode > 0xFFFF)
        throw SynthesisError(SynthesisError::Code::eventCreationFailed);
    std::uint64_t flags = 0;
    if (combo.modifiers.contains(KeyCombo::Modifiers::command))
        flags |= KeyEvent::commandFlag;
    if (combo.modifiers.contains(KeyCombo::Modifiers::shift))
        flags |= KeyEvent::shiftFlag;
    if (combo.modifiers.contains(KeyCombo::Modifiers::option))
        flags |= KeyEvent::alternateFlag;
    if (combo.modifiers.contains(KeyCombo::Modifiers::control))
        flags |= KeyEvent::controlFlag;
    co_await waitForTheUsersKeys(flags);
    const auto key = static_cast<std::uint16_t>(combo.keyCode);
    postLogged({{key, true, flags, std::nullopt}, {key, false, flags, std::nullopt}});
}

Task<void> KeystrokeSynthesizer::type(std::string text)
{
    checkPermission();
    std::vector<KeyEvent> events;
    for (std::string& chunk : chunks(text)) {
        events.push_back({0, true, 0, chunk});
        events.push_back({0, false, 0, std::move(chunk)});
    }
    if (events.empty())
        co_return;
    co_await waitForTheUsersKeys(0);
    postLogged(events);
}

std::vector<std::string> KeystrokeSynthesizer::chunks(const std::string& text)
{
    std::vector<std::string> pieces;
    std::string current;
    std::size_t currentUnits = 0;
    CharacterIterator characters(text);
    while (const std::optional<std::string_view> character = characters.next()) {
        const std::size_t units = utf16Length(*character);
        if (!current.empty() && currentUnits + units > largestChunk) {
            pieces.push_back(std::move(current));
            current.clear();
            currentUnits = 0;
        }
        current.append(*character);
        currentUnits += units;
    }
    if (!current.empty())
        pieces.push_back(std::move(current));
    return pieces;
}

} // namespace tavlo
