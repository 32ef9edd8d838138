/*
 * Turns the lines of a diff into lazily built rows in a scrolling card. DiffColumn::body wraps
 * each line in a DiffLineRow; when that row's own body runs, it resolves the inks and locale from
 * its context and passes them to row(). row() walks the runs twice, through attributedLine for the
 * styled text and accessibilityText for the label, so a new kind of run needs a case in both
 * switches.
 */
#include "TavloPanelUI/Lifts/DiffColumn.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Text/AttributedText.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Proposal.h"
#include "Platform/UI/Layout/LazyVStack.h"
#include "Platform/UI/Layout/ScrollView.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/StyledText.h"
#include "Platform/UI/Text/Text.h"
#include "TavloDesign/TavloBorderModifier.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloSectionHeader.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"

namespace tavlo {
namespace {

// Kept even when the gutter is empty, so the text of unchanged and changed lines starts at the
// same place.
constexpr double gutterWidth = 16;
// Shared by the card's fill and its border, which have to round alike.
constexpr double cardRadius = 8;
constexpr double cardPadding = 12;
// A line of monospaced text, until the line is measured.
constexpr double estimatedLineHeight = 18;

// The colours of the runs, resolved where the column is drawn.
struct RunInks {
    ui::Color primary;
    ui::Color secondary;
    ui::Color removedFill;
    ui::Color addedFill;
};

// Appends the runs in order with fresh attributes for each, so a strikethrough or underline ends
// with its run. Same "a ", removed "b" and inserted "c" give "a bc", with only "b" struck through
// and only "c" underlined; no separator is added.
ui::AttributedText attributedLine(const std::vector<TextDiff::Run>& runs, const RunInks& inks)
{
    ui::AttributedText text;
    for (const TextDiff::Run& run : runs) {
        ui::AttributedText::Attributes attributes;
        switch (run.kind) {
        case TextDiff::Kind::same:
            attributes.foreground = inks.secondary;
            break;
        case TextDiff::Kind::removed:
            attributes.foreground = inks.primary;
            attributes.background = inks.removedFill;
            attributes.strikethrough = true;
            break;
        case TextDiff::Kind::inserted:
            attributes.foreground = inks.primary;
            attributes.background = inks.addedFill;
            attributes.underline = ui::AttributedText::Underline::thick;
            break;
        }
        text.append(run.text, attributes);
    }
    return text;
}

ui::View row(const TextDiff::Line& line, const RunInks& inks, const Locale& locale)
{
    const std::string gutter = line.mark == TextDiff::Kind::removed ? "−" : line.mark == TextDiff::Kind::inserted ? "+" : "";
    // Every line that is not removed takes the inserted ink, which does not show on an unchanged
    // line because its gutter is empty.
    return ui::HStack(
               ui::HStackLayout{.alignment = ui::VerticalAlignment::firstTextBaseline, .spacing = 0},
               {ui::Text(gutter)
                    .modifier(tavloFont(TavloFont::monoSmall))
                    .foregroundStyle(line.mark == TextDiff::Kind::removed ? TavloColor::diffRemovedInk() : TavloColor::diffAddedInk())
                    .frame(ui::FixedFrame{.width = gutterWidth, .alignment = ui::Alignment::leading})
                    .accessibilityHidden()
                    .testTag("diff.gutter"),
                ui::Text(attributedLine(line.runs, inks))
                    .modifier(tavloFont(TavloFont::mono))
                    .textSelection(true)
                    .frame(ui::FrameLimits{.maxWidth = ui::Proposal::infinity, .alignment = ui::Alignment::leading})
                    .testTag("diff.text")})
        .accessibilityElement(ui::AccessibilityChildBehavior::ignore)
        .accessibilityLabel(DiffColumn::accessibilityText(line.runs, locale))
        .testTag("diff.line");
}

} // namespace

// Joins the runs in order and adds no separator of its own; an empty list gives an empty string.
std::string DiffColumn::accessibilityText(const std::vector<TextDiff::Run>& runs, const Locale& locale)
{
    std::string spoken;
    for (const TextDiff::Run& run : runs) {
        switch (run.kind) {
        case TextDiff::Kind::same:
            spoken += run.text;
            break;
        case TextDiff::Kind::removed:
            spoken += PanelUIStrings::a11yDiffRemoved(run.text, locale);
            break;
        case TextDiff::Kind::inserted:
            spoken += PanelUIStrings::a11yDiffInserted(run.text, locale);
            break;
        }
    }
    return spoken;
}

namespace {

// One line of the column, made only when the lazy stack comes to it: a diff of thousands of lines
// builds the few that show.
struct DiffLineRow {
    // A copy, not a reference, so the row still has its line when it is built after
    // DiffColumn::body has returned.
    TextDiff::Line line;

    ui::View body(ui::Context& context) const
    {
        // The order must match RunInks: all four members are colours, so a swapped pair would
        // still compile.
        const RunInks inks{TavloColor::textPrimary().resolve(context), TavloColor::textSecondary().resolve(context),
                           TavloColor::diffRemovedFill().resolve(context), TavloColor::diffAddedFill().resolve(context)};
        return row(line, inks, context.environment(ui::env::locale));
    }
    // Compares the line alone, since the colours and locale come from the context and are not
    // members.
    bool operator==(const DiffLineRow&) const = default;
};

} // namespace

ui::View DiffColumn::body(ui::Context&) const
{
    std::vector<ui::View> rows;
    rows.reserve(lines.size());
    // The position is the id, so two equal lines, such as two blank ones, stay separate rows;
    // three lines get 0, 1 and 2.
    for (std::size_t index = 0; index < lines.size(); ++index)
        rows.push_back(ui::View(DiffLineRow{lines[index]}).id(ui::ViewID(static_cast<std::int64_t>(index))));
    std::vector<ui::View> column;
    if (title)
        column.push_back(TavloSectionHeader{*title});
    column.push_back(
        ui::TrackingScrollView(
            ui::ScrollAxes::vertical,
            ui::LazyVStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 0, .estimatedRowHeight = estimatedLineHeight},
                           std::move(rows))
                .padding(cardPadding))
            .background(ui::RoundedRectangle(cardRadius).fill(TavloColor::surfaceCard()))
            .modifier(tavloBorder(TavloColor::lineCard(), cardRadius)));
    // The direction is set on the outer stack, so it covers the title as well as the card.
    return ui::VStack(ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 4}, std::move(column))
        .frame(ui::FrameLimits{.maxWidth = ui::Proposal::infinity, .maxHeight = ui::Proposal::infinity})
        .environment(ui::env::layoutDirection, ui::LayoutDirection::leftToRight)
        .testTag("diff.column");
}

} // namespace tavlo
