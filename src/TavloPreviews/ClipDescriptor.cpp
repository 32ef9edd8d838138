// Construction and the derived facts that are not texts.
#include "TavloPreviews/ClipDescriptor.h"

#include "Platform/Desktop/FileMimeType.h"
#include "TavloPreviews/ClipPreviewCache.h"
#include "TavloPreviews/ClipSymbol.h"
#include "TavloPreviews/DescriptorTextPieces.h"
#include "TavloPreviews/PreviewCompleteness.h"

#include <algorithm>
#include <limits>

namespace tavlo {
namespace {

using Kind = TavloSymbol::Kind;

// Shared by the text facts and `isSensitive`, so the two agree on what is masked.
bool isMaskedSensitivity(Sensitivity sensitivity)
{
    return sensitivity == Sensitivity::sensitive || sensitivity == Sensitivity::concealed;
}

// Only the facts are emptied for a masked clip; the stored summary keeps its preview text.
TextFacts factsOf(const ClipSummary& summary)
{
    if (isMaskedSensitivity(summary.sensitivity))
        return TextFacts("", 0, ClipDescriptor::factsLimit);
    // A source length of 0 leaves the judgement to the text itself.
    return TextFacts(summary.previewText, previewIsWholeText(summary) ? 0 : summary.byteSize, ClipDescriptor::factsLimit);
}

bool holdsLineBreak(std::string_view text)
{
    return linesOf(text).size() > 1;
}

// A file or PDF clip whose files the detail lists: missing at the first unreachable file, several
// files when two or more are all reachable. Before its detail is loaded, a clip whose preview
// text, one name a line, names several files is several files already: a card or row that had
// its title from the first file's name would change it to "2 files" as the detail arrives.
Kind refinedByFiles(Kind kind, const ClipSummary& summary, const std::optional<ClipDetail>& detail)
{
    if (kind != Kind::file && kind != Kind::pdf)
        return kind;
    if (!detail)
        return holdsLineBreak(summary.previewText) ? Kind::files : kind;
    // One unreachable file outweighs the count: two files with one unreachable give the missing
    // kind, not several files. A loaded detail with an empty list leaves the kind as it was.
    for (const FileReference& reference : detail->fileReferences)
        if (!reference.isReachable)
            return Kind::missingFile;
    return detail->fileReferences.size() >= 2 ? Kind::files : kind;
}

double clampedChannel(double value)
{
    // The negated comparison also catches NaN, which compares false with everything and so becomes
    // 0, like a negative value. An input of 1.7 becomes 1.
    if (!(value > 0))
        return 0;
    return std::min(value, 1.0);
}

std::int64_t saturatingSum(std::int64_t left, std::int64_t right)
{
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(left, right, &sum))
        return sum;
    // A sum can overflow only when both operands have the same sign, so the sign of one tells
    // which limit was passed.
    return right > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

} // namespace

// The summary is copied into the delegated call, not moved, because the cache lookup beside it
// reads the same object and the order in which arguments are evaluated is not fixed.
ClipDescriptor::ClipDescriptor(ClipSummary summary, std::optional<ClipDetail> detail, ClipPreviewCache& cache)
    : ClipDescriptor(summary, std::move(detail), cache.cachedAnalysis(summary))
{
}

// Members are initialised in the order the class declares them, so `summary_` and `detail_` are
// ready when the kind and the facts are computed from them. The parameters have been moved from by
// then and must not be read here; moving `symbol_` or `facts_` ahead of the fields they read would
// break this.
ClipDescriptor::ClipDescriptor(ClipSummary summary, std::optional<ClipDetail> detail, std::shared_ptr<const ClipAnalysis> analysis)
    : summary_(std::move(summary)), detail_(std::move(detail)), symbol_(refinedByFiles(ClipSymbol::kind(summary_), summary_, detail_)),
      facts_(factsOf(summary_)), analysis_(std::move(analysis))
{
}

// An absent analysis becomes a null pointer, which `analysis()` returns as none.
ClipDescriptor::ClipDescriptor(ClipSummary summary, std::optional<ClipDetail> detail, std::optional<ClipAnalysis> analysis)
    : ClipDescriptor(std::move(summary), std::move(detail), analysis ? std::make_shared<const ClipAnalysis>(std::move(*analysis)) : nullptr)
{
}

bool ClipDescriptor::operator==(const ClipDescriptor& other) const
{
    // Descriptors sharing one analysis, or both without any, are settled by the pointers alone.
    // Contents are compared only for two separate analyses, and one present against one absent is
    // unequal.
    const bool sameAnalysis = analysis_ == other.analysis_ || (analysis_ && other.analysis_ && *analysis_ == *other.analysis_);
    return sameAnalysis && summary_ == other.summary_ && detail_ == other.detail_ && symbol_ == other.symbol_ && facts_ == other.facts_;
}

bool ClipDescriptor::isSensitive() const
{
    return isMaskedSensitivity(summary_.sensitivity);
}

std::optional<std::string> ClipDescriptor::customTitle() const
{
    if (!summary_.title)
        return std::nullopt;
    std::string collapsed = descriptorText::collapsedWhiteSpace(*summary_.title);
    if (collapsed.empty())
        return std::nullopt;
    return collapsed;
}

std::optional<ColorValue> ClipDescriptor::parsedColor() const
{
    if (symbol_ != Kind::color)
        return std::nullopt;
    const std::optional<ColorValue> displayed = ColorValue::parse(facts_.display);
    const std::optional<Facet>& facet = summary_.primaryFacet;
    std::optional<ColorValue> fromFacet;
    if (facet && facet->kind == FacetKind::color)
        fromFacet = ColorValue::parse(facet->value);
    // With no readable colour facet the text's own parse is returned as it is, without the
    // clamping applied below; it may itself be none.
    if (!fromFacet)
        return displayed;
    const TavloRGBA& channels = fromFacet->rgba;
    return ColorValue{
        .rgba = TavloRGBA{clampedChannel(channels.red), clampedChannel(channels.green), clampedChannel(channels.blue),
                          clampedChannel(channels.alpha)},
        .notation = displayed ? displayed->notation : fromFacet->notation,
    };
}

std::optional<TavloRGBA> ClipDescriptor::color() const
{
    const std::optional<ColorValue> parsed = parsedColor();
    if (!parsed)
        return std::nullopt;
    return parsed->rgba;
}

ui::TruncationMode ClipDescriptor::titleTruncation() const
{
    switch (symbol_) {
    case Kind::link:
    case Kind::image:
    case Kind::screenshot:
    case Kind::file:
    case Kind::files:
    case Kind::filePath:
    case Kind::folder:
    case Kind::missingFile:
    case Kind::pdf:
        return ui::TruncationMode::middle;
    default:
        return ui::TruncationMode::tail;
    }
}

std::optional<URL> ClipDescriptor::linkURL() const
{
    if (symbol_ != Kind::link)
        return std::nullopt;
    // The page the clip was copied from is consulted only when the first line does not parse as a
    // URL, and it may be absent too.
    if (std::optional<URL> parsed = URL::parse(std::string(facts_.firstLine())))
        return parsed;
    if (detail_)
        return detail_->provenance.url;
    return std::nullopt;
}

std::optional<std::string> ClipDescriptor::host() const
{
    const std::optional<URL> url = linkURL();
    if (!url)
        return std::nullopt;
    const std::optional<std::string_view> host = url->host();
    if (!host || host->empty())
        return std::nullopt;
    return std::string(host->starts_with("www.") ? host->substr(4) : *host);
}

std::string ClipDescriptor::fileName() const
{
    // Loaded file references win over the preview text, which is read only when the detail is
    // absent or lists no files.
    if (detail_ && !detail_->fileReferences.empty())
        return descriptorText::fileNameOf(detail_->fileReferences.front().url);
    const std::string_view line = facts_.firstLine();
    if (line.find('/') == std::string_view::npos)
        return std::string(line);
    return std::string(descriptorText::lastPathComponent(line));
}

std::int64_t ClipDescriptor::totalFileSize() const
{
    if (!detail_)
        return summary_.byteSize;
    // The optional keeps "no size known" apart from a true total of 0. Sizes of 300 and unknown
    // give 300; if no file has a known size, the clip's byte size is returned.
    std::optional<std::int64_t> total;
    for (const FileReference& reference : detail_->fileReferences)
        if (reference.byteSize)
            total = saturatingSum(total.value_or(0), *reference.byteSize);
    return total.value_or(summary_.byteSize);
}

std::optional<TavloSymbol::Kind> ClipDescriptor::thumbnailKind() const
{
    // `symbol_` is the refined kind, so clips found to hold several files or an unreachable one
    // have already left the two kinds accepted here.
    if ((symbol_ != Kind::file && symbol_ != Kind::pdf) || isSensitive() || !summary_.thumbnailKey)
        return std::nullopt;
    if (!detail_ && holdsLineBreak(summary_.previewText))
        return std::nullopt;
    if (symbol_ == Kind::pdf)
        return Kind::pdf;
    // A clip of the plain file kind is judged by its name's extension alone; its content is not
    // opened. An extension of an image type gives image, and an unknown extension or another type
    // gives none, which makes `ClipCardBody::card` fall back to the card of the clip's kind.
    const std::optional<std::string> type = descriptorText::typeOfExtension(fileName());
    if (!type)
        return std::nullopt;
    if (mimeTypeIsA(*type, "application/pdf"))
        return Kind::pdf;
    if (mimeTypeIsA(*type, "image/*"))
        return Kind::image;
    if (mimeTypeIsA(*type, "video/*"))
        return Kind::video;
    return std::nullopt;
}

} // namespace tavlo
