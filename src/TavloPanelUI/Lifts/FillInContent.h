// The Fill In form itself, over the model its Lift keeps (FillInLift.h): header, one row per
// input, the preview with its problem banner, and the footer. It keeps no copy of the answers.
#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace tavlo {

class FillInModel;
class LiftController;

struct FillInContent {
    std::shared_ptr<LiftController> lifts;
    std::shared_ptr<FillInModel> model;

    ui::View body(ui::Context& context) const;
    bool operator==(const FillInContent&) const = default;
};

} // namespace tavlo
