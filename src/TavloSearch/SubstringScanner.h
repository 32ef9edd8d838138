// Finds recent clips whose preview contains every search term anywhere, also inside a word, which
// the word-prefix full-text search cannot. The search session appends such matches once the
// full-text pages of a search run out.
//
// The scanner holds up to 5,000 summaries with their previews normalised once (SearchText), and
// matches by plain byte search, so a scan normalises nothing. Sensitive, concealed and one-time-code
// clips are never taken in. The summaries are shared with whoever primes the scanner (the scan
// window keeps the same 5,000), never copied. Rebuilding from the previous scanner reuses the
// normalised bytes of every clip whose preview text is unchanged; no other copy of the entries is
// kept for that.
#pragma once

#include "TavloDomain/ClipID.h"
#include "TavloDomain/ClipSummary.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tavlo {

class SubstringScanner {
public:
    static constexpr std::size_t maximumEntries = 5000;

    struct Entry {
        std::shared_ptr<const ClipSummary> summary; // never null
        // SearchText::normalized of the preview text, as UTF-8; shared with the scanners built from
        // this one.
        std::shared_ptr<const std::string> normalized;
    };

    // Normalised search terms as UTF-8 bytes; never empty.
    struct Needles {
        std::vector<std::string> included;
        std::vector<std::string> excluded;

        bool operator==(const Needles&) const = default;
    };

    SubstringScanner() = default;
    // Every entry normalised afresh. The summaries must not be null.
    explicit SubstringScanner(const std::vector<std::shared_ptr<const ClipSummary>>& summaries);
    // The scanner of the summaries, reusing the normalised text of the entries of `previous` whose
    // preview text is unchanged.
    static SubstringScanner build(const std::vector<std::shared_ptr<const ClipSummary>>& summaries, const SubstringScanner& previous);

    const std::vector<Entry>& entries() const { return entries_; }

    // The terms of a query text: words and double-quoted phrases; a leading "-" excludes the term.
    static Needles needles(std::string_view text);

    // The summaries, in entry order and at most `limit`, whose preview holds every included needle
    // and no excluded one. Nothing without an included needle.
    std::vector<ClipSummary> scan(const Needles& needles, std::int64_t limit) const;
    // The same, leaving out the ids in `skipping` and the summaries `where` rejects.
    std::vector<ClipSummary> scan(const Needles& needles, std::int64_t limit, const std::unordered_set<ClipID>& skipping,
                                  const std::function<bool(const ClipSummary&)>& where) const;
    std::vector<ClipSummary> matches(std::string_view text, std::int64_t limit) const;

private:
    explicit SubstringScanner(std::vector<Entry> entries) : entries_(std::move(entries)) { }

    std::vector<Entry> entries_;
};

} // namespace tavlo
