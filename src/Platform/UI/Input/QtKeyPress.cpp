// Keys named by Qt's key code; character keys by the character Qt reports for the key, which is
// the layout's character with Shift applied and no other modifier (Key_K for Ctrl+K, Key_Question
// for Shift+/), lowercased.
#include "Platform/UI/Input/QtKeyPress.h"

#include <QKeyEvent>
#include <QString>

namespace tavlo::ui {
namespace {

std::optional<KeyPress::Key> namedKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return KeyPress::Key::enter;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return KeyPress::Key::tab;
    case Qt::Key_Escape:
        return KeyPress::Key::escape;
    case Qt::Key_Backspace:
        return KeyPress::Key::backspace;
    case Qt::Key_Delete:
        return KeyPress::Key::delete_;
    case Qt::Key_Space:
        return KeyPress::Key::space;
    case Qt::Key_Up:
        return KeyPress::Key::up;
    case Qt::Key_Down:
        return KeyPress::Key::down;
    case Qt::Key_Left:
        return KeyPress::Key::left;
    case Qt::Key_Right:
        return KeyPress::Key::right;
    case Qt::Key_PageUp:
        return KeyPress::Key::pageUp;
    case Qt::Key_PageDown:
        return KeyPress::Key::pageDown;
    case Qt::Key_Home:
        return KeyPress::Key::home;
    case Qt::Key_End:
        return KeyPress::Key::end;
    default:
        return std::nullopt;
    }
}

std::optional<EventModifiers::Flag> modifierOfKey(int key)
{
    switch (key) {
    case Qt::Key_Control:
        return EventModifiers::ctrl;
    case Qt::Key_Alt:
        return EventModifiers::alt;
    case Qt::Key_Shift:
        return EventModifiers::shift;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return EventModifiers::super;
    default:
        return std::nullopt;
    }
}

// Keys without a character of their own that are not named above (function keys, media keys).
bool isCharacterKey(int key)
{
    return key > 0 && key < Qt::Key_Escape;
}

bool hasControlCharacter(const QString& text)
{
    for (QChar character : text) {
        QChar::Category category = character.category();
        if (category == QChar::Other_Control || category == QChar::Other_Format)
            return true;
    }
    return false;
}

} // namespace

EventModifiers modifiersFromQt(Qt::KeyboardModifiers modifiers)
{
    EventModifiers result;
    if (modifiers & Qt::ControlModifier)
        result = result | EventModifiers::ctrl;
    if (modifiers & Qt::AltModifier)
        result = result | EventModifiers::alt;
    if (modifiers & Qt::MetaModifier)
        result = result | EventModifiers::super;
    if (modifiers & Qt::ShiftModifier)
        result = result | EventModifiers::shift;
    return result;
}

std::optional<KeyPress> keyPressFromQt(const QKeyEvent& event)
{
    if (event.type() != QEvent::KeyPress || modifierOfKey(event.key()))
        return std::nullopt;
    KeyPress press;
    press.modifiers = modifiersFromQt(event.modifiers());
    press.nativeKeyCode = event.nativeScanCode();
    press.isKeypad = event.modifiers().testFlag(Qt::KeypadModifier);
    if (std::optional<KeyPress::Key> named = namedKey(event.key())) {
        press.key = *named;
        if (*named == KeyPress::Key::space)
            press.text = " ";
        return press;
    }
    if (!event.text().isEmpty() && !hasControlCharacter(event.text()))
        press.text = event.text().toStdString();
    if (event.key() >= Qt::Key_F1 && event.key() <= Qt::Key_F35)
        press.functionKey = event.key() - Qt::Key_F1 + 1;
    if (isCharacterKey(event.key())) {
        press.key = KeyPress::Key::character;
        auto code = static_cast<char32_t>(event.key());
        press.character = QString::fromUcs4(&code, 1).toLower().toStdString();
    }
    return press;
}

std::optional<EventModifiers> modifierKeysAfter(const QKeyEvent& event)
{
    std::optional<EventModifiers::Flag> modifier = modifierOfKey(event.key());
    if (!modifier || (event.type() != QEvent::KeyPress && event.type() != QEvent::KeyRelease))
        return std::nullopt;
    // Qt reports the modifiers of the moment before the key changed them on some platforms and
    // after on others; the key itself says which way it went.
    EventModifiers held = modifiersFromQt(event.modifiers());
    return event.type() == QEvent::KeyPress ? held | *modifier : held.without(*modifier);
}

} // namespace tavlo::ui
