// Whether a copied text carries a one-time code (a verification, login or security code of 4 to 8
// digits), and the code.
//
// The detector reads the text's UTF-8 bytes and looks for digit runs near words such as
// "verification" or "kodunuz". Copies from the applications of the rules' oneTimeCodeSourceApps
// are trusted further: a whole text that is only a code counts, so do shorter keywords ("code",
// "pin") and a wider window around them, and a short text with exactly one candidate needs no
// keyword at all. Texts outside 4 to 400 bytes never carry a code.
#pragma once

#include "TavloDetection/DetectionRules.h"
#include "TavloDomain/AppIdentity.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo::OneTimeCodeDetector {

// A run of 4 to 8 digits that may be a code.
struct Candidate {
    std::string code; // the digits, without a separator
    std::size_t start; // the byte offset of the first digit
    std::size_t end; // just after the last digit; an inner separator lies inside

    bool operator==(const Candidate&) const = default;
};

struct KeywordHit {
    std::size_t start;
    std::size_t end;

    bool operator==(const KeywordHit&) const = default;
};

std::optional<std::string> detect(std::string_view text, const std::optional<AppIdentity>& app, const DetectionRules& rules);

// The steps of `detect`, each over the text's bytes.

// The code of a text that is nothing but one (an optional capital letter and hyphen, then 4 to 8
// digits with at most one space or hyphen), ignoring blanks at both ends.
std::optional<std::string> wholeTextCode(std::string_view bytes);
// The digit runs of 4 to 8 digits that are neither part of something larger nor a year, left to
// right; three digits, a space or hyphen and three digits join into one run.
std::vector<Candidate> candidates(std::string_view bytes);
// Whether the run from `start` to `end` is part of a larger number, word, amount or date.
bool isEmbedded(std::string_view bytes, std::size_t start, std::size_t end);
// Every occurrence of each keyword, keyword by keyword, that does not continue a word.
std::vector<KeywordHit> keywordHits(std::string_view loweredBytes, std::span<const std::string_view> keywords);

} // namespace tavlo::OneTimeCodeDetector
