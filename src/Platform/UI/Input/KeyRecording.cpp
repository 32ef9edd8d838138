#include "Platform/UI/Input/KeyRecording.h"

#include "Platform/Desktop/ShortcutKeys.h"
#include "Platform/Desktop/XkbKeyCodes.h"
#include "Platform/Desktop/XkbKeymap.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <QKeyEvent>
#include <QWidget>

namespace tavlo::ui {

namespace {

constexpr const char* recordingProperty = "tavloKeyRecording";

constexpr std::uint32_t escapeKey = 53;
constexpr std::uint32_t backspaceKey = 51;
constexpr std::uint32_t forwardDeleteKey = 117;
constexpr std::uint32_t designShift = 512;

constexpr int grabAttempts = 20;
constexpr int grabRetryInterval = 50; // ms

bool isModifierOrLockKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    default:
        return false;
    }
}

// Caps Lock and Num Lock are no modifiers of a combination; Qt reports neither among these.
std::uint32_t designModifiers(Qt::KeyboardModifiers modifiers)
{
    std::uint32_t mask = 0;
    if (modifiers & Qt::ControlModifier)
        mask |= 256;
    if (modifiers & Qt::ShiftModifier)
        mask |= 512;
    if (modifiers & Qt::AltModifier)
        mask |= 2048;
    if (modifiers & Qt::MetaModifier)
        mask |= 4096;
    return mask;
}

} // namespace

KeyRecording::KeyRecording(QWidget* target) : QObject(target), target_(target)
{
}

KeyRecording::~KeyRecording()
{
    stop();
}

void KeyRecording::start(Handlers handlers)
{
    handlers_ = std::move(handlers);
    if (recording_)
        return;
    recording_ = true;
    target_->setProperty(recordingProperty, true);
    target_->installEventFilter(this);
    if (QWidget* window = target_->window())
        window->installEventFilter(this);
    target_->setFocus(Qt::OtherFocusReason);
    // Qt takes an X keyboard grab only for a shown window; offscreen no server refuses or gives
    // it, so there is nothing to try again.
    if (target_->isVisible()) {
        target_->grabKeyboard();
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            holdGrab(grabAttempts);
    }
}

void KeyRecording::holdGrab(int attemptsLeft)
{
    // The server refuses a grab while another client holds one or a key of the last combination
    // is still going up; Qt does not try again, so recording does, briefly.
    QWindow* window = target_->window()->windowHandle();
    if (!recording_ || window == nullptr || window->setKeyboardGrabEnabled(true) || attemptsLeft <= 1)
        return;
    QTimer::singleShot(grabRetryInterval, this, [this, attemptsLeft] { holdGrab(attemptsLeft - 1); });
}

void KeyRecording::stop()
{
    if (!recording_)
        return;
    recording_ = false;
    target_->setProperty(recordingProperty, false);
    target_->removeEventFilter(this);
    if (QWidget* window = target_->window())
        window->removeEventFilter(this);
    if (QWidget::keyboardGrabber() == target_)
        target_->releaseKeyboard();
}

// A shortcut is stored by the symbol the press typed (ShortcutKeys), so that it fires on the key
// the user pressed whatever the layout: Dvorak's K key is stored as K, not as the QWERTY V it sits
// on. Without the server's keymap the press keeps its position.
std::optional<RecordedKey> KeyRecording::recordedKey(const QKeyEvent& event)
{
    if (isModifierOrLockKey(event.key()) || event.nativeScanCode() < 8)
        return std::nullopt;
    const std::uint32_t evdevCode = event.nativeScanCode() - 8;
    std::uint32_t modifiers = designModifiers(event.modifiers());
    std::optional<ShortcutKeys::StoredKey> key;
    if (const std::optional<XkbKeymap::InEffect> keymap = XkbKeymap::serverReader({})())
        key = ShortcutKeys::stored(evdevCode, (modifiers & designShift) != 0, *keymap->keymap, keymap->group);
    else if (const std::optional<std::uint32_t> position = XkbKeyCodes::virtualKeyCode(evdevCode))
        key = ShortcutKeys::StoredKey{*position, false};
    if (!key)
        return std::nullopt;
    if (key->dropsShift)
        modifiers &= ~designShift;
    return RecordedKey{key->virtualKeyCode, modifiers};
}

bool KeyRecording::isRecordingIn(const QWidget* widget)
{
    return widget && widget->property(recordingProperty).toBool();
}

bool KeyRecording::eventFilter(QObject* watched, QEvent* event)
{
    if (!recording_)
        return QObject::eventFilter(watched, event);
    if (watched != target_) {
        if (event->type() == QEvent::WindowDeactivate || event->type() == QEvent::Hide) {
            stop();
            if (handlers_.onCancel)
                handlers_.onCancel();
        }
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        event->accept();
        return true;
    case QEvent::KeyRelease:
        return true;
    case QEvent::KeyPress: {
        const std::optional<RecordedKey> key = recordedKey(*static_cast<QKeyEvent*>(event));
        if (!key)
            return true;
        // The handlers may delete the target and this object with it: nothing touches either after.
        Handlers handlers = handlers_;
        stop();
        if (key->modifiers == 0 && key->keyCode == escapeKey) {
            if (handlers.onCancel)
                handlers.onCancel();
        } else if (key->modifiers == 0 && (key->keyCode == backspaceKey || key->keyCode == forwardDeleteKey)) {
            if (handlers.onKey)
                handlers.onKey(std::nullopt);
        } else if (handlers.onKey) {
            handlers.onKey(*key);
        }
        return true;
    }
    case QEvent::FocusOut:
    case QEvent::Hide: {
        Handlers handlers = handlers_;
        stop();
        if (handlers.onCancel)
            handlers.onCancel();
        return false;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace tavlo::ui
