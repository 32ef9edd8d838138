// How a text is drawn through the groups it lies in: the opacity of its layers together, and how
// far down their transforms shift it, for a view in the middle of its transition. Empty when the
// text is not drawn.
#pragma once

#include "Platform/UI/Drawing/DisplayList.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tavlo::testing {

struct DrawnLayers {
    double opacity = 1;
    double shift = 0;
};

inline std::optional<DrawnLayers> drawnLayersAround(const ui::DisplayList& list, const std::string& text)
{
    std::vector<const ui::DisplayItem*> groups;
    for (const ui::DisplayItem& item : list.items) {
        if (std::holds_alternative<ui::EndItem>(item)) {
            groups.pop_back();
        } else if (std::holds_alternative<ui::LayerItem>(item) || std::holds_alternative<ui::TransformItem>(item)
                   || std::holds_alternative<ui::ClipItem>(item)) {
            groups.push_back(&item);
        } else if (const auto* drawn = std::get_if<ui::TextItem>(&item); drawn != nullptr && drawn->text == text) {
            DrawnLayers layers;
            for (const ui::DisplayItem* group : groups) {
                if (const auto* layer = std::get_if<ui::LayerItem>(group))
                    layers.opacity *= layer->opacity;
                if (const auto* transform = std::get_if<ui::TransformItem>(group))
                    layers.shift += transform->transform.ty;
            }
            return layers;
        }
    }
    return std::nullopt;
}

} // namespace tavlo::testing
