// The design module's texts, one accessor per key, each resolved anew in the locale the caller
// passes (the locale of the view that shows it). Keys begin "design."; the English defaults are
// built in, and translations come from the module's bundle, "TavloKit_TavloDesign.bundle",
// table "Localizable".
#pragma once

#include "TavloDesign/TavloPinboardColor.h"

#include "Platform/Text/CatalogueText.h"
#include "Platform/Text/Locale.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tavlo::DesignStrings {

// Every text below but the sample, with its key, English default and translator comment.
std::span<const CatalogueText> catalogue();

// The sentence the self-test prints on the line of this module, in the current locale. Its key is
// its only default: a printed key shows that the module's table was not found or lacks it.
std::string selfTestSample();
// "From " and the device name: the source of a clip copied on another device.
std::string fromDevice(std::string_view deviceName, const Locale& locale);
// "Dropped from " and the app name: the source of a clip dropped onto the program.
std::string droppedFrom(std::string_view appName, const Locale& locale);
std::string close(const Locale& locale);
// "Not " and the filter's text: the label of a negated filter chip.
std::string negatedFilter(std::string_view filter, const Locale& locale);
std::string removeFilter(const Locale& locale);
std::string pinboardColorName(TavloPinboardColor color, const Locale& locale);
// "2 of 5": the position first, then the total.
std::string queueProgress(std::int64_t position, std::int64_t total, const Locale& locale);
std::string unknownApp(const Locale& locale);

} // namespace tavlo::DesignStrings
