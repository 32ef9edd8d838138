// One input of the Fill In form: its name in a fixed column, then a key command field for a text
// input or a strip of option chips for a choice, and under the focused text row the answers
// remembered from earlier fills (at most four, never the current value). The strip steps its
// choice with the arrows (reversed right to left), moves on with Tab and Return, and pastes on
// Return in the last row or Ctrl+Return; a text field does the same through its commands, and
// Down takes the next remembered answer.
#pragma once

#include "Platform/UI/Binding.h"
#include "Platform/UI/View.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

namespace tavlo {

class FillInModel;

struct FillInRow {
    std::shared_ptr<FillInModel> model;
    std::size_t index = 0;
    // Which choice strip holds the keyboard focus, as the form keeps it.
    ui::Binding<std::optional<std::size_t>> choiceFocus;
    std::function<void()> paste;
    std::function<void()> close;

    ui::View body(ui::Context& context) const;
    bool operator==(const FillInRow&) const { return false; }
};

} // namespace tavlo
