// Accessors and hashing of query tokens.
#include "TavloSearch/QueryToken.h"

#include <cassert>

namespace tavlo {

const std::string& QueryToken::text() const
{
    // Text and invalid tokens both store a string, so only case_ tells them apart. With assertions
    // compiled out, std::get still throws for a filter or sort payload.
    assert((case_ == Case::text || case_ == Case::invalid) && "text of a filter or sort token");
    return std::get<std::string>(payload_);
}

const SearchFilter& QueryToken::filter() const
{
    assert(case_ == Case::filter);
    return std::get<SearchFilter>(payload_);
}

SearchSort QueryToken::sort() const
{
    assert(case_ == Case::sort);
    return std::get<SearchSort>(payload_);
}

} // namespace tavlo

std::size_t std::hash<tavlo::QueryToken>::operator()(const tavlo::QueryToken& token) const noexcept
{
    tavlo::HashCombiner hasher;
    // The case must go in: a text and an invalid token can share string and range.
    hasher.add(token.case_).add(token.range_.lowerBound).add(token.range_.upperBound);
    std::visit([&](const auto& payload) { hasher.add(payload); }, token.payload_);
    return hasher.value();
}
