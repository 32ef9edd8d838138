/*
 * Decides which of six views the pane shows and builds it from the panel's state. presentation()
 * makes the choice as a chain of checks where the first hit wins, and body() switches on the
 * result, so its branches can dereference what the matching check has just found. The helpers read
 * values with plain gets, so body() registers its observations before it asks for the choice. The
 * larger views are put together by clipView and selectionSummary.
 */
#include "TavloPanelUI/Preview/PreviewPane.h"

#include "Platform/Text/DateStyleText.h"
#include "Platform/Text/ISO8601Writer.h"
#include "Platform/Text/LocalizedInteger.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Proposal.h"
#include "Platform/UI/Layout/ScrollView.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloIconButtonStyle.h"
#include "TavloDesign/TavloOrderBadge.h"
#include "TavloDesign/TavloTypeBadge.h"
#include "TavloPanelUI/Clips/AppIconView.h"
#include "TavloPanelUI/Clips/ClipContentWell.h"
#include "TavloPanelUI/PanelLiftLayer.h"
#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Strings/PanelLabels.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"
#include "TavloPanelUI/ShapeChipRow.h"
#include "TavloPanelUI/Controller/PanelLiftPanel.h"
#include "TavloPanelUI/Snippets/SnippetEditorLift.h"
#include "TavloPreviews/ClipDescriptor.h"
#include "TavloPreviews/SnippetPreview.h"
#include "TavloSettings/Preferences.h"

#include <algorithm>
#include <limits>

namespace tavlo {
namespace {

// Lets a view take all the space offered in both directions while its content stays in the top
// leading corner.
ui::View filling(ui::View view)
{
    return view.frame(
        ui::FrameLimits{.maxWidth = ui::Proposal::infinity, .maxHeight = ui::Proposal::infinity, .alignment = ui::Alignment::topLeading});
}

// Follows selectionOrder, not the order of the results, and skips ids the results do not list.
// With the order C, A, X and the results A, B, C it returns C, A.
std::vector<ClipSummary> selectedInOrder(const PanelModel& panel)
{
    return panel.results.read([&](const std::vector<ClipSummary>& results) {
        std::vector<ClipSummary> selected;
        for (const ClipID& id : panel.selectionOrder.get())
            if (const auto found = std::ranges::find(results, id, &ClipSummary::id); found != results.end())
                selected.push_back(*found);
        return selected;
    });
}

// Shows a numbered row for each selected clip that was found, between a count and the name of the
// merge separator. The count is taken from the found clips, so it agrees with the rows: a
// selection of three with one id gone still leads here and counts two.
ui::View selectionSummary(const PanelController& controller, const Locale& locale)
{
    const std::vector<ClipSummary> selected = selectedInOrder(*controller.app->panel);
    std::vector<ui::View> rows;
    for (std::size_t index = 0; index < selected.size(); ++index) {
        // No detail is passed for a row, so its symbol, colour and title have to come from the
        // summary and the preview cache.
        const ClipDescriptor descriptor(selected[index], std::nullopt, *controller.previewCache);
        // The badge is the index plus 1, so the first row reads 1 and the numbers follow the
        // selection order. The row's id is the clip's UUID and not its position, which ties a row
        // to its clip when the order changes.
        rows.push_back(
            ui::HStack(ui::HStackLayout{.spacing = 8},
                       {TavloOrderBadge{static_cast<std::int64_t>(index) + 1, 16},
                        TavloTypeBadge{.kind = descriptor.symbol(), .size = TavloTypeBadge::Size::mini, .clipColor = descriptor.color()},
                        ui::Text(descriptor.title(locale))
                            .modifier(tavloFont(TavloFont::body))
                            .foregroundStyle(TavloColor::textPrimary())
                            .lineLimit(1)})
                .frame(ui::FixedFrame{.height = PreviewPane::rowHeight})
                .id(selected[index].id.uuid().uuidString()));
    }
    // This is a plain read; a changed preference reaches the view because body() observes
    // mergeSeparator.
    const MergeOptions::Separator separator = controller.app->preferences->mergeSeparator.get().separator();
    return filling(ui::VStack(ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 8},
                              {ui::Text(PanelUIStrings::selectionCount(static_cast<std::int64_t>(selected.size()), locale))
                                   .modifier(tavloFont(TavloFont::bodyEmphasis))
                                   .foregroundStyle(TavloColor::textPrimary())
                                   .testTag("pane.selectionCount"),
                               ui::ScrollView(ui::VStack(ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 0},
                                                         std::move(rows))),
                               ui::Text(PanelUIStrings::footerJoinedBy(separatorName(separator, locale), locale))
                                   .modifier(tavloFont(TavloFont::meta))
                                   .foregroundStyle(TavloColor::textSecondary())})
                       .padding(PreviewPane::inset))
        .testTag("pane.selectionSummary");
}

