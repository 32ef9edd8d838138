// The paste queue's heads-up display: a capsule of glass 44 points high, 300 to 560 wide, hugging
// its row. The row follows the queue model:
//   a notice          its icon, its text and, after an early end, Undo;
//   collecting        a dot, "Collecting", the last three entries as a deck of badges (12 points
//                     apart, 20 + 12 × (n − 1) wide), the slot row, "N clips", "Ctrl+V pastes in
//                     order" (the paste key of the window in front: Shift+Insert in a terminal),
//                     Done and End Queue;
//   ready/delivering  in step mode the step text (naming the key that pastes the clipboard in the
//                     window in front: Ctrl+Shift+V in a terminal), else "Next", the next entry's
//                     card and "k of n";
//                     then the slot row, Back One, Skip Next, the after-paste pop-up (disabled in
//                     step mode, where no key follows a paste) and End Queue;
//   no queue          nothing (the window hides then).
// Done acts on the phase of the moment: it finishes collecting, ends a queue being pasted, or
// starts one. The display also carries the queue's sounds (QueueHUDMotion) for its lifetime.
// Tooltips of the keyboard's queue controls end with their global shortcut (" Super+Ctrl+←",
// " Super+Ctrl+→", " Super+Ctrl+C"), untranslated.
#pragma once

#include "Platform/UI/Controls/MenuItem.h"
#include "Platform/UI/View.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace tavlo {

class AppModel;
class Locale;
class PanelSounds;
class QueueModel;

struct QueueHUDView {
    static constexpr double height = 44;
    static constexpr double minimumWidth = 300;
    static constexpr double maximumWidth = 560;
    static constexpr double badgeSide = 20;
    static constexpr double deckStep = 12;
    static constexpr std::size_t deckLimit = 3;
    static constexpr std::string_view backShortcut = " Super+Ctrl+←";
    static constexpr std::string_view skipShortcut = " Super+Ctrl+→";
    static constexpr std::string_view endShortcut = " Super+Ctrl+C";

    std::shared_ptr<AppModel> app;
    std::shared_ptr<PanelSounds> sounds;

    // The Done button: by the phase at the press.
    static void finishCollecting(QueueModel& queue);
    static std::vector<ui::MenuItem> afterPasteItems(const std::shared_ptr<QueueModel>& queue, const Locale& locale);

    ui::View body(ui::Context& context) const;
    bool operator==(const QueueHUDView&) const = default;
};

} // namespace tavlo
