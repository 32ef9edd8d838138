// The one presentation kind under which a clip is shown, read from its stored classification.
//
// Only three fields of the summary decide: its sensitivity first (a masked clip is shown as
// sensitive, a one-time code as one, whatever it holds), then its content kind, and for plain text
// and unclassified clips the primary facet. The mapping is total and pure. It never gives the kinds
// that only other parts of the previews produce (files, missing files, merged clips, TSV, ...).
#pragma once

#include "TavloDesign/TavloSymbolKind.h"

namespace tavlo {

struct ClipSummary;

namespace ClipSymbol {

TavloSymbol::Kind kind(const ClipSummary& summary);

} // namespace ClipSymbol

} // namespace tavlo
