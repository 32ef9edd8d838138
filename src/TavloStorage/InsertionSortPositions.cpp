// Computing insertion positions between two neighbours in double precision.
#include "TavloStorage/InsertionSortPositions.h"

#include <cmath>
#include <limits>

namespace tavlo {

std::optional<std::vector<double>> InsertionSortPositions::insertionOrders(std::int64_t count, std::optional<double> lower,
                                                                           std::optional<double> upper)
{
    if (count < 1)
        return std::vector<double>{};
    std::vector<double> positions;
    positions.reserve(static_cast<std::size_t>(count));
    const auto countValue = static_cast<double>(count);
    if (lower && upper) {
        // Splits the gap into count + 1 equal parts. Three members between 1.0 and 2.0 give a step
        // of 0.25 and the positions 1.25, 1.5 and 1.75.
        const double step = (*upper - *lower) / (countValue + 1);
        for (std::int64_t k = 1; k <= count; ++k) {
            // Two separate roundings: the product is stored before the sum, never fused.
            const volatile double offset = static_cast<double>(k) * step;
            positions.push_back(offset + *lower);
        }
    } else if (upper) {
        // Counts down so that the list still ascends: three members before 5.0 become 2.0, 3.0 and
        // 4.0.
        for (std::int64_t k = count; k >= 1; --k)
            positions.push_back(*upper - static_cast<double>(k));
    } else if (lower) {
        for (std::int64_t k = 1; k <= count; ++k)
            positions.push_back(*lower + static_cast<double>(k));
    } else {
        for (std::int64_t k = 1; k <= count; ++k)
            positions.push_back(static_cast<double>(k));
    }

    double previous = lower.value_or(-std::numeric_limits<double>::infinity());
    for (const double position : positions) {
        // Written as a negated comparison so that a NaN on either side is refused too. Above a
        // lower neighbour of 2^53, adding 1 rounds back to 2^53, which is not greater, so the
        // answer is none.
        if (!std::isfinite(position) || !(position > previous))
            return std::nullopt;
        previous = position;
    }
    // The list is not empty here and is known to ascend, so its last position speaks for the rest.
    // It can round up to the upper neighbour when the gap is very narrow.
    if (upper && !(positions.back() < *upper))
        return std::nullopt;
    return positions;
}

std::vector<double> InsertionSortPositions::renumberedOrders(std::int64_t count)
{
    std::vector<double> positions;
    // A negative count cast to an unsigned size would ask for a huge reservation and throw; with
    // this guard it gives an empty list.
    if (count > 0)
        positions.reserve(static_cast<std::size_t>(count));
    for (std::int64_t k = 1; k <= count; ++k)
        positions.push_back(static_cast<double>(k));
    return positions;
}

} // namespace tavlo
