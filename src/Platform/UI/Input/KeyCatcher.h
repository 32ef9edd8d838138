// The key-catching view of a shortcut field: while it is in the tree, the field records (KeyRecording.h)
// through a 1 × 1 hosted widget. Shown, it asks for the keyboard focus on the next turn of the event
// loop (once it is in its window), takes the X keyboard grab of its window and accepts every shortcut
// override, so window and application shortcuts (Ctrl+W, Ctrl+Q, the tree's own) and combinations
// other clients grabbed are recorded, never performed. The window's key handlers leave every key to
// it (ViewWidget.h). Removing the view, hiding its window, its losing the focus or the window losing
// activation ends recording and the grab.
//
// A press reaches `onKey` as a combination, or none for Backspace or Delete alone; Esc alone and
// every way out but a press reach `onCancel`. After either the catcher records nothing more: the
// owner removes it. Modifier and lock keys alone record nothing. Hidden from accessibility.
#pragma once

#include "Platform/UI/Input/RecordedKey.h"
#include "Platform/UI/View.h"

#include <functional>
#include <optional>

namespace tavlo::ui {

struct KeyCatcherConfiguration {
    std::function<void(std::optional<RecordedKey>)> onKey;
    std::function<void()> onCancel;
};

View KeyCatcher(KeyCatcherConfiguration configuration);

} // namespace tavlo::ui
