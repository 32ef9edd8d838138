// The one view through which the interface shows a clip: as a list row, a card or a detail. It
// builds the clip's descriptor and completes it with the analysis of the clip's text for the nine
// kinds that have one (Markdown, code, shell commands, tokens, JSON, YAML, XML, CSV, TSV) when the
// clip is not sensitive, concealed or a one-time code.
//
// The analysis is found, in this order, in what this view computed itself (kept in its state
// while it is for the same clip and the very same text), then in the environment's preview cache
// (one locked lookup). When neither has it, the view's task asks the cache to compute it on the
// background executor, resumes on the main executor and keeps the result; until then the body
// shows the clip without analysis. The task runs when the view appears and when its key changes:
// the clip's id, byte size and UTF-8 length, which never read the text. So an edit that keeps all
// three shows the clip without analysis until the view appears again, and an analysis the view
// found only in the cache leaves with the cache's entry until then. A result that arrives after
// the view left is stored in the cache and dropped by the state.
//
// The row and the card are one accessibility element ignoring their children, the detail one that
// contains them; each is labelled with the clip's spoken label at the fixed now of static
// renderings, else the current time.
#pragma once

#include "TavloDesign/TavloSymbolKind.h"
#include "TavloDomain/ClipDetail.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloPreviews/PreviewStyle.h"

#include "Platform/UI/View.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tavlo {

class ClipDescriptor;
struct ClipAnalysis;

struct ClipPreview {
    ClipSummary summary;
    std::optional<ClipDetail> detail;
    PreviewStyle style = PreviewStyle::card;

    // The last analysis this view computed, with the text it was computed from.
    struct Loaded {
        ClipID id;
        std::string source;
        std::shared_ptr<const ClipAnalysis> analysis;

        bool operator==(const Loaded&) const = default;
    };

    struct AnalysisKey {
        ClipID id;
        std::int64_t byteSize = 0;
        std::int64_t length = 0; // UTF-8 bytes of the preview text

        bool operator==(const AnalysisKey&) const = default;
    };

    static constexpr std::array<TavloSymbol::Kind, 9> analysedKinds{
        TavloSymbol::Kind::markdown, TavloSymbol::Kind::code, TavloSymbol::Kind::shellCommand,
        TavloSymbol::Kind::jwt,      TavloSymbol::Kind::json, TavloSymbol::Kind::yaml,
        TavloSymbol::Kind::xml,      TavloSymbol::Kind::csv,  TavloSymbol::Kind::tsv,
    };

    static bool needsAnalysis(const ClipSummary& summary);
    static AnalysisKey analysisKey(const ClipSummary& summary);
    // The face of `style` for a descriptor, made one accessibility element labelled `label`.
    static ui::View content(const ClipDescriptor& descriptor, PreviewStyle style, std::string label);

    ui::View body(ui::Context& context) const;

    bool operator==(const ClipPreview&) const = default;
};

} // namespace tavlo
