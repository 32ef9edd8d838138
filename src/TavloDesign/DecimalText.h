// Numbers in printed token names and colours: the shortest decimal that reads back as the same
// double, always with a fractional part ("0.55", "1.0", "0.0"); exponent forms stay as they are
// ("1e-07").
#pragma once

#include <string>

namespace tavlo {

std::string decimalText(double value);

} // namespace tavlo
