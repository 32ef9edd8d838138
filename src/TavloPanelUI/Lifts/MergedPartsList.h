// The clips a merged clip was made of, in merge order, under "Merged from": each row the source
// application's icon and one line of the clip's first text line, its application and its date,
// joined by " · ". A sensitive or concealed clip shows no text, only its application and date.
// A clip not made by merging has no parts, and the list then draws nothing, not an empty heading.
#pragma once

#include "Platform/UI/View.h"
#include "TavloDomain/ClipSummary.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

class Locale;

struct MergedPartsList {
    std::vector<ClipSummary> parts;

    // The pieces of a text between line breaks (line feed to carriage return, U+0085, U+2028,
    // U+2029; CR LF is one break), empty pieces left out.
    static std::vector<std::string> lines(std::string_view text);
    static std::string rowText(const ClipSummary& part, const Locale& locale);

    ui::View body(ui::Context& context) const;
    bool operator==(const MergedPartsList&) const = default;
};

} // namespace tavlo
