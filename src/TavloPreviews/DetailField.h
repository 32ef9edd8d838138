// A small caption above a value in a clip detail: the label in the meta style, the value below it
// in the body or monospaced style, shown verbatim and selectable, wrapping as far as it needs, laid
// out in the direction of its own first letter.
#pragma once

#include "Platform/UI/View.h"

#include <string>

namespace tavlo {

struct DetailField {
    std::string label;
    std::string value;
    bool isMonospaced = false;

    ui::View body(ui::Context& context) const;

    bool operator==(const DetailField&) const = default;
};

} // namespace tavlo
