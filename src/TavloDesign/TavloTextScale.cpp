// Scaling lengths by the text scale.
#include "TavloDesign/TavloTextScale.h"

#include <cmath>

namespace tavlo {

double scaledMetric(TavloTextScale scale, double length)
{
    return std::round(length * factor(scale));
}

double scaledType(TavloTextScale scale, double length)
{
    return std::round(length * factor(scale) * 2) / 2;
}

} // namespace tavlo
