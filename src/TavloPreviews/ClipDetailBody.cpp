#include "TavloPreviews/ClipDetailBody.h"

#include "TavloPreviews/CSVDetail.h"
#include "TavloPreviews/CodeBlock.h"
#include "TavloPreviews/CodeDetail.h"
#include "TavloPreviews/JSONOutline.h"
#include "TavloPreviews/MaskedDetail.h"
#include "TavloPreviews/PreviewEnvironment.h"
#include "TavloPreviews/RevealedBorder.h"
#include "TavloPreviews/RichTextDetail.h"
#include "TavloPreviews/TextDetail.h"

#include "Platform/UI/Context.h"

#include <limits>

namespace tavlo {

namespace {

using Kind = TavloSymbol::Kind;

ui::View taggedDetail(ui::View view, std::string tag)
{
    return view.testTag(std::move(tag));
}

ui::View textDetailOf(const ClipDescriptor& descriptor)
{
    return taggedDetail(TextDetail{descriptor}, "TextDetail");
}

ui::View codeDetailOf(const ClipDescriptor& descriptor)
{
    return taggedDetail(ClipDetailBody::codeDetail(descriptor), "CodeDetail");
}

ui::View richTextDetailOf(const ClipDescriptor& descriptor)
{
    const auto& detail = descriptor.detail();
    if (!detail || !detail->formattedText || descriptor.summary().sensitivity != Sensitivity::none)
        return textDetailOf(descriptor);
    return taggedDetail(RichTextDetail{descriptor, *detail->formattedText}, "RichTextDetail");
}

ui::View jsonDetailOf(const ClipDescriptor& descriptor)
{
    const ClipAnalysis* analysis = descriptor.analysis();
    if (analysis == nullptr || !analysis->json || !analysis->json->isValid())
        return codeDetailOf(descriptor);
    const previews::JSONNode& root = analysis->json->root();
    if (!root.children())
        return codeDetailOf(descriptor);
    return taggedDetail(JSONOutline{root}, "JSONOutline");
}

ui::View csvDetailOf(const ClipDescriptor& descriptor)
{
    const ClipAnalysis* analysis = descriptor.analysis();
    if (analysis == nullptr || !analysis->csv || analysis->csv->columnCount <= 0)
        return textDetailOf(descriptor);
    return taggedDetail(CSVDetail{*analysis->csv}, "CSVDetail");
}

} // namespace

CodeDetail ClipDetailBody::codeDetail(const ClipDescriptor& descriptor)
{
    std::optional<std::string> prompt;
    if (descriptor.symbol() == Kind::shellCommand)
        prompt = std::string(shellPrompt);
    return CodeDetail{codeBlockLines(descriptor, std::numeric_limits<std::size_t>::max()), std::move(prompt)};
}

ClipDescriptor ClipDetailBody::revealed(const ClipDescriptor& descriptor)
{
    ClipSummary summary = descriptor.summary();
    summary.sensitivity = Sensitivity::none;
    summary.primaryFacet.reset();
    return ClipDescriptor(std::move(summary), descriptor.detail(), std::optional<ClipAnalysis>());
}

ui::View ClipDetailBody::detailView(const ClipDescriptor& descriptor)
{
    switch (descriptor.symbol()) {
    case Kind::richText:
    case Kind::html:
        return richTextDetailOf(descriptor);
    case Kind::code:
    case Kind::shellCommand:
    case Kind::yaml:
    case Kind::xml:
        return codeDetailOf(descriptor);
    case Kind::json:
        return jsonDetailOf(descriptor);
    case Kind::csv:
    case Kind::tsv:
        return csvDetailOf(descriptor);
    case Kind::sensitive:
        return taggedDetail(MaskedDetail{descriptor}, "MaskedDetail");
    default:
        // Text kinds, and the kinds whose own views come later, read as text.
        return textDetailOf(descriptor);
    }
}

ui::View ClipDetailBody::body(ui::Context& context) const
{
    if (!descriptor.isSensitive())
        return detailView(descriptor);
    if (!context.environment(previews::env::clipPreviewRevealsSensitive))
        return taggedDetail(MaskedDetail{descriptor}, "MaskedDetail");
    return detailView(revealed(descriptor)).modifier(RevealedBorder{revealedBorderRadius}).id(ui::ViewID("revealed"));
}

} // namespace tavlo
