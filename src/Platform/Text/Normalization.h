// Unicode normalisation forms of UTF-8 text.
#pragma once

#include <string>
#include <string_view>

namespace tavlo {

enum class NormalizationForm { nfc, nfd, nfkc };

std::string normalized(std::string_view text, NormalizationForm form);

} // namespace tavlo
