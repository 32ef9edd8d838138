// The shelf's card for a copy capture did not keep because it was over the size limit: the
// skipped mark, what was not saved and where it came from, the limit, and "Keep This Once" (its
// only action), inside a dashed outline of a card's size. The palette's ghost row shows the same
// texts through `title` and `detail`.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "Platform/UI/View.h"
#include "TavloDomain/SkippedCopy.h"
#include "TavloPreviews/ClipCardDensity.h"

#include <memory>
#include <string>

namespace tavlo {

class Locale;
class PanelController;
class PanelModel;

struct GhostCard {
    std::shared_ptr<PanelController> controller;
    SkippedCopy ghost;
    ClipCardDensity density = ClipCardDensity::comfortable;

    // "Not saved: 12.4 MB image from Preview", "… from another app" when the copy names no application.
    static std::string title(const SkippedCopy& ghost, const Locale& locale);
    // "(limit 10 MB)".
    static std::string detail(const SkippedCopy& ghost, const Locale& locale);
    // Asks the capture to keep the copy after all, on the main executor.
    static void keep(const std::weak_ptr<PanelController>& controller);
    static Task<void> keepCopy(std::shared_ptr<PanelModel> panel);

    ui::View body(ui::Context& context) const;
    bool operator==(const GhostCard&) const = default;
};

} // namespace tavlo
