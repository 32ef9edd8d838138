// The confirmation before the history is erased. It counts the clips an ordinary erase removes
// each time it comes on screen (no message until a count arrives; none at all when the count
// fails), offers a check box to erase protected clips (pinned, on pinboards, locked, snippets)
// too, and then asks for the locale's confirmation word typed into a field: the word matches
// whatever its case, accents or character width, but not with a space before or after it or a
// letter missing. Enter in the field does nothing. Confirming erases and closes whatever the
// outcome; Cancel (Esc) closes at once and a running erase completes. The typed text is kept
// while the check box is switched off and on.
#pragma once

#include "Platform/UI/View.h"

#include <memory>
#include <string>

namespace tavlo {

class PanelController;

struct EraseHistoryPanelSheet {
    // How far back the count looks: a century, the whole history in practice.
    static constexpr std::int64_t countedDays = 36'500;

    std::shared_ptr<PanelController> controller;

    // Whether `typed` confirms a protected erase for the confirmation `word`.
    static bool isConfirmed(bool includeProtected, const std::string& typed, const std::string& word);

    ui::View body(ui::Context& context) const;
    bool operator==(const EraseHistoryPanelSheet&) const = default;
};

} // namespace tavlo
