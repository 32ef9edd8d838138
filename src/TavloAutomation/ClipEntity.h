// One clip of the history as actions take and return it: a snapshot of its summary, with its text
// only when whoever made it chose to show it (pickers never show a sensitive clip's text).
#pragma once

#include "TavloAutomation/EntityDisplay.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloSupport/UUID.h"

#include <optional>
#include <string>

namespace tavlo {

struct ClipEntity {
    static constexpr std::size_t longestDisplayTitle = 120; // characters of the text
    static constexpr std::string_view subtitleSeparator = " \u00B7 ";

    UUID id;
    std::optional<std::string> text;
    std::optional<std::string> title;
    std::string kind; // the content kind's raw value
    std::optional<std::string> sourceApp; // its display name
    double createdAt; // seconds since 1970
    bool isPinned;
    bool isSensitive;

    static ClipEntity of(const ClipSummary& summary, std::optional<std::string> text);

    // The title, else the first 120 characters of the text as they are, else "Sensitive Clip" or
    // "Clip"; below it the source application and the kind.
    EntityDisplay display() const;
    static std::string typeName();

    bool operator==(const ClipEntity&) const = default;
};

} // namespace tavlo
