// What the link cleaner is told to do: which query parameters and path segments to take out of
// links, and which redirect links to replace by the link they forward to.
//
// An entry of `removeParameters` is a name glob, optionally followed by "@" and host globs joined
// by "|" ("utm_*", "si@youtube.com|youtu.be"); a name that begins with "/" matches path segments
// instead of parameter names. A key of `redirectUnwrappers` is a host glob directly followed by a
// path prefix ("duckduckgo.com/l/"); its value names the query parameters that may hold the
// target, joined by "|", tried in order. Names and hosts ignore letter case; path prefixes and
// target names do not. A host restriction covers the host and every host below it.
//
// The JSON form is {"removeParameters": [text...], "redirectUnwrappers": {key: text...}}: both
// members are required and of those types, other members are ignored.
#pragma once

#include "TavloDomain/JSONCoding.h"

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tavlo {

struct LinkCleaningRules {
    std::vector<std::string> removeParameters;
    std::map<std::string, std::string> redirectUnwrappers;

    // The built-in rules the application cleans links with: 254 parameter entries (83 on every
    // host, then 171 for particular sites) and 44 redirect entries. Built once, on first use.
    static const LinkCleaningRules& bundled();

    bool operator==(const LinkCleaningRules&) const = default;
};

void to_json(nlohmann::json& json, const LinkCleaningRules& rules);
LinkCleaningRules from_json(const nlohmann::json& json, JSONTag<LinkCleaningRules>);

} // namespace tavlo
