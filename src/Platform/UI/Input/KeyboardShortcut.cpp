/*
 * Matches a key press against a shortcut and wraps a view in the node that key routing looks for.
 */
#include "Platform/UI/Input/KeyboardShortcut.h"

#include "Platform/UI/Input/ShortcutNodes.h"
#include "Platform/UI/View.h"

namespace tavlo::ui {

bool KeyboardShortcut::matches(const KeyPress& press) const
{
    // Modifiers must be equal, so Ctrl+Shift+S does not match Ctrl+S.
    if (press.key != key || press.modifiers != modifiers)
        return false;
    return key != KeyPress::Key::character || press.character == character;
}

View KeyboardShortcut::body(Context&, const View& content) const
{
    return View(std::make_shared<const KeyboardShortcutNode>(content, *this));
}

} // namespace tavlo::ui
