// Text views: laid out once per offer until the text or its attributes change, and drawn from
// the layout that gave the size they were placed at.
#include "Platform/UI/Text/Text.h"

#include "Platform/UI/Text/AttributedText.h"

#include "Platform/UI/Accessibility/AccessibilityPass.h"
#include "Platform/UI/Element.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/LayoutPass.h"
#include "Platform/UI/Layout/Placement.h"
#include "Platform/UI/Text/StyledText.h"
#include "Platform/UI/Text/TextDrawing.h"
#include "Platform/UI/Text/TextSelection.h"
#include "Platform/UI/Text/TextSetter.h"
#include "Platform/UI/Text/TextLayouter.h"
#include "Platform/UI/Text/TextMeasurer.h"
#include "Platform/UI/Text/TextRunFonts.h"
#include "Platform/UI/ViewNode.h"

#include <memory>

namespace tavlo::ui {
namespace {

// A few layouts by offer, like the sizes a layout pass remembers (LayoutPass.cpp).
constexpr std::size_t rememberedLayouts = 16;

// The layouts of one text in one set of attributes.
struct TextLayouts final : ElementState {
    std::string text;
    TextAttributes attributes;
    std::vector<FontSpan> spans;
    std::vector<std::pair<Proposal, std::shared_ptr<const TextLayout>>> byProposal;
    std::shared_ptr<const TextLayout> placed;
    std::optional<TextRange> selection;
};

TextAttributes attributesOf(const EnvironmentValues& environment)
{
    return TextAttributes{
        .font = environment[env::font],
        .tracking = environment[env::tracking],
        .lineSpacing = environment[env::lineSpacing],
        .lineLimit = environment[env::lineLimit],
        .truncationMode = environment[env::truncationMode],
        .minimumScaleFactor = environment[env::minimumScaleFactor],
        .alignment = environment[env::multilineTextAlignment],
    };
}

class TextNode final : public ViewNode, public SelectableTextNode {
public:
    explicit TextNode(AttributedText text) : text_(std::move(text)) { }

    std::string_view kind() const override { return "Text"; }

    std::vector<AccessibilityElement> accessibility(const Element& element, AccessibilityPass& pass,
                                                    const AccessibilityAttributes& pending) const override
    {
        return pass.leaf(element, pending, AccessibilityTraits::staticText, text_.text);
    }

    // A text or attributes that changed lay out anew; the same text evaluated again (a list row
    // whose other parts changed) keeps its layouts.
    void reconcile(Element& element, Evaluator&) const override
    {
        auto& layouts = element.state<TextLayouts>();
        TextAttributes attributes = attributesOf(element.environment);
        std::vector<FontSpan> spans = fontSpansOf(text_, attributes.font);
        if (layouts.text == text_.text && layouts.attributes == attributes && layouts.spans == spans)
            return;
        if (layouts.text != text_.text)
            layouts.selection.reset();
        layouts.text = text_.text;
        layouts.attributes = attributes;
        layouts.spans = std::move(spans);
        layouts.byProposal.clear();
    }

    Size measure(Element& element, Proposal proposal, LayoutPass& pass) const override { return layout(element, proposal, pass)->size; }

    std::optional<double> baseline(Element& element, Proposal proposal, VerticalAlignment which, LayoutPass& pass) const override
    {
        const std::shared_ptr<const TextLayout> laidOut = layout(element, proposal, pass);
        if (laidOut->lines.empty())
            return std::nullopt;
        const TextLine& line = which == VerticalAlignment::lastTextBaseline ? laidOut->lines.back() : laidOut->lines.front();
        const Font font = scaledFont(element.environment[env::font], laidOut->scale);
        return lineBaseline(line, pass.measurer().ascent(font), pass.measurer().descent(font));
    }

    void place(Element& element, Rect frame, LayoutPass& pass) const override
    {
        // Of the layouts of the frame's size, one that shows the whole text wins over one cut
        // short: a one-character text is exactly as wide as the ellipsis a stack's probe for its
        // smallest width laid out.
        auto& layouts = element.state<TextLayouts>();
        layouts.placed = nullptr;
        for (const auto& [proposal, layout] : layouts.byProposal) {
            if (layout->size == frame.size && (!layouts.placed || layouts.placed->truncated || !layout->truncated))
                layouts.placed = layout;
        }
        if (!layouts.placed)
            layouts.placed = layout(element, Proposal::exactly(frame.size), pass);
    }

    Element* hitTest(Element& element, Point point) const override { return hitTestFrame(element, point); }

    void draw(const Element& element, DisplayListBuilder& builder) const override
    {
        const auto* layouts = element.existingState<TextLayouts>();
        if (layouts != nullptr && layouts->placed)
            drawTextLayout(*layouts->placed, text_, layouts->spans, element, builder, layouts->selection);
    }

