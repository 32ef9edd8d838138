/*
 * Builds the tray from the panel's counts, boards and tags, one row of chips per subject, and
 * sends taps back to the controller. `body` observes its inputs, takes snapshots and lets
 * `FilterTrayRows` build the rows. A chip carries a query word: the word decides whether the chip
 * is selected, and a tap raises it as a `ToggleQueryWord` errand. The handler on the whole tray
 * catches that errand and asks the controller to toggle the word; the observed query text then
 * brings the chips up to date.
 */
#include "TavloPanelUI/Overlays/FilterTray.h"

#include "Platform/Text/LocalizedInteger.h"
#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/HorizontalScrollView.h"
#include "Platform/UI/Errand.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDesign/TavloChip.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloPinboardDot.h"
#include "TavloDesign/TavloRaisedSurfaceModifier.h"
#include "TavloDesign/TavloTypeBadge.h"
#include "TavloDomain/FilterCounts.h"
#include "TavloDomain/RawValueEnum.h"
#include "TavloPanelUI/Clips/AppIconView.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Strings/PanelLabels.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"
#include "TavloPanelUI/Organization/PinboardMark.h"
#include "TavloPanelUI/Query/QuerySuggestion.h"
#include "TavloPreviews/ClipSymbol.h"

namespace tavlo {
namespace {

constexpr double trayRadius = 14;
constexpr double labelWidth = 60;

// The fixed label width lines up the chips of all rows, whatever the length of the translated
// label; the fixed height is the public `rowHeight`. `tag` is a test tag, not one of the user's
// tags.
ui::View trayRow(std::string label, ui::View content, std::string tag)
{
    return ui::HStack(ui::HStackLayout{.spacing = 8},
                      {ui::Text(std::move(label))
                           .modifier(tavloFont(TavloFont::sectionHeader))
                           .foregroundStyle(TavloColor::textSecondary())
                           .frame(ui::FixedFrame{.width = labelWidth, .alignment = ui::Alignment::leading}),
                       std::move(content)})
        .padding(ui::EdgeInsets{.leading = 12, .trailing = 12})
        .frame(ui::FixedFrame{.height = FilterTray::rowHeight})
        .testTag(std::move(tag));
}

ui::View chipStrip(std::vector<ui::View> chips)
{
    return ui::HorizontalScrollView(ui::HStack(ui::HStackLayout{.spacing = 6}, std::move(chips)));
}

// The tray's rows of chips, each chip a word of the query it toggles.
struct FilterTrayRows {
    // These refer to objects held by `body`, the counts among its locals, so this value is for use
    // within that one evaluation.
    const PanelController& tray;
    const Locale& locale;
    const std::optional<FilterCounts>& counts;

    // `word` serves three ends: it is looked up in the query for the selected state, sent by the
    // tap, and used as the chip's identity, which therefore stays the same when the label or the
    // count changes. Without a `count` the chip gets no number.
    ui::View chip(std::string label, std::string word, std::optional<std::string> count, ui::View leading) const
    {
        const bool selected = tray.queryHasWord(word);
        return ui::View(TavloChip{.label = std::move(label),
                                  .variant = TavloChip::Variant::filterTray(),
                                  .isSelected = selected,
                                  .count = std::move(count),
                                  .action = ui::Errand(ToggleQueryWord{word}),
                                  .leading = std::move(leading)})
            .fixedSize()
            .id(word);
    }

    ui::View typeRow() const
    {
        std::vector<ui::View> kinds;
        // The index serves both as the enumerator's value and as the place of its raw text, so
        // `ContentKind` has to number its values from 0 in the order of `texts`.
        for (std::size_t index = 0; index < RawValues<ContentKind>::texts.size(); ++index) {
            const auto kind = static_cast<ContentKind>(index);
            // Stays empty, which is not the same as 0, when the counts are not there or have no
            // entry for this kind.
            std::optional<std::string> count;
            if (counts && !counts->kinds.empty())
                if (const auto found = counts->kinds.find(kind); found != counts->kinds.end())
                    count = localizedInteger(found->second, locale);
            kinds.push_back(chip(kindName(kind, locale), "type:" + std::string(RawValues<ContentKind>::texts[index]), count,
                                 ui::View(TavloTypeBadge{.kind = ClipSymbol::kindOfContent(kind), .size = TavloTypeBadge::Size::mini})));
        }
        return trayRow(PanelUIStrings::trayType(locale), chipStrip(std::move(kinds)), "tray.type");
    }

