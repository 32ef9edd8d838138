#include "Tavlo/AppStrings.h"

namespace tavlo::AppStrings {

std::span<const AppString> shellTable()
{
    return {};
}

} // namespace tavlo::AppStrings
