// The card of a phone number: the number as typed (its first line), large with digits of equal
// width and always left to right, and for an international number the name of its country in the
// view's locale.
#pragma once

#include "TavloPreviews/CardMetrics.h"
#include "TavloPreviews/ClipDescriptor.h"

#include "Platform/UI/View.h"

#include <optional>
#include <string>

namespace tavlo {

class Locale;

struct PhoneCard {
    ClipDescriptor descriptor;
    CardMetrics metrics;

    // The country of the number's calling code (read from the primary facet when there is one),
    // named in the locale; none for a national number, an unlisted code, or a region the locale
    // has no name for.
    static std::optional<std::string> country(const ClipDescriptor& descriptor, const Locale& locale);

    ui::View body(ui::Context& context) const;

    bool operator==(const PhoneCard&) const = default;
};

} // namespace tavlo
