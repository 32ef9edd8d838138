// The pasting test window's connection, event loop and clipboard requests.
#include "TestSupport/PastingTestWindow.h"

#include "Platform/Files/WakeSignal.h"
#include "Platform/Desktop/X11Connection.h"
#include "Platform/Desktop/XkbKeyCodes.h"

#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace tavlo::testing {

namespace {

// Comes to 4 MiB (1048576 units of 4 bytes), the most that contentArrived reads.
constexpr std::uint32_t largestContent = 1 << 20; // in 32-bit units, as X counts them
// Drops the pointer button bits above the eight modifier bits. Lock bits stay in, so a key pressed
// with Caps Lock on counts as modified.
constexpr std::uint16_t modifierMasks = 0xff;

// The key at the position of V, which types "v" in the test server's default layout.
xcb_keycode_t vKeycode()
{
    return static_cast<xcb_keycode_t>(XkbKeyCodes::xKeycode(*XkbKeyCodes::evdevCode(9)));
}

bool isModifierKey(xcb_keycode_t keycode)
{
    // An X keycode is the evdev code plus 8, so the 8 comes off before the lookup: left Shift is
    // 50 to X and 42 in evdev.
    static const std::vector<std::uint32_t> modifiers = XkbKeyCodes::modifierKeys(0xffffffffu);
    return std::find(modifiers.begin(), modifiers.end(), static_cast<std::uint32_t>(keycode - 8u)) != modifiers.end();
}

// The key at the position of Insert.
xcb_keycode_t insertKeycode()
{
    return static_cast<xcb_keycode_t>(XkbKeyCodes::xKeycode(*XkbKeyCodes::evdevCode(0x72)));
}

} // namespace

