/*
 * Lays out the search row from left to right: filter button, chips, text field and, when there is
 * content, a clear button. The body observes the query text and tokens, so a change to either
 * builds the row again from fresh chips. Changes go the other way through the controller and its
 * panel model: a chip's remove control sends an errand up to the row, and the buttons call their
 * handlers directly. The palette and shelf forms share all of this and differ in measures and
 * background.
 */
#include "TavloPanelUI/Query/QueryFieldView.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/ForEach.h"
#include "Platform/UI/Errand.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDesign/TavloChip.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironment.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloTypeBadge.h"
#include "TavloPanelUI/Controller/PanelCommand.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"
#include "TavloPanelUI/Query/QueryTextField.h"
#include "TavloPreviews/ClipSymbol.h"

#include <limits>

namespace tavlo {
namespace {

// What a chip's remove control asks of the row.
struct RemoveQueryChip {
    // The position of the token in the parsed query, as given by the chip, not the chip's place in
    // the row.
    std::int64_t tokenIndex = 0;
    bool operator==(const RemoveQueryChip&) const = default;
};

struct Measures {
    double spacing;
    double leadingInset;
    double trailingInset;
    double glassSize;
    double glassWidth;
    double chipHeight;
    // Held by reference, so the style put here must outlive the struct.
    const TavloTextStyle& fieldStyle;
    double fieldHeight;
};

constexpr double glassHeight = 24;
constexpr double clearSize = 14;
constexpr double clearFrame = 24;
constexpr double fieldMinimumWidth = 24;
constexpr double shelfRowHeight = 32;
constexpr double shelfCornerRadius = 8;

// The values are given by position and must follow the order of the fields in `Measures`; most are
// plain doubles, so two swapped ones would still compile.
Measures measuresFor(bool isShelf)
{
    if (isShelf)
        return {6, 8, 4, 12, 18, 22, TavloFont::body, 20};
    return {8, 0, 0, 17, 28, 24, TavloFont::query, 26};
}

// The rectangular content shape makes the whole frame respond to the pointer, not just the strokes
// of the glyph: the clear symbol of size 14 can be pressed anywhere in its 24 by 24 frame.
ui::View iconButton(std::function<void()> action, std::string symbol, double size, const TavloColorToken& color, ui::Size frame,
                    const std::string& name)
{
    return ui::Button(std::move(action),
                      ui::Symbol(std::move(symbol), size)
                          .foregroundStyle(color)
                          .frame(ui::FixedFrame{.width = frame.width, .height = frame.height})
                          .contentShape(ui::Rectangle()))
        .buttonStyle(ui::plainButtonStyle())
        .help(name)
        .accessibilityLabel(name);
}

} // namespace

ui::View QueryFieldView::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    const TavloTextScale scale = context.environment(env::tavloTextScale);
    PanelModel& panel = *controller->app->panel;
    // `queryChips` is not given the context, so the row registers here for the values its chips
    // come from; without these two lines the chips could go stale after an edit.
    context.observe(panel.queryText);
    context.observe(panel.tokens);
    const QueryChip::Chips chips = controller->queryChips();
    const bool hasContent = !chips.chips.empty() || !chips.typedText.empty();
    const Measures measures = measuresFor(isShelf);
    // The handlers may run after the controller is gone, so each locks this pointer first and does
    // nothing when that fails.
    const std::weak_ptr<PanelController> weak = controller;

    std::vector<ui::View> items;
    items.push_back(iconButton(
        [weak] {
            if (const std::shared_ptr<PanelController> alive = weak.lock())
                alive->perform(PanelCommand(PanelCommand::Case::toggleFilterTray));
        },
        "magnifyingglass", measures.glassSize, TavloColor::glyphSecondary(), {measures.glassWidth, glassHeight},
        PanelUIStrings::queryFilters(locale)));
    // The chips sit in one keyed run, so the field after them keeps its place among the row's
    // children whatever chips come or go: a field made anew would take the focus and select its
    // text for a select request it had not yet served, and the next key would replace the text.
    std::vector<ui::KeyedView> chipViews;
    for (const QueryChip& chip : chips.chips) {
        // A chip for several kinds, or for no kind at all, gets an empty view in place of the
        // badge.
        const ui::View badge = chip.kind
            ? ui::View(TavloTypeBadge{.kind = ClipSymbol::kindOfContent(*chip.kind), .size = TavloTypeBadge::Size::mini})
            : ui::View();
        // Keyed by token index, the same number the remove errand carries. The label is set to the
        // full display text, so a screen reader hears the key part and the label as one phrase.
        chipViews.push_back({ui::ViewID(chip.tokenIndex),
                             ui::View(TavloChip{.label = chip.label,
                                                .keyPart = chip.keyPart,
                                                .variant = TavloChip::Variant::query(measures.chipHeight),
                                                .onRemove = ui::Errand(RemoveQueryChip{chip.tokenIndex}),
                                                .leading = badge})
                                 .fixedSize()
                                 .accessibilityLabel(chip.displayText())});
    }
    items.push_back(ui::ForEach(std::move(chipViews)));
    // The placeholder is passed only while there are no chips, since a hint to start a search
    // would be out of place beside a filter. The unlimited maximum width lets the field take the
    // space left over, while the minimum keeps it usable beside many chips.
    items.push_back(ui::View(QueryTextField{controller, measures.fieldStyle,
                                            chips.chips.empty() ? PanelUIStrings::queryPlaceholder(locale) : std::string()})
                        .frame(ui::FrameLimits{.minWidth = fieldMinimumWidth,
                                               .maxWidth = std::numeric_limits<double>::infinity(),
                                               .minHeight = measures.fieldHeight,
                                               .maxHeight = measures.fieldHeight}));
    // Added after the field, so its coming and going does not shift the field's place among the
    // children.
    if (hasContent) {
        items.push_back(iconButton(
            [weak] {
                const std::shared_ptr<PanelController> alive = weak.lock();
                if (!alive)
                    return;
                // Empties the whole query, chips included, and not just the typed text. The focus
                // request follows, so the user can type a new query at once.
                alive->app->panel->setQueryText("");
                alive->focusQuery();
            },
            "xmark.circle.fill", clearSize, TavloColor::textTertiary(), {clearFrame, clearFrame}, PanelUIStrings::queryClear(locale)));
    }

    ui::View row = ui::HStack(ui::HStackLayout{.spacing = measures.spacing}, std::move(items))
                       .padding(ui::EdgeInsets{.leading = measures.leadingInset, .trailing = measures.trailingInset});
    if (isShelf) {
        // Only the shelf has a fixed row height, which grows with the user's text size; the
        // palette row takes the height of its content.
        row =
            row.frame(ui::FixedFrame{.height = scaledMetric(scale, shelfRowHeight)})
                .background(
                    ui::RoundedRectangle(shelfCornerRadius).fill(hasContent ? TavloColor::surfaceWellStrong() : TavloColor::surfaceWell()));
    }
    // Catches the errands of all the chips in one place, so the chips need no reference to the
    // controller.
    return row
        .modifier(ui::onErrand<RemoveQueryChip>([weak](const RemoveQueryChip& remove) {
            if (const std::shared_ptr<PanelController> alive = weak.lock())
                alive->app->panel->removeToken(remove.tokenIndex);
        }))
        .accessibilityElement(ui::AccessibilityChildBehavior::contain)
        .accessibilityLabel(PanelUIStrings::queryLabel(locale))
        .testTag("query.row");
}

} // namespace tavlo
