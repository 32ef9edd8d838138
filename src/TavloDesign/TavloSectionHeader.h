// The title line above a group of rows: the title verbatim in "sectionHeader" type and
// "textSecondary", on one line, read as a heading. Spacing, alignment and dividers are the list's.
#pragma once

#include "Platform/UI/View.h"

#include <string>

namespace tavlo {

struct TavloSectionHeader {
    std::string title;

    ui::View body(ui::Context& context) const;
    bool operator==(const TavloSectionHeader&) const = default;
};

} // namespace tavlo
