// A wildcard pattern of the link-cleaning rules, in which "*" stands for any run of characters
// (the empty run included) and every other character for itself. There is no single-character
// wildcard, no class and no escape; matching is exact and case-sensitive on the texts given.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

class Glob {
public:
    explicit Glob(std::string pattern);

    const std::string& pattern() const { return pattern_; }

    // The parts of the pattern between its "*" characters, empty ones included: always one more
    // than there are "*", so "*" alone has two empty parts.
    const std::vector<std::string>& parts() const { return parts_; }

    // Whether the text starts with the first part, ends with the last and holds the middle ones in
    // order between them, none overlapping. Runs in time linear in the text for a fixed pattern.
    bool matches(std::string_view text) const;

private:
    std::string pattern_;
    std::vector<std::string> parts_;
};

} // namespace tavlo