    void describe(const Element& element, LayoutDump::Node& node) const override
    {
        const auto* layouts = element.existingState<TextLayouts>();
        if (layouts == nullptr || !layouts->placed)
            return;
        const TextLayout& layout = *layouts->placed;
        LayoutDump::DrawnText drawn{.truncated = layout.truncated, .lineCount = layout.lines.size()};
        LayoutDirection direction = layoutDirectionOf(element);
        for (const TextLine& line : layout.lines) {
            if (!drawn.text.empty())
                drawn.text += '\n';
            drawn.text += line.text;
            Rect lineFrame = line.frame;
            lineFrame.origin.x = mirroredX(element.frame, line.frame.minX(), line.frame.width(), direction);
            lineFrame.origin.y += element.frame.minY();
            drawn.lines.push_back(lineFrame);
        }
        node.text = std::move(drawn);
    }

    std::string_view sourceText() const override { return text_.text; }

    std::optional<std::size_t> offsetAt(const Element& element, Point point) const override
    {
        const auto* layouts = element.existingState<TextLayouts>();
        const TextMeasurer* measurer = element.environment[env::textMeasurer];
        if (layouts == nullptr || !layouts->placed || measurer == nullptr)
            return std::nullopt;
        const TextLayout& layout = *layouts->placed;
        TextSetter setter(*measurer, scaledFont(layouts->attributes.font, layout.scale), layouts->attributes.tracking,
                          SpannedSource{text_.text, &layouts->spans, layout.scale});
        Point local{point.x - element.frame.minX(), point.y - element.frame.minY()};
        if (layoutDirectionOf(element) == LayoutDirection::rightToLeft)
            local.x = element.frame.width() - local.x;
        return textOffsetAt(layout, text_.text, local, setter);
    }

    std::optional<std::string> linkAt(std::size_t offset) const override
    {
        std::size_t runBegin = 0;
        for (const AttributedText::Run& run : text_.runs) {
            if (offset < runBegin + run.length)
                return run.attributes.link;
            runBegin += run.length;
        }
        return std::nullopt;
    }

    std::optional<TextRange> selection(const Element& element) const override
    {
        const auto* layouts = element.existingState<TextLayouts>();
        return layouts != nullptr ? layouts->selection : std::nullopt;
    }

    void select(Element& element, std::optional<TextRange> range) const override
    {
        element.state<TextLayouts>().selection = range;
        element.forgetDrawing();
    }

private:
    // The layout for an offer. A width that holds the ideal layout changes nothing, so such offers
    // share the ideal layout (stacks offer a text many widths, most of them roomy). An offered
    // height changes nothing for a text that fits it, or that takes one line (no text takes less),
    // so such offers share the layout without a height.
    std::shared_ptr<const TextLayout> layout(Element& element, Proposal proposal, LayoutPass& pass) const
    {
        std::optional<double> width = proposal.width;
        if (width && TextSetter::fits(remembered(element, {}, pass)->size.width, *width))
            width = std::nullopt;
        auto unbounded = remembered(element, {width, std::nullopt}, pass);
        if (!proposal.height || unbounded->lines.size() <= 1 || unbounded->size.height <= *proposal.height + 1e-6)
            return unbounded;
        return remembered(element, proposal, pass);
    }

    std::shared_ptr<const TextLayout> remembered(Element& element, Proposal proposal, LayoutPass& pass) const
    {
        auto& layouts = element.state<TextLayouts>();
        for (const auto& [known, layout] : layouts.byProposal) {
            if (known == proposal)
                return layout;
        }
        auto layout =
            std::make_shared<const TextLayout>(layoutText(layouts.text, layouts.attributes, proposal, pass.measurer(), &layouts.spans));
        if (layouts.byProposal.size() == rememberedLayouts)
            layouts.byProposal.erase(layouts.byProposal.begin());
        layouts.byProposal.emplace_back(proposal, layout);
        return layout;
    }

    AttributedText text_;
};

} // namespace

View Text(std::string text)
{
    return Text(std::vector<TextRun>{TextRun{std::move(text), std::nullopt}});
}

// Each run keeps a run of its own, so a colour drawn once per run stays so.
View Text(std::vector<TextRun> runs)
{
    AttributedText text;
    for (TextRun& run : runs) {
        text.text += run.text;
        text.runs.push_back({run.text.size(), {.foreground = run.color}});
    }
    return Text(std::move(text));
}

View Text(AttributedText text)
{
    return View(std::make_shared<const TextNode>(std::move(text)));
}

} // namespace tavlo::ui
