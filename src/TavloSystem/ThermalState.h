// How hot the machine runs, as work schedulers weigh it.
#pragma once

namespace tavlo {

enum class ThermalState {
    nominal,
    fair,
    serious,
    critical,
};

} // namespace tavlo
