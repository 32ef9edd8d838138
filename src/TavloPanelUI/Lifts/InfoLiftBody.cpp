/*
 * Builds the inspector from what is known of the clip at the moment. The summary comes from the
 * current results and the detail from the loaded details; either may be absent, so the two are
 * tested separately. Edits go the other way, as draft changes or errands handed to the
 * LiftController. The page count and the merged parts arrive later from two tasks, which write
 * view states that a following build hands to `originBlock`.
 */
#include "TavloPanelUI/Lifts/InfoLiftBody.h"

#include "Platform/UI/Accessibility/AccessibilityTraits.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Controls/ControlSize.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Grid.h"
#include "Platform/UI/Layout/ScrollView.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/State.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Controls/TextField.h"
#include "TavloAppCore/ClipWork.h"
#include "TavloDomain/ClipDetail.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloDomain/Pinboard.h"
#include "TavloDesign/TavloChip.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloPinboardDot.h"
#include "TavloDesign/TavloSectionHeader.h"
#include "TavloPanelUI/Clips/AppIconView.h"
#include "TavloPanelUI/Clips/ClipShortcutField.h"
#include "TavloPanelUI/Clips/EarlierSourcesList.h"
#include "TavloPanelUI/Lifts/MergedPartsList.h"
#include "TavloPanelUI/Lifts/LiftKeys.h"
#include "TavloPanelUI/Lifts/LiftController.h"
#include "TavloPanelUI/Lifts/LiftErrand.h"
#include "TavloPanelUI/Lifts/LiftErrandHandler.h"
#include "TavloPanelUI/LoadedDetails.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"
#include "TavloPanelUI/Organization/PinboardMark.h"
#include "TavloPanelUI/Clips/ProvenanceFacts.h"
#include "TavloPreviews/ClipDescriptor.h"

#include <algorithm>
#include <limits>

