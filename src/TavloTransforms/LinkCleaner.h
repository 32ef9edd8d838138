// Takes tracking parameters out of the web links in a text and replaces redirect links by the link
// they forward to, leaving every other character of the text as it was.
//
// Built once from LinkCleaningRules and immutable afterwards; copies share nothing mutable, and any
// number of threads may clean with one cleaner at once. Links are found by a linear scan for
// "http://" or "https://" (any letter case) followed by characters other than white space and
// < > " ' `, so no text can make the search slow. Each link is cut and rejoined as text: what no
// rule touches keeps its exact form and escapes, and nothing is re-encoded. A link the URL parser
// refuses is copied unchanged. The rules of each host are chosen once per call, however many
// links the text holds on it.
#pragma once

#include "TavloTransforms/Glob.h"
#include "TavloTransforms/LinkCleaningRules.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tavlo {

class LinkCleaner {
public:
    // A parameter entry: a lower-cased name glob and the host globs it is limited to (none: every
    // host). For a path rule, the name glob matches whole path segments.
    struct ParameterRule {
        Glob name;
        std::vector<Glob> hosts;
    };

    // A redirect entry: on hosts matching `host` and paths beginning with `pathPrefix` (case
    // counting), the first of `parameters` that holds a web link names the target.
    struct UnwrapRule {
        Glob host;
        std::string pathPrefix;
        std::vector<std::string> parameters;
    };

    // Accepts entries of any shape; one that can never match never applies.
    explicit LinkCleaner(const LinkCleaningRules& rules);

    // The text with each web link in it unwrapped (up to five redirects deep) and cleaned; trailing
    // punctuation after a link (".,;:!?)]}", a ")" kept when the link opened as many "(") stays in
    // the text after it.
    std::string clean(std::string_view text) const;

    // Whether the text is one web link: "http://" or "https://" in any case, no white space, and a
    // URL with a host.
    static bool isWebURL(std::string_view text);

    const std::vector<ParameterRule>& parameterRules() const { return parameterRules_; }
    const std::vector<ParameterRule>& pathRules() const { return pathRules_; }
    // In ascending order of their entries' keys.
    const std::vector<UnwrapRule>& unwrapRules() const { return unwrapRules_; }

private:
    // The rules that apply to one host, in the cleaner's order.
    struct HostRules {
        std::vector<const ParameterRule*> parameters;
        std::vector<const ParameterRule*> paths;
        std::vector<const UnwrapRule*> unwrappers;
    };
    // Lower-cased host to its rules, for one call of clean.
    using HostMemo = std::unordered_map<std::string, HostRules>;

    const HostRules& hostRules(const std::string& host, HostMemo& memo) const;
    std::optional<std::string> unwrapRedirect(std::string_view link, HostMemo& memo) const;
    std::string cleanURL(std::string_view link, HostMemo& memo) const;

    std::vector<ParameterRule> parameterRules_;
    std::vector<ParameterRule> pathRules_;
    std::vector<UnwrapRule> unwrapRules_;
};

} // namespace tavlo
