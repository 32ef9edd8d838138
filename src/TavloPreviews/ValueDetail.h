// The large preview of a clip holding one short value: an emoji large and centred with its
// Unicode names and code points; a one-time code in groups with a countdown to its expiry; any
// other value (an identifier) as one labelled, monospaced field.
#pragma once

#include "TavloPreviews/ClipDescriptor.h"

#include "Platform/UI/View.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

// One "U+XXXX" per Unicode scalar of the text (at least four upper-case hexadecimal digits).
std::vector<std::string> codePointLabels(std::string_view text);

struct ValueDetail {
    static constexpr double spacing = 12;
    static constexpr double emojiSize = 128;
    static constexpr double emojiMinimumScale = 0.3;
    static constexpr double ringDiameter = 16;
    static constexpr double ringLineWidth = 2;

    ClipDescriptor descriptor;

    ui::View body(ui::Context& context) const;

    bool operator==(const ValueDetail&) const = default;
};

} // namespace tavlo
