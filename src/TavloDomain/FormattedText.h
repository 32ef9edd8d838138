// A rich-text version of a clip for display: its pasteboard type ("public.rtf" or "public.html")
// and its bytes. It stays in memory and has no JSON form.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tavlo {

struct FormattedText {
    std::string type;
    std::vector<std::uint8_t> data;

    bool operator==(const FormattedText&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::FormattedText> {
    std::size_t operator()(const tavlo::FormattedText& text) const noexcept;
};
