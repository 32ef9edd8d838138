// Writing bytes as percent escapes ("ü" as "%C3%BC"), the way URLs carry bytes they may not hold
// as they are. Reading them back is percentDecoded (URL.h).
#pragma once

#include <string>
#include <string_view>

namespace tavlo {

// The text with every byte that `keeps` refuses written as "%" and two upper-case hexadecimal
// digits; the other bytes stay as they are.
std::string percentEncoded(std::string_view text, bool (*keeps)(unsigned char byte));

} // namespace tavlo
