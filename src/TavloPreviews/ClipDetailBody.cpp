/*
 * Turns a clip descriptor into one tagged view, chosen by a switch on its symbol. Control enters
 * at body(), the only place that decides on masking: a clip that is not sensitive goes straight to
 * detailView(), a sensitive one ends in the masked view or passes through revealed() first. The
 * helpers ending in "Of" test for the data their view needs before they dereference it, and
 * otherwise step down to the text or code helper. Those two call no other helper, so a fallback
 * cannot loop. Nothing is kept between calls.
 */
#include "TavloPreviews/ClipDetailBody.h"

#include "TavloPreviews/AddressDetail.h"
#include "TavloPreviews/CSVDetail.h"
#include "TavloPreviews/CodeBlock.h"
#include "TavloPreviews/CodeDetail.h"
#include "TavloPreviews/ColorDetail.h"
#include "TavloPreviews/ContactDetail.h"
#include "TavloPreviews/DateDetail.h"
#include "TavloPreviews/FileDetail.h"
#include "TavloPreviews/ImageDetail.h"
#include "TavloPreviews/JSONOutline.h"
#include "TavloPreviews/JWTDetail.h"
#include "TavloPreviews/LinkDetail.h"
#include "TavloPreviews/MaskedDetail.h"
#include "TavloPreviews/PreviewEnvironment.h"
#include "TavloPreviews/RevealedBorder.h"
#include "TavloPreviews/RichTextDetail.h"
#include "TavloPreviews/TextDetail.h"
#include "TavloPreviews/ValueDetail.h"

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
    // Any sensitivity other than none gets plain text, even if formatted text is loaded.
    // revealed() resets the sensitivity, so a revealed clip can pass this test.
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
    // Valid JSON whose root has no children, such as a lone 42, has nothing to unfold and is shown
    // as code.
    if (!root.children())
        return codeDetailOf(descriptor);
    return taggedDetail(JSONOutline{root}, "JSONOutline");
}

ui::View csvDetailOf(const ClipDescriptor& descriptor)
{
    const ClipAnalysis* analysis = descriptor.analysis();
    // A table without columns would give the grid nothing to lay out, so the raw text is shown.
    if (analysis == nullptr || !analysis->csv || analysis->csv->columnCount <= 0)
        return textDetailOf(descriptor);
    return taggedDetail(CSVDetail{*analysis->csv}, "CSVDetail");
}

ui::View jwtDetailOf(const ClipDescriptor& descriptor)
{
    const ClipAnalysis* analysis = descriptor.analysis();
    // Both halves are required. A token of which only one could be read is shown as code and not
    // as half a view.
    if (analysis == nullptr || !analysis->jwtHeader || !analysis->jwtPayload)
        return codeDetailOf(descriptor);
    return taggedDetail(JWTDetail{*analysis->jwtHeader, *analysis->jwtPayload}, "JWTDetail");
}

ui::View colorDetailOf(const ClipDescriptor& descriptor)
{
    std::optional<ColorValue> color = descriptor.parsedColor();
    if (!color)
        return textDetailOf(descriptor);
    return taggedDetail(ColorDetail{descriptor, *color}, "ColorDetail");
}

} // namespace

CodeDetail ClipDetailBody::codeDetail(const ClipDescriptor& descriptor)
{
    std::optional<std::string> prompt;
    if (descriptor.symbol() == Kind::shellCommand)
        prompt = std::string(shellPrompt);
    // The largest size_t serves as the line limit, so the detail is not cut to a number of lines
    // here.
    return CodeDetail{codeBlockLines(descriptor, std::numeric_limits<std::size_t>::max()), std::move(prompt)};
}

// Works on a copy, so the descriptor passed in stays masked. With the analysis gone, the JSON,
// table and token helpers take their text or code fallback for a revealed clip.
ClipDescriptor ClipDetailBody::revealed(const ClipDescriptor& descriptor)
{
    ClipSummary summary = descriptor.summary();
    summary.sensitivity = Sensitivity::none;
    summary.primaryFacet.reset();
    return ClipDescriptor(std::move(summary), descriptor.detail(), std::optional<ClipAnalysis>());
}

// Does not ask whether the clip is sensitive, so a caller other than body() has to do that first.
// Only the sensitive kind itself leads to the masked view from here.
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
    case Kind::jwt:
        return jwtDetailOf(descriptor);
    case Kind::color:
        return colorDetailOf(descriptor);
    case Kind::link:
        return taggedDetail(LinkDetail{descriptor}, "LinkDetail");
    case Kind::address:
        return taggedDetail(AddressDetail{descriptor}, "AddressDetail");
    case Kind::email:
    case Kind::phone:
        return taggedDetail(ContactDetail{descriptor}, "ContactDetail");
    case Kind::date:
    case Kind::time:
        return taggedDetail(DateDetail{descriptor}, "DateDetail");
    case Kind::image:
    case Kind::screenshot:
    case Kind::video:
        return taggedDetail(ImageDetail{descriptor}, "ImageDetail");
    case Kind::emoji:
    case Kind::identifier:
    case Kind::oneTimeCode:
        return taggedDetail(ValueDetail{descriptor}, "ValueDetail");
    case Kind::audio:
    case Kind::file:
    case Kind::files:
    case Kind::filePath:
    case Kind::folder:
    case Kind::missingFile:
    case Kind::pdf:
        return taggedDetail(FileDetail{descriptor}, "FileDetail");
    case Kind::sensitive:
        return taggedDetail(MaskedDetail{descriptor}, "MaskedDetail");
    case Kind::plainText:
    case Kind::markdown:
    case Kind::mergedClip:
    case Kind::math:
    case Kind::snippet:
        return textDetailOf(descriptor);
    }
    return textDetailOf(descriptor);
}

ui::View ClipDetailBody::body(ui::Context& context) const
{
    if (!descriptor.isSensitive())
        return detailView(descriptor);
    // The setting is read from the environment only for sensitive clips, and masking is what
    // happens unless it is on.
    if (!context.environment(previews::env::clipPreviewRevealsSensitive))
        return taggedDetail(MaskedDetail{descriptor}, "MaskedDetail");
    // Calls detailView() directly with the altered descriptor, so the mask is not tested a second
    // time. The border and the fixed id are set only here and tell the revealed view from the
    // masked one.
    return detailView(revealed(descriptor)).modifier(RevealedBorder{revealedBorderRadius}).id(ui::ViewID("revealed"));
}

} // namespace tavlo
