// The presentation model of one clip: everything a row, card, detail, lift or menu shows or
// speaks of a clip, derived from its summary, the detail when the caller loaded it, and the
// analysis of its text when one is known.
//
// Five fields are stored, and two of them computed once at construction: the presentation kind
// (refined for file clips by their file references) and the text facts (those of the empty text
// for a masked clip, so no text of a sensitive or concealed clip reaches any view). Everything
// else is derived on demand and never stored. A descriptor never analyses text and never touches
// storage; built from a cache it reads one analysis and keeps no reference to the cache.
//
// Texts (ClipDescriptorTexts.cpp): the title, meta line, source label and secondary line, which
// join their pieces with " · " and leave an absent piece out with its separator. Spoken texts
// (ClipDescriptorSpeech.cpp): one sentence per clip, its parts joined with ", " and ended by ".".
// Nothing here fails: data that cannot be read makes its piece absent.
#pragma once

#include "Platform/Text/Locale.h"
#include "Platform/Text/URL.h"
#include "Platform/UI/Text/TruncationMode.h"
#include "TavloDesign/TavloRGBA.h"
#include "TavloDesign/TavloSymbolKind.h"
#include "TavloDomain/ClipDetail.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloPreviews/AccessibilityKind.h"
#include "TavloPreviews/ClipAnalysis.h"
#include "TavloPreviews/ColorValue.h"
#include "TavloPreviews/TextFacts.h"
#include "TavloSupport/Timestamp.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tavlo {

class ClipPreviewCache;

class ClipDescriptor {
public:
    // The characters of a clip's preview text that its facts read.
    static constexpr std::int64_t factsLimit = 4096;

    // With the analysis the cache holds for the summary, when it is still valid for it (one lookup,
    // which counts as a use of the entry); never starts an analysis.
    ClipDescriptor(ClipSummary summary, std::optional<ClipDetail> detail, ClipPreviewCache& cache);
    // Analyses are immutable and shared: the cache's entry and every descriptor built from it hold
    // one analysis, so building a descriptor never copies one.
    ClipDescriptor(ClipSummary summary, std::optional<ClipDetail> detail, std::shared_ptr<const ClipAnalysis> analysis);
    ClipDescriptor(ClipSummary summary, std::optional<ClipDetail> detail, std::optional<ClipAnalysis> analysis);

    const ClipSummary& summary() const { return summary_; }
    const std::optional<ClipDetail>& detail() const { return detail_; }
    TavloSymbol::Kind symbol() const { return symbol_; }
    const TextFacts& facts() const { return facts_; }
    // None when no analysis is known.
    const ClipAnalysis* analysis() const { return analysis_.get(); }

    // Derived facts.

    // Sensitive or concealed; a one-time code is not.
    bool isSensitive() const;
    bool isMissingFile() const { return symbol_ == TavloSymbol::Kind::missingFile; }
    // The user's title with every run of white space made one space; none when it is blank.
    std::optional<std::string> customTitle() const;
    bool hasCustomTitle() const { return customTitle().has_value(); }
    // A colour clip's colour: its colour facet's channels clamped to 0...1 in the notation the text
    // was written in, else the text's own parse.
    std::optional<ColorValue> parsedColor() const;
    std::optional<TavloRGBA> color() const;
    // Middle for the kinds named by paths and addresses, tail for the rest.
    ui::TruncationMode titleTruncation() const;
    // A link clip's address: its first line, else the page it was copied from.
    std::optional<URL> linkURL() const;
    // The address's host as written, without a leading "www.".
    std::optional<std::string> host() const;
    // The first file's name, else the last component of the first line (the line itself without a
    // slash).
    std::string fileName() const;
    // The files' known sizes added up (saturating: imported records may carry any size), else the
    // clip's byte size.
    std::int64_t totalFileSize() const;
    // How a file clip's thumbnail shows its content (`pdf`, `image` or `video`), if it has one.
    std::optional<TavloSymbol::Kind> thumbnailKind() const;

    // Texts (ClipDescriptorTexts.cpp).

    // Never absent; empty only when the clip holds no text at all.
    std::string title(const Locale& locale) const;
    std::optional<std::string> metaLine(const Locale& locale, Timestamp now) const;
    // The other device, else the source application, else the text for an unknown source.
    std::string sourceLabel(const Locale& locale) const;
    // Source, age and meta line.
    std::string subtitle(const Locale& locale, Timestamp now) const;
    // A masked clip's description: the kind of its secret, else what masked it.
    std::string sensitiveTitle(const Locale& locale) const;
    // The code without white space, in groups of three characters when it has five or more.
    std::string groupedCode() const;
    // "Object · 3 keys", "Array · 2 items" or "Value" for valid JSON; none otherwise.
    std::optional<std::string> jsonHeader(const Locale& locale) const;
    // The first non-blank line of the text recognised in an image.
    std::optional<std::string> recognizedTextLine() const;
    // The WCAG level and ratio of the colour on white or on black, whichever is better.
    std::optional<std::string> contrastText(const Locale& locale) const;

    // Spoken texts (ClipDescriptorSpeech.cpp).

    std::string accessibilityLabel(const Locale& locale, Timestamp now) const;
    // The spoken kind with a capital initial, as a lift's header shows it.
    std::string kindLabel(const Locale& locale) const;
    AccessibilityKind spokenKind() const;
    // The name of the clip's kind in an info view: "Sensitive clip" for masked clips, else the
    // spoken kind of its presentation kind with a capital initial.
    std::string typeName(const Locale& locale) const;

    // Analyses compare by value.
    bool operator==(const ClipDescriptor& other) const;

private:
    ClipSummary summary_;
    std::optional<ClipDetail> detail_;
    TavloSymbol::Kind symbol_;
    TextFacts facts_;
    std::shared_ptr<const ClipAnalysis> analysis_;
};

} // namespace tavlo
