// The plainer cards that the date, colour and token cards show when the clip holds no value of
// their own: the clip's text as running text, or as lines of code. These stand in for the text and
// code cards of the card body until both kinds of card meet in one branch.
#pragma once

#include "TavloPreviews/CardMetrics.h"

#include "Platform/UI/View.h"

namespace tavlo {

class ClipDescriptor;

ui::View textCardFallback(const ClipDescriptor& descriptor, const CardMetrics& metrics);
ui::View codeCardFallback(const ClipDescriptor& descriptor, const CardMetrics& metrics);

} // namespace tavlo
