// How a scope tab's capsule is filled and outlined in each of its states: a drop target wins over
// an open editor, which wins over pressed or active, which wins over hover; a refusal shows as a
// problem-coloured border only under reduce motion (otherwise the tab shakes). Under increased
// contrast the design's border follows the capsule too.
#pragma once

#include "TavloDesign/TavloColorToken.h"
#include "TavloPanelUI/Scope/ScopeTab.h"

#include "Platform/UI/Controls/ButtonStyle.h"

#include <optional>

namespace tavlo {

class ScopeTabButtonStyle final : public ui::ButtonStyle {
public:
    static constexpr double borderWidth = 1.5;

    ScopeTabButtonStyle(ScopeTab::Appearance appearance, bool isHovered, double height, bool reduceMotion)
        : appearance_(std::move(appearance)), isHovered_(isHovered), height_(height), reduceMotion_(reduceMotion)
    {
    }

    // At rest the fill is the well at opacity 0.
    TavloColorToken fill(bool isPressed) const;
    // None: no border; its width is `borderWidth`.
    std::optional<TavloColorToken> border() const;

    ui::View makeBody(const ui::ButtonConfiguration& configuration) const override;

private:
    ScopeTab::Appearance appearance_;
    bool isHovered_;
    double height_;
    bool reduceMotion_;
};

} // namespace tavlo
