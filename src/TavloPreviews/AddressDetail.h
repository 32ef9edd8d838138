// An address clip's large preview: the address line by line (the first emphasised, each
// selectable, in the text's own writing direction) and "Show in Maps", which hands the address to
// the desktop's map application as a geo URI, offered when the desktop has one.
#pragma once

#include "TavloPreviews/ClipDescriptor.h"

#include "Platform/UI/View.h"

#include <string>
#include <string_view>

namespace tavlo {

struct AddressDetail {
    static constexpr double spacing = 12;

    ClipDescriptor descriptor;

    // "geo:0,0?q=" and the address percent-encoded in UTF-8 for a query, "&", "=", "+" and "#"
    // included, so the whole address stays one value: "1 Main Street, Springfield" gives
    // "geo:0,0?q=1%20Main%20Street,%20Springfield".
    static std::string mapsURL(std::string_view address);

    ui::View body(ui::Context& context) const;

    bool operator==(const AddressDetail&) const = default;
};

} // namespace tavlo
