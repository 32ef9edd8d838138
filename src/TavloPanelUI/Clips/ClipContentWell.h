// A rounded well that shows one clip large: the clip rendered in the paste shape the user chose,
// as plain monospaced text that scrolls (always left to right), or else the clip's own detail
// preview. A sensitive or concealed clip stays masked until it is revealed, which needs three
// things at once: it needs revealing, the controller reveals it, and its revealed text is loaded;
// then the preview is built from the first 4,096 characters of that text. A masked clip takes the
// press-and-hold that reveals it. The well loads the clip's detail once per clip.
#pragma once

#include "Platform/UI/View.h"
#include "TavloDomain/ClipSummary.h"

#include <memory>
#include <optional>
#include <string>

namespace tavlo {

class PanelController;

struct ClipContentWell {
    std::shared_ptr<PanelController> controller;
    ClipSummary clip;

    // The summary the preview is built from, and whether it shows the sensitive content.
    struct Shown {
        ClipSummary summary;
        bool revealed = false;
    };
    static Shown shown(const PanelController& controller, const ClipSummary& clip);

    ui::View body(ui::Context& context) const;
    bool operator==(const ClipContentWell&) const = default;
};

} // namespace tavlo
