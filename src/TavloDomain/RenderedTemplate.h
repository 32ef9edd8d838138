// The result of rendering a template: the filled-in text and where the insertion point goes within
// it (absent when the template has no cursor mark, which is not the same as an offset of 0).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tavlo {

struct RenderedTemplate {
    std::string text;
    std::optional<std::int64_t> cursorOffset;

    bool operator==(const RenderedTemplate&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::RenderedTemplate> {
    std::size_t operator()(const tavlo::RenderedTemplate& rendered) const noexcept;
};
