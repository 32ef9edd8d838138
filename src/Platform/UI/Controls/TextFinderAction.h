// The commands of an editor's find bar, numbered as the design's text finder numbers them, and the
// way to send one to the editor that has the keyboard focus.
#pragma once

namespace tavlo::ui {

enum class TextFinderAction {
    showFindInterface = 1,
    nextMatch = 2,
    previousMatch = 3,
    hideFindInterface = 11,
    showReplaceInterface = 12,
};

// Acts on the editor (TextEditor.h) that has the keyboard focus, or whose find bar has it, and says
// whether it did: false when no such editor has the focus, for a next or previous match while
// the bar holds no search text, and for hiding a bar that is not shown.
bool performTextFinderAction(TextFinderAction action);

} // namespace tavlo::ui
