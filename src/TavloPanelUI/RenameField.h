// The field that edits a clip's title where the title stands (a shelf card's title line, a palette
// row): a plain single-line field bound to the controller's rename text, on the well colour with
// an accent outline. It takes the keyboard as it appears; a bare Return commits through the
// controller, which trims the text and hands the keyboard back to the query field, and Esc (its
// exit command) drops the name the same way. While a rename runs the controller's key map leaves
// every key to the field.
#pragma once

#include "Platform/UI/View.h"
#include "TavloDesign/TavloTextStyle.h"

#include <memory>

namespace tavlo {

class PanelController;

struct RenameField {
    std::shared_ptr<PanelController> controller;
    TavloTextStyle style;

    static constexpr double cornerRadius = 4;
    static constexpr double outlineWidth = 1.5;
    static constexpr double sidePadding = 4;

    ui::View body(ui::Context& context) const;
    bool operator==(const RenameField&) const = default;
};

} // namespace tavlo