    ui::View appRow() const
    {
        // At most `appLimit` applications, in the order the counts list them: of 15 entries the
        // first 12 get chips.
        std::vector<ui::View> apps;
        if (counts)
            for (std::size_t index = 0; index < counts->apps.size() && index < FilterTray::appLimit; ++index) {
                const FilterCounts::AppCount& entry = counts->apps[index];
                apps.push_back(chip(entry.app.displayName, appQueryWord(entry.app.bundleID), localizedInteger(entry.count, locale),
                                    ui::View(AppIconView{.app = entry.app, .size = 14, .remoteDevice = std::nullopt})));
            }
        // With no counts yet or no applications in them, a text takes the place of the strip, so
        // the row keeps its place in the tray.
        const ui::View appContent = apps.empty()
            ? ui::Text(PanelUIStrings::trayNoApps(locale)).modifier(tavloFont(TavloFont::meta)).foregroundStyle(TavloColor::textTertiary())
            : chipStrip(std::move(apps));
        return trayRow(PanelUIStrings::trayApp(locale), appContent, "tray.app");
    }

    ui::View whenRow() const
    {
        // Dates carry no counts. The query words are fixed in the code and do not follow the
        // locale; only the labels do.
        return trayRow(PanelUIStrings::trayWhen(locale),
                       chipStrip({chip(PanelUIStrings::chipToday(locale), "today", std::nullopt, ui::View()),
                                  chip(PanelUIStrings::chipYesterday(locale), "yesterday", std::nullopt, ui::View()),
                                  chip(PanelUIStrings::trayLastSeven(locale), "week", std::nullopt, ui::View()),
                                  chip(PanelUIStrings::trayLastThirty(locale), "month", std::nullopt, ui::View())}),
                       "tray.when");
    }

    // Pinned (not for snippets) and the manual pinboards.
    ui::View whereRow(const std::vector<Pinboard>& boards, bool snippets) const
    {
        // A board called Work gives the word `in:Work`, while one called To do is passed over.
        std::vector<ui::View> places;
        if (!snippets)
            places.push_back(chip(PanelUIStrings::scopePinned(locale), "is:pinned", std::nullopt, ui::Symbol("pin", 10)));
        // A word ends at a space, so names with one get no chip.
        for (const Pinboard& board : boards)
            if (board.name.find(' ') == std::string::npos)
                places.push_back(
                    chip(board.name, "in:" + board.name, std::nullopt,
                         ui::View(TavloPinboardDot{.color = PinboardMark::paletteIndex(board), .name = board.name, .diameter = 8})));
        return trayRow(PanelUIStrings::trayWhere(locale), chipStrip(std::move(places)), "tray.where");
    }

    ui::View tagRow(const std::vector<Tag>& tags) const
    {
        // As with the boards, a name with a space is skipped; the `#` is part of both the label
        // and the word.
        std::vector<ui::View> tagChips;
        for (const Tag& tag : tags)
            if (tag.name.find(' ') == std::string::npos)
                tagChips.push_back(chip("#" + tag.name, "#" + tag.name, std::nullopt, ui::View()));
        return trayRow(PanelUIStrings::trayTags(locale), chipStrip(std::move(tagChips)), "tray.tags");
    }
};

} // namespace

ui::View FilterTray::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    AppModel& app = *controller->app;
    PanelModel& panel = *app.panel;
    context.observe(panel.panelScope);
    context.observe(panel.filterCounts);
    // Observed though not read here: the chips ask the controller through `queryHasWord`, and this
    // observation is what refreshes their selection as the query changes.
    context.observe(panel.queryText);
    context.observe(app.organization->pinboards);
    context.observe(app.organization->tags);

    const bool snippets = panel.panelScope.get().scopeCase() == PanelScope::Case::snippets;
    const std::optional<FilterCounts> counts = panel.filterCounts.get();
    const FilterTrayRows tray{*controller, locale, counts};
    std::vector<ui::View> rows;
    if (!snippets) {
        rows.push_back(tray.typeRow());
        rows.push_back(tray.appRow());
        rows.push_back(tray.whenRow());
    }
    rows.push_back(tray.whereRow(app.organization->manualPinboards(), snippets));
    const std::vector<Tag> tags = app.organization->tags.get();
    // An empty tag list drops the whole row, while the boards' row stays even without chips.
    if (!tags.empty())
        rows.push_back(tray.tagRow(tags));

    // The handler holds the controller weakly, so it does not prolong the controller's life; a tap
    // that finds it gone does nothing.
    const std::weak_ptr<PanelController> weak = controller;
    return ui::VStack(ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 0}, std::move(rows))
        .padding(ui::EdgeInsets{.top = 8, .bottom = 8})
        .modifier(tavloRaisedSurface(trayRadius))
        .transition()
        .modifier(ui::onErrand<ToggleQueryWord>([weak](const ToggleQueryWord& toggle) {
            if (const std::shared_ptr<PanelController> alive = weak.lock())
                alive->toggleQueryWord(toggle.word);
        }))
        .accessibilityElement(ui::AccessibilityChildBehavior::contain)
        .accessibilityLabel(PanelUIStrings::trayLabel(locale))
        .testTag("tray");
}

} // namespace tavlo
