// A parsed snippet template: its parts in text order and the values it asks the user for. Equality
// compares the nodes first and the inputs only when the nodes are equal.
#pragma once

#include "TavloDomain/TemplateInput.h"
#include "TavloDomain/TemplateNode.h"

#include <functional>
#include <vector>

namespace tavlo {

struct Template {
    std::vector<TemplateNode> nodes;
    std::vector<TemplateInput> inputs;

    bool operator==(const Template&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::Template> {
    std::size_t operator()(const tavlo::Template& parsed) const noexcept;
};
