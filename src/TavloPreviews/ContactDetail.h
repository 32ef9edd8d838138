// An e-mail address or phone number large and centred, with buttons that hand it to the desktop's
// applications: Compose for an address (an initials avatar above it), Call and Message for a
// number (its country or region below it when the number is international). Each button shows
// only when the desktop has an application for its scheme.
#pragma once

#include "TavloPreviews/ClipDescriptor.h"

#include "Platform/UI/View.h"

#include <string>
#include <string_view>

namespace tavlo {

struct ContactDetail {
    static constexpr double spacing = 12;
    static constexpr double topPadding = 16;
    static constexpr double avatarSize = 64;
    static constexpr double buttonSpacing = 8;

    ClipDescriptor descriptor;

    // What is dialled: the value's numbers (by their Unicode properties) and plus signs, in order.
    static std::string dialString(std::string_view value);

    ui::View body(ui::Context& context) const;

    bool operator==(const ContactDetail&) const = default;
};

} // namespace tavlo