namespace tavlo {
namespace {

using LiftText = std::string InfoLiftState::*;

ui::View label(std::string text)
{
    return ui::Text(std::move(text))
        .modifier(tavloFont(TavloFont::meta))
        .foregroundStyle(TavloColor::textSecondary())
        .frame(ui::FixedFrame{.width = InfoLiftBody::labelWidth, .alignment = ui::Alignment::trailing});
}

// The spacing of 8 matches the horizontal spacing of the fact grid in `originBlock`, so controls
// and fact values both start at 72 + 8 = 80. Change the two together.
ui::View fieldRow(std::string title, ui::View field)
{
    return ui::HStack(ui::HStackLayout{.alignment = ui::VerticalAlignment::firstTextBaseline, .spacing = 8},
                      {label(std::move(title)), std::move(field)});
}

// `draft` points to the member of InfoLiftState to edit, so one function serves both title and
// note. Each read and write goes through the controller and no text is kept here; the submit
// errand therefore needs to carry neither the text nor the field it came from.
ui::View draftField(const std::shared_ptr<LiftController>& owner, LiftText draft, std::string placeholder, std::string tag)
{
    return ui::TextField(
               {.text = {[owner, draft] { return owner->read<InfoLiftState>([&](const InfoLiftState& info) { return info.*draft; }); },
                         [owner, draft](std::string text) {
                             owner->change<InfoLiftState>([&](InfoLiftState& info) { info.*draft = std::move(text); });
                         }},
                .placeholder = placeholder,
                .onSubmit = [owner] { owner->perform(LiftErrand{LiftErrand::Action::submitInfo}); },
                .accessibilityLabel = placeholder,
                .style = ui::TextFieldConfiguration::Style::roundedBorder})
        .testTag(std::move(tag));
}

ui::View readOnlyChip(std::string text, ui::View leading)
{
    return ui::View(TavloChip{.label = std::move(text), .variant = TavloChip::Variant::readOnly(), .leading = std::move(leading)})
        .fixedSize();
}

// A remote device in the detail wins over the application's name, so a clip with both shows the
// device line. Until the detail has loaded the name stands there, or an empty text when there is
// no source application.
std::string originLine(const ClipSummary& summary, const std::optional<ClipDetail>& detail, const Locale& locale)
{
    if (detail && detail->provenance.remoteDevice)
        return PanelUIStrings::infoFromDevice(locale);
    return summary.sourceApp ? summary.sourceApp->displayName : std::string();
}

std::vector<ui::View> originBlock(ClipPreviewCache& previewCache, const ClipSummary& summary, const std::optional<ClipDetail>& detail,
                                  std::optional<std::int64_t> pageCount, const std::vector<ClipSummary>& mergedParts, const Locale& locale)
{
    const ClipDescriptor descriptor(summary, detail, previewCache);
    const ProvenanceFacts facts(summary, detail, descriptor, pageCount, locale);
    std::vector<ui::View> rows;
    for (std::size_t index = 0; index < facts.rows.size(); ++index) {
        const ProvenanceFacts::Row& row = facts.rows[index];
        // The id is the row's position, so a fact added higher up shifts the ids below it. Left to
        // right is set on the value alone, which leaves the label to the surrounding layout
        // direction.
        rows.push_back(ui::GridRow({label(row.label),
                                    ui::Text(row.value)
                                        .modifier(tavloFont(row.isMono ? TavloFont::mono : TavloFont::body))
                                        .foregroundStyle(TavloColor::textPrimary())
                                        .lineLimit(2)
                                        .textSelection(true)
                                        .environment(ui::env::layoutDirection, ui::LayoutDirection::leftToRight)
                                        .testTag("info.fact")})
                           .id(ui::ViewID(static_cast<std::int64_t>(index))));
    }
    return {ui::HStack(
                ui::HStackLayout{.spacing = 8},
                {AppIconView{.app = summary.sourceApp, .size = 32, .remoteDevice = detail ? detail->provenance.remoteDevice : std::nullopt},
                 ui::VStack(ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 2},
                            {ui::Text(originLine(summary, detail, locale))
                                 .modifier(tavloFont(TavloFont::bodyEmphasis))
                                 .foregroundStyle(TavloColor::textPrimary())
                                 .testTag("info.origin")})}),
            ui::Grid(ui::GridLayout{.alignment = ui::Alignment{ui::HorizontalAlignment::leading, ui::VerticalAlignment::firstTextBaseline},
                                    .horizontalSpacing = 8,
                                    .verticalSpacing = 6},
                     std::move(rows))
                .testTag("info.facts"),
            EarlierSourcesList{facts.earlierSources}, MergedPartsList{mergedParts}};
}

ui::View pinboardsRow(const std::shared_ptr<LiftController>& lifts, const std::optional<ClipSummary>& summary,
                      const std::optional<ClipDetail>& detail, const Locale& locale)
{
    std::vector<ui::View> items;
    if (summary && summary->isPinned)
        items.push_back(readOnlyChip(PanelUIStrings::scopePinned(locale), ui::Symbol("pin.fill", 10)).testTag("info.pinned"));
    // Walks the full board list rather than the detail's ids, so the chips follow the list's order
    // and an id without a board is passed over: boards A, B, C with detail ids C, A show A, C.
    if (detail)
        for (const Pinboard& board : lifts->reads().pinboards().get())
            if (std::ranges::find(detail->pinboards, board.id) != detail->pinboards.end())
                items.push_back(
                    readOnlyChip(board.name,
                                 TavloPinboardDot{.color = PinboardMark::paletteIndex(board), .name = board.name, .diameter = 8})
                        .id(ui::ViewID(board.id.uuid().uuidString()))
                        .testTag("info.pinboard"));
    const std::shared_ptr<LiftController> owner = lifts;
    // Added without a condition, so the row and its way to choose pinboards exist even when the
    // clip is on none or its detail has not loaded.
    items.push_back(ui::Button(PanelKeycaps::suffixed(PanelUIStrings::infoChange(locale),
                                                      LiftKeys::keycap(LiftKeys::info(), LiftKeys::Info::pinboards,
                                                                       PanelKeycaps::of(owner->reads().keycapInputs()))),
                               [owner] { owner->perform(LiftErrand{LiftErrand::Action::changeInfoPinboards}); })
                        .buttonStyle(ui::borderedButtonStyle())
                        .controlSize(ui::ControlSize::small)
                        .testTag("info.change"));
    return fieldRow(PanelUIStrings::infoOn(locale), ui::HStack(ui::HStackLayout{.spacing = 6}, std::move(items)));
}

// The arguments are taken by value because a coroutine can outlive the call that began it. If
// ClipWork is gone before the start, the state stays as it was; once locked, it is held until the
// count returns. A result of none clears an earlier count.
Task<void> loadPageCount(std::weak_ptr<ClipWork> weak, ClipID clip, ui::State<std::optional<std::int64_t>> pageCount)
{
    const std::shared_ptr<ClipWork> panel = weak.lock();
    if (!panel)
        co_return;
    const std::optional<int> pages = co_await panel->pdfPageCount(clip);
    pageCount.set(pages ? std::optional<std::int64_t>(*pages) : std::nullopt);
}

Task<void> loadMergedParts(std::weak_ptr<ClipWork> weak, std::optional<ClipDetail> detail, ui::State<std::vector<ClipSummary>> parts)
{
    // Tested before the lock, so parts shown earlier are cleared even when ClipWork is gone.
    if (!detail) {
        parts.set({});
        co_return;
    }
    const std::shared_ptr<ClipWork> panel = weak.lock();
    if (!panel)
        co_return;
    parts.set(co_await panel->mergedParts(*detail));
}

// Makes the key of the merged parts task: parts A and B give "parts:A:B", and another order gives
// another key. No detail and a detail without parts both give "parts", so the arrival of a
// partless detail does not change it.
std::string partsKey(const std::optional<ClipDetail>& detail)
{
    std::string key = "parts";
    if (detail)
        for (const ClipID& part : detail->parts)
            key += ":" + part.uuid().uuidString();
    return key;
}

} // namespace

