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
    // Which differences between two texts count.
    enum class Strength {
        // Letters and accents: "a" equals "A" and the full-width "ａ", but not "á".
        secondary,
        // Letter case and width as well, after letters and accents.
        tertiary,
    };

    // `localeIdentifier` is a BCP 47 or ICU locale name ("en-US", "tr"); an unknown one falls
    // back to the root order.
    explicit Collator(std::string_view localeIdentifier, Strength strength = Strength::tertiary);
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
