// The fixed situations the design-time previews of the views render: each names one set of sample
// data (`PreviewData::of`). The raw value of a scenario is its case name; `fromRawValue` gives none
// for any other text.
#pragma once

#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <string_view>

namespace tavlo {

enum class PreviewScenario {
    typical,
    empty,
    permissionsMissing,
    queueActive,
    sensitive,
    longTurkishStrings,
    capturePaused,
    copyOnly,
    collecting,
    multiSelection,
    peek,
    onboarding,
    edgeStates,
    appLocked,
};

template <> struct RawValues<PreviewScenario> {
    static constexpr std::array<std::string_view, 14> texts{
        "typical",  "empty",      "permissionsMissing", "queueActive", "sensitive",  "longTurkishStrings", "capturePaused",
        "copyOnly", "collecting", "multiSelection",     "peek",        "onboarding", "edgeStates",         "appLocked",
    };
};

// Every scenario, in declaration order.
inline constexpr std::array allPreviewScenarios{
    PreviewScenario::typical,        PreviewScenario::empty,     PreviewScenario::permissionsMissing,
    PreviewScenario::queueActive,    PreviewScenario::sensitive, PreviewScenario::longTurkishStrings,
    PreviewScenario::capturePaused,  PreviewScenario::copyOnly,  PreviewScenario::collecting,
    PreviewScenario::multiSelection, PreviewScenario::peek,      PreviewScenario::onboarding,
    PreviewScenario::edgeStates,     PreviewScenario::appLocked,
};

} // namespace tavlo