// The closure holds the shared pointer, so the controller lives at least as long as the button's
// action. The label is used as help text and accessibility label, since the button itself shows
// just a symbol.
ui::View paneButton(const std::shared_ptr<PanelController>& controller, const char* symbol, const std::string& label,
                    PanelCommand::Case command, const char* tag)
{
    return ui::Button([controller, command] { controller->perform(PanelCommand(command)); }, ui::Symbol(symbol, 14))
        .buttonStyle(std::make_shared<TavloIconButtonStyle>(24))
        .help(label)
        .accessibilityLabel(label)
        .testTag(tag);
}

// Stacks the action row, the content well and the footer. It works without a loaded detail: the
// footer then makes do with the summary, and body() observes the clip's detail entry so that the
// view is built again when the detail comes.
ui::View clipView(const std::shared_ptr<PanelController>& controller, const ClipSummary& clip, const Locale& locale)
{
    const std::shared_ptr<const ClipDetail> detail = controller->details.find(clip.id);
    // A borrowed pointer, null while no detail is loaded. The shared pointer above keeps the
    // detail alive for the rest of this call.
    const ClipDetail* loaded = detail.get();
    // The spacer takes the free width, which puts the shape chips at the leading edge and the
    // three buttons at the trailing one. The buttons send a command without a clip id.
    const ui::View actions =
        ui::HStack(ui::HStackLayout{.spacing = 8},
                   {ShapeChipRow{controller, true}, ui::Spacer(0),
                    paneButton(controller, "eye", PanelUIStrings::actionPreview(locale), PanelCommand::Case::preview, "pane.preview"),
                    paneButton(controller, "pencil", PanelUIStrings::actionEdit(locale), PanelCommand::Case::edit, "pane.edit"),
                    paneButton(controller, "info.circle", PanelUIStrings::actionInfo(locale), PanelCommand::Case::info, "pane.info")})
            .frame(ui::FixedFrame{.height = PreviewPane::rowHeight});
    // The content shape makes the whole row respond to a press, including the empty stretch that
    // the last spacer takes up.
    const ui::View footerLabel =
        ui::HStack(ui::HStackLayout{.spacing = 4},
                   {AppIconView{.app = clip.sourceApp, .size = 12, .remoteDevice = loaded ? loaded->provenance.remoteDevice : std::nullopt},
                    ui::Text(PreviewPane::metaLine(*controller, clip, loaded, locale))
                        .modifier(tavloFont(TavloFont::meta))
                        .foregroundStyle(TavloColor::textSecondary())
                        .lineLimit(1)
                        .testTag("pane.meta"),
                    ui::Spacer(0)})
            .padding(ui::EdgeInsets{.leading = PreviewPane::inset, .trailing = PreviewPane::inset})
            .frame(ui::FixedFrame{.height = PreviewPane::rowHeight})
            .contentShape(ui::Rectangle());
    // A hairline across the full width, then the label as a button that sends the same info
    // command as the one in the action row.
    const ui::View footer =
        ui::VStack(ui::VStackLayout{.spacing = 0},
                   {ui::Rectangle()
                        .fill(TavloColor::lineHairline())
                        .frame(ui::FixedFrame{.height = 1})
                        .frame(ui::FrameLimits{.maxWidth = ui::Proposal::infinity}),
                    ui::Button([controller] { controller->perform(PanelCommand(PanelCommand::Case::info)); }, footerLabel)
                        .buttonStyle(ui::plainButtonStyle())
                        .testTag("pane.footer")});
    // The bottom padding is 16 - 8 = 8, so the well ends closer to the footer than to the other
    // edges.
    const ui::View content = ui::VStack(ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 8},
                                        {actions, filling(ui::View(ClipContentWell{controller, clip}).testTag("pane.content"))})
                                 .padding(ui::EdgeInsets{.top = PreviewPane::inset,
                                                         .leading = PreviewPane::inset,
                                                         .bottom = PreviewPane::inset - 8,
                                                         .trailing = PreviewPane::inset});
    // The content takes the height that is left over, which keeps the footer at the bottom and
    // outside the inset.
    return ui::VStack(ui::VStackLayout{.spacing = 0}, {filling(content), footer}).testTag("pane.clip");
}

} // namespace

