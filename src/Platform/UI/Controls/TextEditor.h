// A multi-line plain-text editor: a QPlainTextEdit hosted in the tree (Hosted.h, HostedTextEditing.h),
// with Qt's editing, undo, clipboard and input methods, and a find bar of ours (TextFindBar.h).
//
// - Text: every change of the document writes the whole text through the binding, once per change.
//   An input method's composition (the preedit) is not document text: only its commit writes. A
//   bound text that differs from the document replaces it only while nothing composes; an update
//   that brings the text the editor already holds leaves its caret, selection and undo alone.
// - Paste inserts plain text, also from a source that offers only HTML.
// - Look: the environment's font and text colour, the caret in the accent colour, no background.
// - Focus: focusable; a `focusRequest` it has not acted on (a new editor counts from none) takes the
//   focus one turn of the event loop later.
// - Find: `performTextFinderAction` (TextFinderAction.h) opens the bar and steps through matches in
//   the editor that has the focus.
#pragma once

#include "Platform/UI/Binding.h"
#include "Platform/UI/Controls/TextFindBarTexts.h"
#include "Platform/UI/View.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tavlo::ui {

struct TextEditorConfiguration {
    Binding<std::string> text;
    std::optional<std::int64_t> focusRequest;
    // The name assistive technologies announce.
    std::string accessibilityLabel;
    TextFindBarTexts findBarTexts;
};

View TextEditor(TextEditorConfiguration configuration);

} // namespace tavlo::ui
