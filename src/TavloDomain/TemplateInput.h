// One value a template asks of the user before it can be rendered: the name it is asked for and
// given back under, the choices to pick from (present for a choice, even when empty; absent for
// free text) and the value proposed at first.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

struct TemplateInput {
    std::string name;
    std::optional<std::vector<std::string>> options;
    std::optional<std::string> defaultValue;

    bool operator==(const TemplateInput&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::TemplateInput> {
    std::size_t operator()(const tavlo::TemplateInput& input) const noexcept;
};
