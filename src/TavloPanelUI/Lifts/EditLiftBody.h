// The Edit Lift's body: the link form for a link clip (while the Lift holds a link title), else the
// plain-text editor on the Lift's draft, monospaced for code and JSON clips, in a rounded card.
#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace tavlo {

class LiftController;

struct EditLiftBody {
    std::shared_ptr<LiftController> lifts;

    // The open Lift edits a code or JSON clip that is among the results.
    static bool editsCode(const LiftController& lifts);

    ui::View body(ui::Context& context) const;
    bool operator==(const EditLiftBody&) const = default;
};

} // namespace tavlo
