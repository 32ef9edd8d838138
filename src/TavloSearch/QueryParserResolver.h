// The per-parse side of the query parser: it classifies tokens and resolves their values, fetching
// the lists of applications, pinboards and tags and the date resolver at most once, on first need.
// Private to the parser.
#pragma once

#include "TavloSearch/QueryDateResolver.h"
#include "TavloSearch/QueryParser.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tavlo {

class QueryParser::Resolver {
public:
    // Free text, with what it adds to the searched text (none for a token of bare quotes).
    struct Text {
        std::optional<std::string> contribution;
    };
    struct Invalid { };
    using Classification = std::variant<Text, SearchFilter, SearchSort, Invalid>;

    explicit Resolver(const QueryParser& parser) : parser_(parser) { }

    Classification classify(std::string_view token);

private:
    using Value = std::variant<SearchFilter, SearchSort>;

    std::optional<Value> classifyValue(QueryVocabulary::Key key, std::string_view value);
    std::optional<SearchFilter> appFilter(std::string_view value);
    std::optional<SearchFilter> pinboardFilter(std::string_view value);
    std::optional<SearchFilter> tagFilter(std::string_view value);

    const std::vector<AppIdentity>& apps();
    const std::vector<Pinboard>& pinboards();
    const std::vector<Tag>& tags();
    const QueryDateResolver& dates();

    const QueryParser& parser_;
    std::optional<std::vector<AppIdentity>> apps_;
    std::optional<std::vector<Pinboard>> pinboards_;
    std::optional<std::vector<Tag>> tags_;
    std::optional<QueryDateResolver> dates_;
};

} // namespace tavlo
