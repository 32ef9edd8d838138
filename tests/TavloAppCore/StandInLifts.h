// The panel's Lift controller as the model's tests need it: it opens and closes the Lift asked
// for, with no drafts and no views.
#pragma once

#include "TavloAppCore/OpenLift.h"
#include "TavloAppCore/PanelModel.h"

#include <memory>
#include <optional>
#include <utility>

namespace tavlo::testing {

class StandInLifts final : public LiftOpening {
public:
    explicit StandInLifts(std::weak_ptr<PanelModel> model) : model_(std::move(model)) { }

    void open(PanelLift lift) override
    {
        if (const std::shared_ptr<PanelModel> model = model_.lock())
            write(model->lift, std::move(lift));
    }
    void close() override
    {
        if (const std::shared_ptr<PanelModel> model = model_.lock())
            write(model->lift, std::nullopt);
    }

private:
    std::weak_ptr<PanelModel> model_;
};

} // namespace tavlo::testing
