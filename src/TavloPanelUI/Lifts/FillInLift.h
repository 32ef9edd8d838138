// The Fill In Lift: the form that rises over the panel when a snippet whose template asks for
// values is used. It keeps the model it opened with (FillInModel.h) for as long as it shows and
// shows nothing when the snippet is gone. The form brings its own header (title, the paste target,
// a close button) and footer (the Tab hint with two or more inputs, Cancel, and Paste or Copy with
// Ctrl+Enter), one row per input, and a live preview with the filled-in values marked, the
// focused one in the stronger tint. Esc, Cancel and the close button close it; a paste leaves it.
#pragma once

#include "TavloDomain/SnippetID.h"

#include "Platform/UI/View.h"

#include <memory>

namespace tavlo {

class LiftController;

struct FillInLift {
    std::shared_ptr<LiftController> lifts;
    SnippetID snippet;

    ui::View body(ui::Context& context) const;
    bool operator==(const FillInLift&) const = default;
};

} // namespace tavlo