// Shared by the test's thread and the event thread: `mutex` guards pastes, pastesArrived and keys,
// while window and the atoms are set before the thread starts and not changed after.
struct PastingTestWindow::State {
    State(const std::string& displayName, const std::string& targetName, Placement placement)
        : displayName(displayName), connection(displayName)
    {
        if (!stop.isOpen())
            throw std::runtime_error("The pasting test window could not open its wake descriptor");
        window = connection.createWindow(XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_PROPERTY_CHANGE);
        clipboard = connection.atom("CLIPBOARD");
        primary = connection.atom("PRIMARY");
        target = connection.atom(targetName);
        property = connection.atom("TAVLO_TEST_PASTE");
        nameAsAnApplication();
        // A window manager is only asked to map windows without override-redirect, so that is
        // cleared before the map request. Focus is left alone, since the window may not be
        // viewable yet and the server would refuse.
        if (placement == Placement::managed) {
            const std::uint32_t notOverriding = 0;
            xcb_change_window_attributes(connection.raw(), window, XCB_CW_OVERRIDE_REDIRECT, &notOverriding);
            const std::uint32_t size[] = {320, 200};
            xcb_configure_window(connection.raw(), window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
            xcb_map_window(connection.raw(), window);
            xcb_flush(connection.raw());
            return;
        }
        xcb_map_window(connection.raw(), window);
        xcb_set_input_focus(connection.raw(), XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        // This is also a round trip: the server handles requests in order, so the reply shows what
        // the map and focus requests above led to.
        X11Reply<xcb_get_input_focus_reply_t> focus(
            xcb_get_input_focus_reply(connection.raw(), xcb_get_input_focus(connection.raw()), nullptr));
        if (!focus || focus->focus != window)
            throw std::runtime_error("The pasting test window did not get the keyboard focus");
    }

    // Its class and process, as toolkits set them: what tells the desktop which application a
    // window belongs to.
    void nameAsAnApplication()
    {
        static constexpr char windowClass[] = "tavlo-pasting-test\0TavloPastingTest";
        // The size counts the zero after each name: 18 + 1 + 16 + 1 = 36 bytes.
        xcb_change_property(connection.raw(), XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof windowClass,
                            windowClass);
        const auto processID = static_cast<std::uint32_t>(getpid());
        xcb_change_property(connection.raw(), XCB_PROP_MODE_REPLACE, window, connection.atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1,
                            &processID);
    }

    void run()
    {
        while (X11Event event = connection.nextEvent(stop.descriptor())) {
            // The top bit marks events sent by another client, as selection answers are: 31
            // arrives as 159 and matches only once masked.
            const std::uint8_t type = event->response_type & 0x7f;
            if (type == XCB_KEY_PRESS)
                keyPressed(reinterpret_cast<const xcb_key_press_event_t&>(*event));
            else if (type == XCB_SELECTION_NOTIFY)
                contentArrived(reinterpret_cast<const xcb_selection_notify_event_t&>(*event));
        }
    }

    // Ctrl+V asks the clipboard's owner for the content, as a text field does, Shift+Insert the
    // owner of PRIMARY, as a terminal does; a key pressed without modifiers is noted.
    void keyPressed(const xcb_key_press_event_t& key)
    {
        if ((key.state & modifierMasks) == 0) {
            // The state is the one just before the press, so Ctrl pressed alone arrives with state
            // 0 and would otherwise be noted.
            if (!isModifierKey(key.detail))
                noteKey(key.detail);
            return;
        }
        xcb_atom_t selection = XCB_NONE;
        // Further modifiers do not prevent a paste: Ctrl+Shift+V (state 5) still asks for
        // CLIPBOARD.
        if (key.detail == vKeycode() && (key.state & controlMask) != 0)
            selection = clipboard;
        else if (key.detail == insertKeycode() && (key.state & shiftMask) != 0)
            selection = primary;
        if (selection == XCB_NONE)
            return;
        // The answer carries no modifiers, so they wait here for contentArrived, which runs later
        // on this same thread.
        pressModifiers = key.state & modifierMasks;
        pressSelection = selection == primary ? "PRIMARY" : "CLIPBOARD";
        xcb_convert_selection(connection.raw(), window, selection, target, property, key.time);
        connection.flush();
    }

    void noteKey(xcb_keycode_t keycode)
    {
        // Keys without a virtual key code are dropped. Tab is X keycode 23, evdev 15, and is noted
        // as 48.
        const std::optional<std::uint32_t> keyCode = XkbKeyCodes::virtualKeyCode(keycode - 8u);
        if (!keyCode)
            return;
        std::lock_guard lock(mutex);
        // Counts pastes whose answer came, not those asked for: a Tab handled before the first
        // Ctrl+V is answered gets 0, after it 1.
        keys.push_back({*keyCode, pastesArrived});
        arrived.notify_all();
    }

    void contentArrived(const xcb_selection_notify_event_t& notify)
    {
        std::string content;
        // A refusal names no property; it is still queued, as an empty paste, so nextPaste need
        // not run to its limit.
        if (notify.property != XCB_NONE) {
            X11Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
                connection.raw(), xcb_get_property(connection.raw(), 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, largestContent),
                nullptr));
            if (reply) {
                const auto* data = static_cast<const char*>(xcb_get_property_value(reply.get()));
                content.assign(data, static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
            }
        }
        std::lock_guard lock(mutex);
        pastes.push_back({std::move(content), pressModifiers, pressSelection});
        ++pastesArrived;
        arrived.notify_all();
    }

    const std::string displayName;
    X11Connection connection;
    WakeSignal stop;
    xcb_window_t window = XCB_NONE;
    xcb_atom_t clipboard = XCB_NONE;
    xcb_atom_t primary = XCB_NONE;
    xcb_atom_t target = XCB_NONE;
    xcb_atom_t property = XCB_NONE;
    std::uint16_t pressModifiers = 0; // used by the event thread only
    std::string pressSelection; // used by the event thread only

    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<Paste> pastes;
    // Not the size of `pastes`, which shrinks as nextPaste takes from it.
    std::size_t pastesArrived = 0;
    std::vector<KeyPress> keys;
    std::thread thread;
};

PastingTestWindow::PastingTestWindow(const std::string& displayName, std::string target, Placement placement)
    : state_(std::make_unique<State>(displayName, target, placement))
{
    // Started only once State is built, so a throwing constructor leaves no thread behind. The raw
    // pointer stays valid because the destructor joins before state_ goes.
    state_->thread = std::thread([state = state_.get()] { state->run(); });
}

PastingTestWindow::~PastingTestWindow()
{
    state_->stop.wake();
    // Until this join the connection belongs to the event loop, so the window is destroyed after
    // it.
    state_->thread.join();
    state_->connection.destroyWindow(state_->window);
    state_->connection.flush();
}

std::optional<PastingTestWindow::Paste> PastingTestWindow::nextPaste(std::chrono::milliseconds limit)
{
    std::unique_lock lock(state_->mutex);
    // `arrived` is notified for key presses too, so a wake alone does not mean a paste.
    if (!state_->arrived.wait_for(lock, limit, [&] { return !state_->pastes.empty(); }))
        return std::nullopt;
    Paste paste = std::move(state_->pastes.front());
    state_->pastes.pop_front();
    return paste;
}

std::vector<PastingTestWindow::KeyPress> PastingTestWindow::keyPresses(std::size_t count, std::chrono::milliseconds limit)
{
    std::unique_lock lock(state_->mutex);
    // `count` is a total since the window was made, as keys are not removed: after two were read,
    // waiting for one more takes 3. At the limit the list may be shorter.
    state_->arrived.wait_for(lock, limit, [&] { return state_->keys.size() >= count; });
    return state_->keys;
}

std::uint32_t PastingTestWindow::window() const
{
    return state_->window;
}

// On a connection of its own: the window's connection belongs to its event thread.
bool PastingTestWindow::isKeyDown(std::uint32_t evdevCode) const
{
    X11Connection connection(state_->displayName);
    X11Reply<xcb_query_keymap_reply_t> keymap(xcb_query_keymap_reply(connection.raw(), xcb_query_keymap(connection.raw()), nullptr));
    const std::uint32_t keycode = XkbKeyCodes::xKeycode(evdevCode);
    // One bit per keycode, 8 to a byte: V is evdev 47, keycode 55, so byte 6, bit 7. Without a
    // reply the key counts as not down.
    return keymap && (keymap->keys[keycode / 8] & (1u << (keycode % 8))) != 0;
}

} // namespace tavlo::testing