// A state that meets several checks gives the first one: with a Lift open and three clips selected
// the result is lift. Reordering the checks changes what covers what.
PreviewPane::Presentation PreviewPane::presentation(const PanelController& controller)
{
    const PanelModel& panel = *controller.app->panel;
    // A controller without an organization counts as one with no snippet editor open.
    if (controller.organization && controller.organization->snippetEditor.get())
        return Presentation::snippetEditor;
    if (panel.lift.get())
        return Presentation::lift;
    // One selected clip is not enough for a summary; with a size of 0 or 1 the choice falls to the
    // checks below.
    if (panel.selection.get().size() > 1)
        return Presentation::selectionSummary;
    if (controller.paneClip())
        return Presentation::clip;
    if (controller.focusedSnippet())
        return Presentation::snippet;
    return Presentation::empty;
}

std::string PreviewPane::metaLine(const PanelController& controller, const ClipSummary& clip, const ClipDetail* detail,
                                  const Locale& locale)
{
    // A null detail becomes nullopt, and the source label then rests on the summary. The label may
    // be empty, which the loop below allows for.
    std::vector<std::string> parts{
        ClipDescriptor(clip, detail ? std::optional(*detail) : std::nullopt, *controller.previewCache).sourceLabel(locale)};
    if (detail && detail->provenance.windowTitle)
        parts.push_back("\u201C" + *detail->provenance.windowTitle + "\u201D");
    // The zone is looked up for each line built and not kept, so a changed time zone shows when
    // the line is next made.
    const std::string zone = currentTimeZoneIdentifier();
    parts.push_back(formattedDate(clip.lastUsedAt.milliseconds, DateTextStyle::none, DateTextStyle::short_, {locale.identifier(), zone}));
    if (clip.copyCount > 1)
        parts.push_back("\u00D7" + localizedInteger(clip.copyCount, locale));
    // Empty parts are skipped before the separator is added, so none is doubled or left at the
    // start: an empty source, "10:15" and "×3" give "10:15 · ×3".
    std::string line;
    for (const std::string& part : parts) {
        if (part.empty())
            continue;
        if (!line.empty())
            line += " \u00B7 ";
        line += part;
    }
    return line;
}

// The sources the choice depends on are observed up front, whichever view is showing, because a
// change in any of them can call for a different view.
ui::View PreviewPane::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    PanelModel& panel = *controller->app->panel;
    if (controller->organization)
        context.observe(controller->organization->snippetEditor);
    context.observe(panel.lift);
    context.observe(panel.selection);
    context.observe(panel.selectionOrder);
    context.observe(panel.results);
    context.observe(panel.focused);
    context.observe(controller->paneFocus);
    context.observe(controller->app->preferences->mergeSeparator);
    switch (presentation(*controller)) {
    case Presentation::snippetEditor:
        return ui::View(SnippetEditorLayer{{controller->app, sharedLifts(controller), controller->organization}, false})
            .testTag("pane.snippetEditor");
    // presentation() has just found a Lift, so the value can be dereferenced without another
    // check.
    case Presentation::lift:
        return ui::View(panelLiftLayer(controller, *panel.lift.get(), false)).transition(ui::Point{8, 0}).testTag("pane.lift");
    case Presentation::selectionSummary:
        return selectionSummary(*controller, locale);
    case Presentation::clip: {
        const ClipSummary clip = *controller->paneClip();
        // This observation cannot join those at the top, because its key is the id of the clip
        // that was picked.
        context.observe(controller->details.entry(clip.id));
        return clipView(controller, clip, locale);
    }
    // Relies on presentation() having found a focused snippet in this same call.
    case Presentation::snippet:
        return ui::View(previews::SnippetPreview{*controller->focusedSnippet(), PreviewStyle::detail})
            .padding(inset)
            .testTag("pane.snippet");
    case Presentation::empty:
        break;
    }
    // A fully transparent rectangle fills the pane, so it keeps its size while there is nothing to
    // show.
    return filling(ui::Rectangle().fill(ui::Color{0, 0, 0, 0})).testTag("pane.empty");
}

} // namespace tavlo
