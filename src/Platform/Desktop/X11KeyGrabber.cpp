#include "Platform/Desktop/X11KeyGrabber.h"

#include "Platform/Desktop/ShortcutKeys.h"
#include "Platform/Desktop/X11ModifierRows.h"
#include "Platform/Desktop/XTestEventRegistry.h"
#include "Platform/Desktop/XkbKeyCodes.h"

#include <xcb/xcb_keysyms.h>
// The XKB header names a field `explicit`, a keyword of C++.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <poll.h>
#include <pthread.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <future>
#include <optional>
#include <vector>

namespace tavlo {

namespace {

constexpr xcb_keysym_t numLockSymbol = 0xff7f;
constexpr xcb_keysym_t scrollLockSymbol = 0xff14;
constexpr std::size_t threadNameLength = 15;
constexpr std::uint32_t designShift = 0x200;

const char* answerName(KeyGrabRouter::Answer answer)
{
    switch (answer) {
    case KeyGrabRouter::Answer::none:
        return "nothing";
    case KeyGrabRouter::Answer::replay:
        return "replay";
    case KeyGrabRouter::Answer::step:
        return "step";
    }
    return "nothing";
}

KeyGrabRouter::Mode routerMode(KeyGrabbing::Mode mode)
{
    return mode == KeyGrabbing::Mode::shortcut ? KeyGrabRouter::Mode::shortcut : KeyGrabRouter::Mode::interception;
}

// The evdev keys that carry the keysym in the current mapping.
std::vector<std::uint32_t> keysOf(xcb_key_symbols_t* symbols, xcb_keysym_t keysym)
{
    std::vector<std::uint32_t> keys;
    X11Reply<xcb_keycode_t> keycodes(xcb_key_symbols_get_keycode(symbols, keysym));
    for (const xcb_keycode_t* keycode = keycodes.get(); keycode != nullptr && *keycode != XCB_NO_SYMBOL; ++keycode) {
        if (*keycode >= 8)
            keys.push_back(*keycode - 8u);
    }
    return keys;
}

// Sleeps until the descriptor is readable.
void waitUntilReadable(int descriptor)
{
    pollfd entry{descriptor, POLLIN, 0};
    while (poll(&entry, 1, -1) < 0 && errno == EINTR) { }
}

} // namespace

X11KeyGrabber::X11KeyGrabber(const std::string& displayName, std::string threadName) : connection_(displayName)
{
    if (!wake_.isOpen())
        throw X11Error("Cannot create the wake-up descriptor of the key grabs");
    enableXkb();
    modifiers_ = readModifiers();
    keymap_ = XkbKeymap::inEffectOn(connection_.raw());
    // Interned now, so that reading it at a press costs one round trip.
    activeWindowAtom_ = connection_.atom("_NET_ACTIVE_WINDOW");
    thread_ = std::thread([this, name = std::move(threadName)] { run(name); });
}

X11KeyGrabber::~X11KeyGrabber()
{
    stopping_ = true;
    wake_.wake();
    thread_.join();
}

template <typename Work> auto X11KeyGrabber::onReader(Work work) -> decltype(work())
{
    using Result = decltype(work());
    assert(std::this_thread::get_id() != thread_.get_id() && "the reader never waits for itself");
    std::packaged_task<Result()> task(std::move(work));
    std::future<Result> result = task.get_future();
    {
        std::lock_guard lock(jobsMutex_);
        jobs_.emplace_back([&task] { task(); });
    }
    wake_.wake();
    return result.get();
}

void X11KeyGrabber::setListener(Listener listener)
{
    onReader([this, &listener] { listener_ = std::move(listener); });
}

KeyGrabbing::Result X11KeyGrabber::grab(std::uint32_t keyCode, std::uint32_t modifiers, Mode mode)
{
    return onReader([&]() -> Result {
        std::vector<KeyGrabRouter::Key> keys = placedKeys(keyCode, modifiers);
        if (keys.empty())
            return {Outcome::noSuchKey};
        if (connection_.hasFailed())
            return {Outcome::unavailable};
        Grab grab{keyCode, modifiers, mode, std::move(keys), {}};
        // Watching from before the grab, so a stroke of ours that meets it is claimed.
        if (mode == Mode::interception && !watch_)
            watch_.emplace(XTestEventRegistry::shared().watch([this] { wake_.wake(); }));
        const Outcome outcome = take(grab);
        if (outcome != Outcome::granted) {
            updateWatch();
            return {outcome};
        }
        const Handle handle = ++lastHandle_;
        router_.add(handle, grab.keys, routerMode(mode));
        grabs_.emplace(handle, grab);
        return {Outcome::granted, handle};
    });
}

void X11KeyGrabber::ungrab(Handle handle)
{
    onReader([&] {
        const auto found = grabs_.find(handle);
        if (found == grabs_.end())
            return;
        giveBack(found->second);
        grabs_.erase(found);
        // A press of the grab activated a grab of the whole keyboard that lasts until its key
        // comes up; keys posted next must reach the focused window.
        if (router_.remove(handle))
            releaseKeyboard();
        xcb_flush(connection_.raw());
        updateWatch();
    });
}

void X11KeyGrabber::run(const std::string& threadName)
{
    const std::string kernelName =
        threadName.size() > threadNameLength ? threadName.substr(threadName.size() - threadNameLength) : threadName;
    pthread_setname_np(pthread_self(), kernelName.c_str());
    while (!stopping_.load()) {
        if (connection_.hasFailed()) {
            // The server went away and took every grab with it; calls are still answered.
            waitUntilReadable(wake_.descriptor());
            wake_.drain();
            runJobs();
            continue;
        }
        try {
            if (X11Event event = connection_.nextEvent(wake_.descriptor()))
                handle(*event);
            else
                wake_.drain();
            runJobs();
            coverSettledStrokes();
        } catch (const X11Error&) {
            continue;
        }
    }
    runJobs();
}

void X11KeyGrabber::runJobs()
{
    for (;;) {
        std::function<void()> job;
        {
            std::lock_guard lock(jobsMutex_);
            if (jobs_.empty())
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
}

void X11KeyGrabber::handle(const xcb_generic_event_t& event)
{
    const std::uint8_t type = event.response_type & 0x7f;
    if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE) {
        routeKey(reinterpret_cast<const xcb_key_press_event_t&>(event), type == XCB_KEY_PRESS);
        return;
    }
    if (type == XCB_MAPPING_NOTIFY) {
        const auto& notify = reinterpret_cast<const xcb_mapping_notify_event_t&>(event);
        if (notify.request != XCB_MAPPING_POINTER)
            keyboardChanged();
        return;
    }
    // XKB events share one event code and tell their kind in the second byte; state notices come
    // only for a change of the layout group.
    if (xkbFirstEvent_ != 0 && type == xkbFirstEvent_) {
        const std::uint8_t kind = reinterpret_cast<const xcb_xkb_new_keyboard_notify_event_t&>(event).xkbType;
        if (kind == XCB_XKB_NEW_KEYBOARD_NOTIFY || kind == XCB_XKB_MAP_NOTIFY || kind == XCB_XKB_STATE_NOTIFY)
            keyboardChanged();
    }
}

void X11KeyGrabber::routeKey(const xcb_key_press_event_t& event, bool isPress)
{
    std::optional<bool> claimed;
    const auto isOurs = [&claimed](std::uint8_t keycode, bool down) {
        claimed = XTestEventRegistry::shared().claim(keycode, down);
        return *claimed;
    };
    const KeyGrabRouter::Decision decision = router_.route(isPress, event.detail, event.state & modifiers_.relevantMask(), isOurs);
    logDecision(event, isPress, claimed, decision);
    const auto grab = decision.report ? grabs_.find(decision.report->grab) : grabs_.end();
    std::optional<std::uint32_t> frontWindow;
    if (grab != grabs_.end() && decision.report->isPress && grab->second.mode == Mode::interception)
        frontWindow = activeWindow();
    answer(decision.answer);
    if (grab == grabs_.end() || !listener_.onStroke)
        return;
    // The event's state holds the Shift a symbol's key may need; the combination is the grab's.
    listener_.onStroke({decision.report->grab, decision.report->isPress, grab->second.keyCode, grab->second.modifiers, frontWindow});
}

// What a lost or doubled paste is traced back to: every key the grabs brought here and what became of it.
void X11KeyGrabber::logDecision(const xcb_key_press_event_t& event, bool isPress, std::optional<bool> claimed,
                                const KeyGrabRouter::Decision& decision) const
{
    if (!logger_.isEnabled(LogLevel::debug))
        return;
    const char* ours = !claimed ? "not asked" : *claimed ? "ours" : "not ours";
    const char* report = !decision.report ? "none" : decision.report->isPress ? "press" : "release";
    logger_.debug("Key grab: {} of keycode {} with state {} at {}: {}, answered {}, reported {}",
                  publicValue(isPress ? "press" : "release"), static_cast<int>(event.detail), static_cast<int>(event.state),
                  static_cast<std::uint32_t>(event.time), publicValue(ours), publicValue(answerName(decision.answer)), publicValue(report));
}

// While the keyboard waits at the press, no key can move the focus elsewhere.
std::optional<std::uint32_t> X11KeyGrabber::activeWindow()
{
    xcb_connection_t* raw = connection_.raw();
    X11Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(raw, xcb_get_property(raw, 0, connection_.root(), activeWindowAtom_, XCB_ATOM_WINDOW, 0, 1), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return std::nullopt;
    const std::uint32_t window = *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    if (window == XCB_WINDOW_NONE)
        return std::nullopt;
    return window;
}

// The answer goes out at once: while an interception grab waits for it, no key reaches anyone.
void X11KeyGrabber::answer(KeyGrabRouter::Answer answer)
{
    xcb_connection_t* raw = connection_.raw();
    if (answer != KeyGrabRouter::Answer::none)
        ++answeredFreezes_;
    switch (answer) {
    case KeyGrabRouter::Answer::none:
        return;
    case KeyGrabRouter::Answer::replay:
        xcb_allow_events(raw, XCB_ALLOW_REPLAY_KEYBOARD, XCB_CURRENT_TIME);
        break;
    case KeyGrabRouter::Answer::step:
        xcb_allow_events(raw, XCB_ALLOW_SYNC_KEYBOARD, XCB_CURRENT_TIME);
        break;
    }
    xcb_flush(raw);
}

// The grab ends in one request, which thaws the keyboard too: thawed first (AsyncKeyboard), the keys
// queued behind the freeze, our posted paste key among them, were handed to this grab before the
// ungrab came and never reached the window.
void X11KeyGrabber::releaseKeyboard()
{
    xcb_ungrab_keyboard(connection_.raw(), XCB_CURRENT_TIME);
}

void X11KeyGrabber::updateWatch()
{
    const bool intercepts =
        std::any_of(grabs_.begin(), grabs_.end(), [](const auto& entry) { return entry.second.mode == Mode::interception; });
    if (!intercepts)
        watch_.reset();
}

// A round trip sent now is answered after the server has handed over every event of the strokes
// settled so far, unless one still waits behind a freeze we answer only while reading those events:
// then the round trip is made again.
void X11KeyGrabber::coverSettledStrokes()
{
    XTestEventRegistry& registry = XTestEventRegistry::shared();
    while (watch_ && !connection_.hasFailed()) {
        const XTestEventRegistry::Settlement settlement = registry.lastSettlement();
        if (settlement <= covered_)
            return;
        const std::uint64_t answered = answeredFreezes_;
        if (!connection_.roundTrip())
            return;
        while (X11Event event{xcb_poll_for_queued_event(connection_.raw())})
            handle(*event);
        if (answeredFreezes_ != answered)
            continue;
        covered_ = settlement;
        registry.covered(*watch_, settlement);
    }
}

void X11KeyGrabber::enableXkb()
{
    xcb_connection_t* raw = connection_.raw();
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(raw, &xcb_xkb_id);
    if (extension == nullptr || extension->present == 0)
        return;
    X11Reply<xcb_xkb_use_extension_reply_t> use(
        xcb_xkb_use_extension_reply(raw, xcb_xkb_use_extension(raw, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION), nullptr));
    if (!use || use->supported == 0)
        return;
    xkbFirstEvent_ = extension->first_event;
    const std::uint32_t detectable = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    X11Reply<xcb_xkb_per_client_flags_reply_t> flags(xcb_xkb_per_client_flags_reply(
        raw, xcb_xkb_per_client_flags(raw, XCB_XKB_ID_USE_CORE_KBD, detectable, detectable, 0, 0, 0), nullptr));
    const std::uint16_t changes = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY;
    // Of the keyboard's state only the group: every modifier press would come here otherwise.
    xcb_xkb_select_events_details_t details{};
    details.affectState = XCB_XKB_STATE_PART_GROUP_STATE;
    details.stateDetails = XCB_XKB_STATE_PART_GROUP_STATE;
    xcb_xkb_select_events_aux(raw, XCB_XKB_ID_USE_CORE_KBD, changes | XCB_XKB_EVENT_TYPE_STATE_NOTIFY, 0, changes, 0, 0, &details);
    connection_.flush();
}

X11GrabModifiers X11KeyGrabber::readModifiers()
{
    xcb_connection_t* raw = connection_.raw();
    X11Reply<xcb_get_modifier_mapping_reply_t> mapping(xcb_get_modifier_mapping_reply(raw, xcb_get_modifier_mapping(raw), nullptr));
    if (!mapping)
        return modifiers_;
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(raw);
    if (symbols == nullptr)
        return modifiers_;
    const std::vector<std::uint32_t> numLock = keysOf(symbols, numLockSymbol);
    const std::vector<std::uint32_t> scrollLock = keysOf(symbols, scrollLockSymbol);
    xcb_key_symbols_free(symbols);
    return X11GrabModifiers::make(modifierRows(*mapping), numLock, scrollLock);
}

void X11KeyGrabber::keyboardChanged()
{
    X11GrabModifiers fresh = readModifiers();
    const bool locksMoved = fresh.lockVariants() != modifiers_.lockVariants();
    modifiers_ = std::move(fresh);
    if (std::optional<XkbKeymap::InEffect> keymap = XkbKeymap::inEffectOn(connection_.raw()))
        keymap_ = std::move(keymap);
    for (auto& [handle, grab] : grabs_) {
        std::vector<KeyGrabRouter::Key> keys = placedKeys(grab.keyCode, grab.modifiers);
        if (keys == grab.keys && !locksMoved && !grab.held.empty())
            continue;
        giveBack(grab);
        grab.keys = std::move(keys);
        router_.add(handle, grab.keys, routerMode(grab.mode));
        const Outcome outcome = grab.keys.empty() ? Outcome::noSuchKey : take(grab);
        if (outcome != Outcome::granted && listener_.onLost)
            listener_.onLost(handle, outcome);
    }
}

std::vector<KeyGrabRouter::Key> X11KeyGrabber::placedKeys(std::uint32_t keyCode, std::uint32_t modifiers) const
{
    std::vector<KeyGrabRouter::Key> keys;
    const std::uint16_t mask = modifiers_.mask(modifiers);
    const std::uint16_t shift = modifiers_.mask(designShift);
    std::optional<ShortcutKeys::Placement> placement;
    if (keymap_)
        placement = ShortcutKeys::place(keyCode, *keymap_->keymap, keymap_->group);
    else if (const std::optional<std::uint32_t> evdev = XkbKeyCodes::evdevCode(keyCode))
        placement = ShortcutKeys::Placement{ShortcutKeys::Basis::fixed, {{*evdev, false}}};
    if (!placement)
        return keys;
    for (const ShortcutKeys::Key& key : placement->keys)
        keys.push_back({static_cast<std::uint8_t>(XkbKeyCodes::xKeycode(key.evdevCode)),
                        static_cast<std::uint16_t>(key.addsShift ? mask | shift : mask)});
    return keys;
}

KeyGrabbing::Outcome X11KeyGrabber::take(Grab& grab)
{
    xcb_connection_t* raw = connection_.raw();
    const std::uint8_t keyboardMode = grab.mode == Mode::shortcut ? XCB_GRAB_MODE_ASYNC : XCB_GRAB_MODE_SYNC;
    std::vector<xcb_void_cookie_t> cookies;
    for (const KeyGrabRouter::Key& key : grab.keys) {
        for (const std::uint16_t variant : modifiers_.lockVariants()) {
            const KeyGrabRouter::Key held{key.keycode, static_cast<std::uint16_t>(key.modifiers | variant)};
            grab.held.push_back(held);
            cookies.push_back(
                xcb_grab_key_checked(raw, 0, connection_.root(), held.modifiers, held.keycode, XCB_GRAB_MODE_ASYNC, keyboardMode));
        }
    }
    bool taken = false;
    bool failed = false;
    for (const xcb_void_cookie_t cookie : cookies) {
        X11Reply<xcb_generic_error_t> error(xcb_request_check(raw, cookie));
        if (error && error->error_code == XCB_ACCESS)
            taken = true;
        else if (error)
            failed = true;
    }
    if (taken || failed || connection_.hasFailed()) {
        giveBack(grab);
        return taken ? Outcome::taken : Outcome::unavailable;
    }
    return Outcome::granted;
}

// The grabs are given back as they were made, whatever the keymap and the lock bits are now.
void X11KeyGrabber::giveBack(Grab& grab)
{
    if (grab.held.empty())
        return;
    xcb_connection_t* raw = connection_.raw();
    for (const KeyGrabRouter::Key& held : grab.held)
        xcb_ungrab_key(raw, held.keycode, connection_.root(), held.modifiers);
    xcb_flush(raw);
    grab.held.clear();
}

} // namespace tavlo
