// The shortcut sheet's rows in two columns of groups: the first column takes the first half of
// the groups (one more when their number is odd), the second the rest. Each group is a section
// header over one line per row: the title, then one keycap per key joined by "or" (or by a slash
// inside a pair), beside the title where the column has room and under it otherwise, read
// together by assistive technologies.
#pragma once

#include "Platform/UI/View.h"
#include "TavloPanelUI/Overlays/ShortcutSheet.h"

#include <string>
#include <vector>

namespace tavlo {

class PanelController;

struct CheatsheetColumns {
    std::vector<ShortcutSheet::Row> rows;
    // Fixes the order of the groups: one group title per row of the unfiltered sheet, repeats
    // included. Groups without rows are left out.
    std::vector<std::string> order;

    // The groups in display order, each with its rows in their order.
    struct Group {
        std::string title;
        std::vector<ShortcutSheet::Row> rows;
    };
    std::vector<Group> groups() const;
    // How many of `groupCount` groups the first column takes.
    static std::size_t firstColumnCount(std::size_t groupCount) { return (groupCount + 1) / 2; }
    // Makes the component evaluated in `context` follow everything the sheet's rows are built
    // from.
    static void observeRowInputs(ui::Context& context, PanelController& controller);

    ui::View body(ui::Context& context) const;
    bool operator==(const CheatsheetColumns&) const = default;
};

} // namespace tavlo
