// The Edit Lift's form for a link: its title and its address, each a rounded field bound to the
// Lift's draft (the address in the monospaced style, always left to right). The address field takes
// the keyboard focus when the form appears. The form neither adds a scheme nor checks the address;
// saving trims both.
#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace tavlo {

class LiftController;

struct LinkEditForm {
    static constexpr double labelWidth = 72;

    std::shared_ptr<LiftController> lifts;

    ui::View body(ui::Context& context) const;
    bool operator==(const LinkEditForm&) const = default;
};

} // namespace tavlo
