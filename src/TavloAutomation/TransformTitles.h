// The user-facing title of a catalogue transform: the text of "automation.transform.<base>.title"
// in the application's "AppIntents" string table, or the transform's base when the table has no
// such entry. The base of an identifier is the part before its first colon (an argument follows
// it), with empty pieces dropped: "a:b:c" has the base "a", ":x" the base "x"; an identifier with
// no base ("", ":") stands for itself. Looked up on every call; nothing is cached.
#pragma once

#include "TavloDomain/TransformID.h"

#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

class ResourceBundle;

struct TransformTitles {
    static constexpr std::string_view table = "AppIntents";
    // The application's own resource bundle, which holds the "AppIntents" table.
    static constexpr std::string_view applicationBundle = "Tavlo.bundle";

    // The base of the identifier; none for one without.
    static std::optional<std::string> base(const TransformID& id);
    static std::string key(const TransformID& id);
    // The title in the user's locale. A table entry that repeats its own key counts as missing.
    static std::string title(const TransformID& id, const ResourceBundle& bundle);
    // The same in the application's bundle.
    static std::string title(const TransformID& id);
};

} // namespace tavlo
