// The pill that counts the clips captured while the panel was open ("3 new clips"); pressing it
// merges them into the results, and with the count back at 0 the pill goes.
#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace tavlo {

class PanelController;

struct NewClipsPill {
    std::shared_ptr<PanelController> controller;

    ui::View body(ui::Context& context) const;
    bool operator==(const NewClipsPill&) const = default;
};

} // namespace tavlo
