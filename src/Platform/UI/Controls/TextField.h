// A one-line text field: a QLineEdit hosted in the tree (Hosted.h), so Qt does the editing, the
// clipboard and input methods.
//
// - Text: the field shows the bound text and writes every edit the user makes back through the
//   binding, once per edit. An input method's composition (the preedit, the marked text) is not
//   an edit: only its commit changes the bound text. A bound text that changes while the user
//   edits replaces the field's text with the caret at its end, except while an input method
//   composes, when the field is left alone. The binding is read again right after each edit, so
//   a binding that takes an edit as something else shows its text before the next key.
// - Look: the environment's font, the foreground colour for the text and `placeholderStyle` for the
//   placeholder. The plain style has no frame and no background of its own; the rounded-border
//   style sets the text 6 points in from the sides and 3 from top and bottom on a faint fill, in a
//   rounded rectangle of radius 5 with a one-point border, both greys that read on light and dark. While the field is not being edited, a
//   text too long for it shows its end, with "…" first.
// - Focus: the field is focusable (Focus.h), so `focused` gives it the keyboard focus and Tab
//   reaches it, with the caret at the end of its text; a click in it focuses it too. It takes the focus and selects all its text whenever
//   `selectAllRequest` differs from the value it last did so for (a new field counts from 0):
//   raising the counter asks again. With a `focusRequest`, it takes the focus with the caret at the
//   end of its text, one turn of the event loop after the update that brought a value it has not
//   acted on (a new field counts from none, so it acts on its first update); a field that has the
//   focus already keeps its caret. Requests raised twice before an update act once.
// - Editing: `onEditingBegan` hears the field take the keyboard focus and `onEditingEnded` lose it,
//   once each per stretch of editing; a window that only loses or regains activation begins and
//   ends nothing, as the field keeps its caret for when the window comes back. `onSubmit` hears
//   Return or Enter pressed in the field (a key the window's monitors or the focus chain took
//   first never reaches it), and not while an input method composes, where Return commits.
// - The caret is drawn in the accent colour (AccentCaret.h).
// - Key presses reach the window's monitors and the focus chain (EventRouter.h) first, except
//   while an input method composes in the field: then every key goes to the field.
#pragma once

#include "Platform/UI/Binding.h"
#include "Platform/UI/Drawing/ShapeStyle.h"
#include "Platform/UI/View.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tavlo::ui {

struct TextFieldConfiguration {
    enum class Style { plain, roundedBorder };

    Binding<std::string> text;
    std::string placeholder;
    // None draws the placeholder in the text's colour at a third of its opacity.
    std::optional<ShapeStyle> placeholderStyle;
    int selectAllRequest = 0;
    std::optional<std::int64_t> focusRequest;
    // Hears the text an input method composes, and "" when the composition ends.
    std::function<void(const std::string&)> onMarkedTextChange;
    std::function<void()> onSubmit;
    std::function<void()> onEditingBegan;
    std::function<void()> onEditingEnded;
    // The name assistive technologies announce.
    std::string accessibilityLabel;
    Style style = Style::plain;
};

View TextField(TextFieldConfiguration configuration);

} // namespace tavlo::ui
