// Locale-aware ordering of texts for display, with digits compared by numeric value, so that
// "Tag 2" sorts before "tag 10".
//
// A collator is immutable once made; comparing from several threads at once is safe.
#pragma once

#include <compare>
#include <memory>
#include <string_view>

namespace tavlo {

class Collator {
public:
    // `localeIdentifier` is a BCP 47 or ICU locale name ("en-US", "tr"); an unknown one falls
    // back to the root order.
    explicit Collator(std::string_view localeIdentifier);
    ~Collator();
    Collator(Collator&&) noexcept;
    Collator& operator=(Collator&&) noexcept;

    std::weak_ordering compare(std::string_view left, std::string_view right) const;
    // A strict weak ordering for std::sort and ordered containers.
    bool operator()(std::string_view left, std::string_view right) const { return compare(left, right) < 0; }

private:
    struct Implementation;
    std::unique_ptr<Implementation> implementation_;
};

} // namespace tavlo