ui::View InfoLiftBody::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    // `lifts` must be set, and `previewCache` too once a summary is found, since both are
    // dereferenced unchecked.
    const LiftReads& reads = lifts->reads();
    // Each source observed here is read further down; dropping one of these calls would leave the
    // view showing old values after that source changes.
    context.observe(reads.results());
    context.observe(lifts->details().entry(id));
    context.observe(lifts->state);
    context.observe(reads.hotkeyBindings());
    context.observe(reads.pinboards());
    const ui::State<std::optional<std::int64_t>> pageCount = context.state(std::optional<std::int64_t>());
    const ui::State<std::vector<ClipSummary>> mergedParts = context.state(std::vector<ClipSummary>());

    // The match is copied out inside the read, so nothing below refers to an element of the
    // results, which may change later.
    const std::optional<ClipSummary> summary = reads.results().read([&](const auto& results) -> std::optional<ClipSummary> {
        const auto found = std::ranges::find(results, id, &ClipSummary::id);
        return found == results.end() ? std::nullopt : std::optional<ClipSummary>(*found);
    });
    const std::optional<ClipDetail> detail = lifts->details().get(id);

    std::vector<ui::View> items{TavloSectionHeader{PanelUIStrings::infoOrigin(locale)}};
    if (summary)
        for (ui::View& view : originBlock(*previewCache, *summary, detail, pageCount.get(), mergedParts.get(), locale))
            items.push_back(std::move(view));
    items.push_back(ui::Rectangle().fill(TavloColor::lineHairline()).frame(ui::FixedFrame{.height = 1}));
    items.push_back(TavloSectionHeader{PanelUIStrings::infoDetails(locale)});
    items.push_back(fieldRow(PanelUIStrings::infoTitle(locale),
                             draftField(lifts, &InfoLiftState::title, PanelUIStrings::infoTitlePlaceholder(locale), "info.title")));
    items.push_back(fieldRow(PanelUIStrings::infoNote(locale),
                             draftField(lifts, &InfoLiftState::note, PanelUIStrings::liftNotePlaceholder(locale), "info.note")));
    // The bindings are held in a local because `bound` is an iterator into them and is still used
    // below. The field takes the clip's id as its own, so another clip gets a field with a
    // separate identity.
    const LiftReads::HotkeyBindings bindings = reads.hotkeyBindings().get();
    const auto bound = bindings.find(HotkeyAction::pasteClip(id));
    items.push_back(fieldRow(PanelUIStrings::toolsInfoShortcut(locale),
                             ui::View(ClipShortcutField{lifts, id, bound == bindings.end() ? std::nullopt : std::optional(bound->second)})
                                 .id(ui::ViewID(id.uuid().uuidString()))));
    if (detail && !detail->tags.empty()) {
        std::vector<ui::View> tags;
        for (const Tag& tag : detail->tags)
            tags.push_back(readOnlyChip("#" + tag.name, ui::View()).id(ui::ViewID(tag.id.uuid().uuidString())).testTag("info.tag"));
        items.push_back(fieldRow(PanelUIStrings::infoTags(locale), ui::HStack(ui::HStackLayout{.spacing = 4}, std::move(tags))));
    }
    items.push_back(pinboardsRow(lifts, summary, detail, locale));
    if (summary) {
        const bool locked = summary->isLocked;
        const std::shared_ptr<LiftController> owner = lifts;
        // The errand, the symbol and the label all come from the same `locked` at build time, so a
        // click asks for what the button says. A locked clip gives the open lock errand
        // `unlockClip`, an unlocked one `lockClip`.
        const LiftErrand toggle{.action = locked ? LiftErrand::Action::unlockClip : LiftErrand::Action::lockClip, .clip = id};
        items.push_back(
            ui::Button([owner, toggle] { owner->perform(toggle); },
                       ui::HStack(ui::HStackLayout{.spacing = 4},
                                  {ui::Symbol(locked ? "lock.circle.fill" : "lock", 12),
                                   ui::Text(locked ? PanelUIStrings::actionUnlock(locale) : PanelUIStrings::actionLock(locale))}))
                .buttonStyle(ui::borderedButtonStyle())
                .controlSize(ui::ControlSize::small)
                .testTag("info.lock"));
    }
    // The tasks capture a weak pointer, so one that has not started does not keep ClipWork alive.
    // They are keyed by the clip and by its parts, so a rebuild caused by typing in a draft
    // changes neither key.
    const std::weak_ptr<ClipWork> weak = lifts->panel().clipWork();
    const ClipID clip = id;
    // The order of the two frames matters: the inner one caps the column at 440 and the outer one
    // accepts all the width offered. In a view 600 wide the column stays at 440 inside a frame of
    // 600.
    return ui::ScrollView(ui::VStack(ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 12}, std::move(items))
                              .padding(ui::EdgeInsets{.top = 12, .bottom = 12})
                              .frame(ui::FrameLimits{.maxWidth = maximumWidth})
                              .frame(ui::FrameLimits{.maxWidth = std::numeric_limits<double>::infinity()}))
        .task(ui::ViewID("pages:" + id.uuid().uuidString()), [weak, clip, pageCount] { return loadPageCount(weak, clip, pageCount); })
        .task(ui::ViewID(partsKey(detail)), [weak, detail, mergedParts] { return loadMergedParts(weak, detail, mergedParts); })
        .testTag("info.body");
}

} // namespace tavlo
