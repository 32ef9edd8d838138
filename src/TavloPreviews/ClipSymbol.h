// The one presentation kind under which a clip is shown, read from its stored classification.
//
// Only three fields of the summary decide: its sensitivity first (a masked clip is shown as
// sensitive, a one-time code as one, whatever it holds), then its content kind, and for plain text
// and unclassified clips the primary facet. The mapping is total and pure. It never gives the kinds
// that only other parts of the previews produce (files, missing files, merged clips, TSV, ...).
#pragma once

#include "TavloDesign/TavloSymbolKind.h"
#include "TavloDomain/ContentKind.h"

namespace tavlo {

struct ClipSummary;

namespace ClipSymbol {

TavloSymbol::Kind kind(const ClipSummary& summary);
// The badge of a content kind alone, without facets: text and other read as plain text.
TavloSymbol::Kind kindOfContent(ContentKind kind);

} // namespace ClipSymbol

} // namespace tavlo
