// Links of the application's own scheme, "tavlo": turning one into the command it asks for, and
// building the links the application hands out for clips and pinboards.
//
// Links come from anywhere (any web page can open one), so reading is strict: anything not
// recognised exactly, including extra path parts, unknown or repeated query names and malformed
// values, gives no command rather than a guess. Running the command, asking the user first and
// whether links are on at all are the shell's business.
#pragma once

#include "Platform/Text/URL.h"
#include "TavloAutomation/AutomationCommand.h"
#include "TavloDomain/ClipID.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavlo {

class URLRouter {
public:
    static constexpr std::string_view scheme = "tavlo";
    static constexpr std::size_t longestName = 200; // characters, after trimming

    // A query item: its name and, unless the name stood without "=", its value; both decoded.
    using QueryItem = std::pair<std::string, std::optional<std::string>>;

    // The command of the link; none when it is not a valid link of the scheme.
    static std::optional<AutomationCommand> parse(const URL& link);
    static std::optional<AutomationCommand> parse(std::string_view link);
    // "tavlo://clip/" and the clip's UUID in lower case.
    static URL clipLink(ClipID clip);
    // "tavlo://board/" and the name; none for a name holding "/", one with blanks at either end
    // and one that validName refuses.
    static std::optional<URL> pinboardLink(std::string_view name);
    // The name without white space and line ends at either end; none when that is empty, longer
    // than 200 characters or holds a control or format character.
    static std::optional<std::string> validName(std::string_view name);
    // Lower-cased name to value; none when an item has no value or a name comes twice in any case.
    static std::optional<std::map<std::string, std::string>> queryValues(const std::vector<QueryItem>& items);
};

} // namespace tavlo
