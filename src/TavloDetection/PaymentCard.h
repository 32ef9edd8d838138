// Payment card numbers written in a text. A number counts only when four independent tests agree:
// 13 to 19 digits; written as one run or in the groupings printed on cards (4-6-5, 4-6-4, or
// groups of four with a shorter last one) with one kind of separator, spaces or hyphens; an
// issuer prefix that allows that length; and the Luhn check digit. Together they keep order
// numbers, telephone numbers and timestamps out.
//
// The search reads bytes in one pass, gathers at most 20 digits per candidate and never fails.
#pragma once

#include "TavloDetection/ByteRange.h"

#include <span>
#include <string_view>
#include <vector>

namespace tavlo::PaymentCard {

// The card numbers in the bytes, ascending and without overlap, each from its first digit to just
// after its last, separators included.
std::vector<ByteRange> find(std::string_view bytes);

// The steps of `find`.

// Whether the digit groups between separators form a printed grouping; without separators, one
// group of 13 to 19 digits.
bool groupingAccepted(std::span<const int> groups, bool separated);
// Whether an issuer's prefix allows the number's length.
bool issuerAccepts(std::string_view digits);
bool passesLuhn(std::string_view digits);
// The first `count` digits read as a decimal number.
int prefixValue(int count, std::string_view digits);

} // namespace tavlo::PaymentCard
