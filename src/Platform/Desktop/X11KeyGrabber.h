// Key grabs on an X server: passive grabs (XGrabKey) on the root window, answered by a thread of
// our own.
//
// Each grabber has its own connection and reader thread; every request goes through that thread,
// so nothing else reads its socket and the thread never waits for another thread. A call from
// outside queues its work, wakes the thread and waits for the answer (at most a round trip).
//
// A combination is grabbed on the keys that type its symbol in the keymap in effect, Shift added
// where the symbol needs it (ShortcutKeys), and on its position when no key types it. Each key is
// grabbed, checked, once for every combination of the lock bits (Caps Lock and whatever bits Num
// Lock and Scroll Lock hold), so that it fires whatever locks are on. When any variant is refused
// with BadAccess, another client holds it: the variants already taken are given back and the grab
// is `taken`. The X server says nothing when a client grabs a combination it already holds;
// callers keep their own table. Detectable auto-repeat is switched on, so a held key gives presses
// and one release. When the keyboard changes (a MappingNotify, XKB's new-keyboard and map notices,
// a switch of the layout group) the keymap and the lock bits are read again, and every grab whose
// keys or masks moved is made again where it now stands; a grab refused then is reported lost.
// A stroke reports the grab's own combination, whichever of its keys was pressed.
//
// Frozen events of interception grabs are answered before anything else, as KeyGrabRouter
// decides; a press of the user's first has the window manager's active window read, while the
// keyboard still waits at it. Strokes of ours are recognised through XTestEventRegistry::shared():
// while the grabber holds an interception grab it watches the registry, and after each settlement
// of our strokes it makes a round trip and reads what came before the answer, so the registry
// learns when a stroke that did not come here never will.
#pragma once

#include "Platform/Desktop/KeyGrabRouter.h"
#include "Platform/Desktop/KeyGrabbing.h"
#include "Platform/Desktop/X11Connection.h"
#include "Platform/Desktop/X11GrabModifiers.h"
#include "Platform/Desktop/XkbKeymap.h"
#include "Platform/Desktop/XTestEventRegistry.h"
#include "Platform/Files/WakeSignal.h"
#include "Platform/Log/Logger.h"

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tavlo {

class X11KeyGrabber final : public KeyGrabbing {
public:
    // Connects to the display ($DISPLAY when empty) and starts the reader thread under that name
    // (the kernel keeps its last 15 characters); throws X11Error when the server cannot be reached.
    X11KeyGrabber(const std::string& displayName, std::string threadName);
    ~X11KeyGrabber() override;
    X11KeyGrabber(const X11KeyGrabber&) = delete;
    X11KeyGrabber& operator=(const X11KeyGrabber&) = delete;

    void setListener(Listener listener) override;
    Result grab(std::uint32_t keyCode, std::uint32_t modifiers, Mode mode) override;
    void ungrab(Handle grab) override;

private:
    struct Grab {
        std::uint32_t keyCode;
        std::uint32_t modifiers;
        Mode mode;
        // Where it stands: each X key and the mask it needs, lock variants aside.
        std::vector<KeyGrabRouter::Key> keys;
        // The X grabs made for it, every lock variant of every key.
        std::vector<KeyGrabRouter::Key> held;
    };

    // Runs the work on the reader thread and gives its result.
    template <typename Work> auto onReader(Work work) -> decltype(work());

    void run(const std::string& threadName);
    void runJobs();
    void handle(const xcb_generic_event_t& event);
    void routeKey(const xcb_key_press_event_t& event, bool isPress);
    // At debug level: the key, whether it was claimed as ours (when asked), the answer and the report.
    void logDecision(const xcb_key_press_event_t& event, bool isPress, std::optional<bool> claimed,
                     const KeyGrabRouter::Decision& decision) const;
    void answer(KeyGrabRouter::Answer answer);
    void releaseKeyboard();
    std::optional<std::uint32_t> activeWindow();
    // Watches the registry of our strokes exactly while an interception grab is held.
    void updateWatch();
    // Tells the registry which of our settled strokes have come back, if they were to.
    void coverSettledStrokes();

    void enableXkb();
    X11GrabModifiers readModifiers();
    void keyboardChanged();
    // The X keys of the combination in the keymap and modifiers in effect; empty for a position no
    // Linux key stands at.
    std::vector<KeyGrabRouter::Key> placedKeys(std::uint32_t keyCode, std::uint32_t modifiers) const;
    Outcome take(Grab& grab);
    void giveBack(Grab& grab);

    X11Connection connection_;
    const Logger logger_{"com.pemtar.Tavlo", "hotkeys"};
    WakeSignal wake_;
    std::atomic<bool> stopping_ = false;
    std::mutex jobsMutex_;
    std::deque<std::function<void()>> jobs_;

    // Touched only on the reader thread.
    Listener listener_;
    X11GrabModifiers modifiers_;
    std::optional<XkbKeymap::InEffect> keymap_;
    KeyGrabRouter router_;
    std::map<Handle, Grab> grabs_;
    Handle lastHandle_ = 0;
    std::uint8_t xkbFirstEvent_ = 0;
    xcb_atom_t activeWindowAtom_ = XCB_ATOM_NONE;
    std::optional<XTestEventRegistry::Watch> watch_;
    XTestEventRegistry::Settlement covered_ = 0;
    // Counts the answers that let the keyboard go on from a frozen event.
    std::uint64_t answeredFreezes_ = 0;

    std::thread thread_;
};

} // namespace tavlo
