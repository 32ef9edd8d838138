/*
 * Builds the privacy step from small helpers, with body reading the flow and the preferences on
 * each pass. The controls keep no values of their own: their bindings read and write through the
 * shared flow, and body observes what lies behind them so that a change shows. Ticking an
 * application changes the flow's excludedApps set, the two working switches write straight to
 * their Setting, and the history choice goes through the flow's retention calls. Applications join
 * the list by two routes, the chooser coroutine and the drop delegate, and both end in addApp.
 */
#include "TavloOnboardingUI/PrivacyStep.h"

#include "Platform/Concurrency/Spawn.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloDashedBorderModifier.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloOnboardingUI/FlexibleColumnsLayout.h"
#include "TavloOnboardingUI/OnboardingAppEntry.h"
#include "TavloOnboardingUI/OnboardingButton.h"
#include "TavloOnboardingUI/OnboardingEnvironment.h"
#include "TavloOnboardingUI/OnboardingFlow.h"
#include "TavloOnboardingUI/OnboardingHeading.h"
#include "TavloPreviews/CachedIcon.h"
#include "TavloSettings/Preferences.h"

#include "Platform/UI/Controls/CheckBox.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Controls/PopUpButton.h"
#include "Platform/UI/Layout/CustomLayout.h"
#include "Platform/UI/DragDrop/DropDelegate.h"
#include "Platform/UI/DragDrop/DropInfo.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Text/TruncationMode.h"

#include <algorithm>
#include <limits>

namespace tavlo {

namespace {

// Used both to register the drop target and to read the dropped data; the two must name the same
// type, or a drop would be accepted with nothing to read.
constexpr std::string_view uriListType = "text/uri-list";

// The width may shrink while the height stays at what the text needs, so a long translation wraps
// instead of being cut.
ui::View privacyText(const std::string& text, const TavloColorToken& colour)
{
    return ui::Text(text).modifier(tavloFont(TavloFont::body)).foregroundStyle(colour).fixedSize(false, true);
}

ui::View privacyNote(const std::string& text)
{
    return ui::Text(text).modifier(tavloFont(TavloFont::meta)).foregroundStyle(TavloColor::textSecondary()).fixedSize(false, true);
}

// The flow is taken by value because the coroutine's frame then owns a share of it while the
// chooser is open; a reference could dangle once the button that started it is gone. A chooser
// that yields nothing leaves the list as it was.
Task<void> chooseAndAddApp(std::shared_ptr<OnboardingFlow> flow)
{
    const std::optional<OnboardingApp> chosen = co_await flow->context.chooseApp();
    if (chosen)
        flow->addApp(*chosen);
}

ui::View appRow(const std::shared_ptr<OnboardingFlow>& flow, const OnboardingApp& app)
{
    // The id is copied into both closures, since app refers to an element of a vector local to
    // neverSaveBox that is gone by the time the box is clicked. A ticked box means the application
    // is excluded from recording.
    const ui::Binding<bool> isOn{[flow, id = app.bundleID] { return flow->excludedApps.get().contains(id); },
                                 [flow, id = app.bundleID](bool on) {
                                     // Works on a copy and stores the whole set again, so the
                                     // change goes through set() on the value body observes.
                                     // Inserting an id already there or erasing a missing one
                                     // changes nothing.
                                     std::set<std::string> excluded = flow->excludedApps.get();
                                     if (on)
                                         excluded.insert(id);
                                     else
                                         excluded.erase(id);
                                     flow->excludedApps.set(std::move(excluded));
                                 }};
    // The hosted box draws its title itself, so the application's icon comes first.
    return ui::HStack({ui::VerticalAlignment::center, 8},
                      {
                          ui::View(CachedIcon{ClipPreviewCache::IconKey::app(app.bundleID, 40), 20}).accessibilityHidden(),
                          ui::CheckBox({.title = app.displayName, .isOn = isOn})
                              .modifier(tavloFont(TavloFont::body))
                              .foregroundStyle(TavloColor::textPrimary()),
                      })
        .frame(ui::FrameLimits{.minHeight = 28, .maxHeight = 28, .alignment = ui::Alignment::leading})
        .testTag("onboarding.privacy.app");
}

// Stacks the title, then the application rows or a note when there are none, then the row for
// adding more, and makes the whole box a drop target. The folders are only passed on to
// acceptDroppedApps, and isDropTargeted links the drop callbacks to the tint.
ui::View neverSaveBox(const std::shared_ptr<OnboardingFlow>& flow, const std::vector<std::filesystem::path>& folders,
                      const ui::State<bool>& isDropTargeted, const OnboardingCopy& copy)
{
    const std::vector<OnboardingApp> listed = flow->listedApps();
    std::vector<ui::View> parts{ui::Text(copy.text("onboarding.privacy.neverSave"))
                                    .modifier(tavloFont(TavloFont::bodyEmphasis))
                                    .foregroundStyle(TavloColor::textPrimary())};
    if (listed.empty()) {
        parts.push_back(privacyText(copy.text("onboarding.privacy.noPasswordManagers"), TavloColor::textSecondary())
                            .testTag("onboarding.privacy.none"));
    } else {
        std::vector<ui::View> rows;
        // Rows are identified by bundle id and not by position, so a row stays the same row when
        // the list around it changes.
        for (const OnboardingApp& app : listed)
            rows.push_back(appRow(flow, app).id(app.bundleID));
        parts.push_back(
            ui::LayoutView(FlexibleColumnsLayout(2, 10, ui::defaultSpacing, 0), std::move(rows)).testTag("onboarding.privacy.apps"));
    }
    std::vector<ui::View> addRow;
    // The button needs a chooser to call, so without one only the drop hint is left in this row.
    if (flow->context.chooseApp)
        addRow.push_back(OnboardingButton(copy.text("onboarding.privacy.addApp"), OnboardingButtonKind::bordered,
                                          [flow] { spawnDetached(flow->mainExecutor(), chooseAndAddApp(flow)); }));
    addRow.push_back(privacyNote(copy.text("onboarding.privacy.dropHint")));
    parts.push_back(ui::HStack({ui::VerticalAlignment::center, 12}, std::move(addRow)));

    const ui::View box =
        ui::VStack({ui::HorizontalAlignment::leading, 8}, std::move(parts))
            .padding(12)
            .frame(ui::FrameLimits{.maxWidth = std::numeric_limits<double>::infinity(), .alignment = ui::Alignment::leading})
            .background(isDropTargeted.get()
                            ? ui::RoundedRectangle(8).fill(TavloColor::accentTintSelection()).testTag("onboarding.privacy.dropHighlight")
                            : ui::View())
            .modifier(tavloDashedBorder(8))
            .testTag("onboarding.privacy.box");
    // The callbacks run long after this function returns, so they capture the flow, the folders
    // and the state handle by value.
    auto delegate = std::make_shared<ui::DropDelegate>();
    delegate->dropEntered = [isDropTargeted](const ui::DropInfo&) { isDropTargeted.set(true); };
    delegate->dropExited = [isDropTargeted](const ui::DropInfo&) { isDropTargeted.set(false); };
    delegate->performDrop = [flow, folders, isDropTargeted](const ui::DropInfo& info) {
        // Cleared first, so the tint goes away whether or not the drop turns out to hold an
        // application.
        isDropTargeted.set(false);
        const std::optional<std::string> list = info.data(std::string(uriListType));
        // Without a URI list the test stops here and the drop is refused; otherwise the result
        // says whether at least one file was an application.
        return list && PrivacyStep::acceptDroppedApps(*flow, droppedFiles(*list), folders);
    };
    return ui::onDrop(box, {std::string(uriListType)}, std::move(delegate));
}

ui::View checkBox(const std::string& text, ui::Binding<bool> isOn)
{
    return ui::CheckBox({.title = text, .isOn = std::move(isOn)})
        .modifier(tavloFont(TavloFont::body))
        .foregroundStyle(TavloColor::textPrimary());
}

// The flow is held so the preferences the binding writes outlive the view.
ui::View settingCheckbox(const std::string& text, Setting<bool>& setting, const std::shared_ptr<OnboardingFlow>& flow)
{
    // The setting is captured by reference, so it must be a member of the preferences reached
    // through the flow; a local Setting would dangle once the view is built.
    return checkBox(text, {[flow, &setting] { return setting.get(); }, [flow, &setting](bool on) { setting.set(on); }});
}

// Why the box cannot be ticked, in the words of the session's display server: Tavlo's windows run
// on XWayland under a Wayland compositor, which captures them with every other window.
ui::View screenSharingCheckbox(const OnboardingCopy& copy, bool onWayland)
{
    const std::string text = copy.text("onboarding.privacy.screenSharing");
    const std::string why =
        copy.text(onWayland ? "onboarding.privacy.screenSharing.unavailable.wayland" : "onboarding.privacy.screenSharing.unavailable");
    // The constant binding shows an unticked box without reading or writing the stored preference,
    // which is why body has no need to observe it.
    return ui::VStack(
               {ui::HorizontalAlignment::leading, 2},
               {checkBox(text, ui::Binding<bool>::constant(false)).disabled(), privacyNote(why).padding(ui::EdgeInsets{.leading = 22})})
        .testTag("onboarding.privacy.screenSharing");
}

ui::View historyRow(const std::shared_ptr<OnboardingFlow>& flow, const OnboardingCopy& copy)
{
    // Titles are built in the order of the choices, so a position in the menu is also an index
    // into keepHistoryChoices(), for reading the selection and for writing it.
    const auto& choices = PrivacyStep::keepHistoryChoices();
    std::vector<std::string> titles;
    for (const PrivacyStep::KeepHistoryChoice& choice : choices)
        titles.push_back(copy.text(choice.labelKey));
    const std::string label = copy.text("onboarding.privacy.keepHistory");
    return ui::HStack({ui::VerticalAlignment::firstTextBaseline, 8},
                      {
                          privacyText(label, TavloColor::textPrimary()).fixedSize(),
                          ui::PopUpButton({.items = std::move(titles),
                                           .selection = {[flow] { return PrivacyStep::keepHistoryChoiceIndex(flow->retentionMaxAge()); },
                                                         [flow](int position) {
                                                             // Keeps a position outside the list, such as the -1
                                                             // of no selection, from being used as an index: cast
                                                             // to size_t it would become a huge number.
                                                             if (position >= 0 && position < int(PrivacyStep::keepHistoryChoices().size()))
                                                                 flow->setRetentionMaxAge(
                                                                     PrivacyStep::keepHistoryChoices()[std::size_t(position)].maxAge);
                                                         }},
                                           .accessibilityLabel = label})
                              .modifier(tavloFont(TavloFont::body))
                              .foregroundStyle(TavloColor::textPrimary())
                              .testTag("onboarding.privacy.keepHistory"),
                          privacyNote(copy.text("onboarding.privacy.keepHistory.note")),
                      });
}

} // namespace

const std::array<PrivacyStep::KeepHistoryChoice, 6>& PrivacyStep::keepHistoryChoices()
{
    // The order here is the order of the menu. An age added here also needs a case in
    // keepHistoryLabelKey, which does not read this table.
    static const std::array<KeepHistoryChoice, 6> choices{{
        {std::nullopt, "onboarding.privacy.keepHistory.forever"},
        {Duration::days(365), "onboarding.privacy.keepHistory.year"},
        {Duration::days(180), "onboarding.privacy.keepHistory.sixMonths"},
        {Duration::days(90), "onboarding.privacy.keepHistory.threeMonths"},
        {Duration::days(30), "onboarding.privacy.keepHistory.month"},
        {Duration::days(7), "onboarding.privacy.keepHistory.week"},
    }};
    return choices;
}

int PrivacyStep::keepHistoryChoiceIndex(std::optional<Duration> maxAge)
{
    const auto& choices = keepHistoryChoices();
    // Compares the optionals themselves, so no age matches the first entry and gives 0, while 90
    // days gives 3. The match is exact: 90 days and one second finds nothing and gives -1.
    const auto found = std::ranges::find(choices, maxAge, &KeepHistoryChoice::maxAge);
    return found == choices.end() ? -1 : int(found - choices.begin());
}

std::string_view PrivacyStep::keepHistoryLabelKey(std::optional<Duration> maxAge)
{
    // Has to come before the switch, which dereferences the age.
    if (!maxAge)
        return "onboarding.privacy.keepHistory.forever";
    // Counts whole days and drops the remainder: 30 days are 2,592,000 seconds, and divided by
    // 86,400 that is 30. Unlike keepHistoryChoiceIndex, 30 days and five hours still count as 30
    // here.
    switch (maxAge->wholeSeconds() / 86'400) {
    case 30:
        return "onboarding.privacy.keepHistory.month";
    case 90:
        return "onboarding.privacy.keepHistory.threeMonths";
    case 180:
        return "onboarding.privacy.keepHistory.sixMonths";
    case 365:
        return "onboarding.privacy.keepHistory.year";
    default:
        return "onboarding.privacy.keepHistory.week";
    }
}

bool PrivacyStep::acceptDroppedApps(OnboardingFlow& flow, const std::vector<std::filesystem::path>& files,
                                    const std::vector<std::filesystem::path>& applicationFolders)
{
    // Every file is resolved before the first application is added, so the flow is untouched while
    // entries are being read. Files that do not resolve are skipped without refusing the rest: two
    // applications and a picture add two and return true.
    std::vector<OnboardingApp> apps;
    for (const std::filesystem::path& file : files)
        if (std::optional<OnboardingApp> app = onboardingAppFromEntry(file, applicationFolders))
            apps.push_back(std::move(*app));
    for (const OnboardingApp& app : apps)
        flow.addApp(app);
    return !apps.empty();
}

ui::View PrivacyStep::body(ui::Context& context) const
{
    // The flow, its app and the app's preferences are dereferenced unchecked, so the step must be
    // given a flow that has them.
    Preferences& preferences = *flow->app->preferences;
    // Each value the bindings below read is observed here; a control added to this step needs its
    // value observed too, or it would not redraw when that value changes elsewhere.
    context.observe(flow->excludedApps);
    context.observe(flow->addedApps);
    context.observe(preferences.hideSecrets);
    context.observe(preferences.detectOneTimeCodes);
    context.observe(preferences.retention);
    const OnboardingCopy copy = onboardingCopy(context);
    return ui::VStack(
        {ui::HorizontalAlignment::leading, 16},
        {
            OnboardingHeading{copy.text("onboarding.privacy.title"), {}, ui::HorizontalAlignment::leading},
            neverSaveBox(flow, applicationFolders, context.state(false), copy),
            ui::VStack({ui::HorizontalAlignment::leading, 8},
                       {
                           settingCheckbox(copy.text("onboarding.privacy.hideSecrets"), preferences.hideSecrets, flow),
                           settingCheckbox(copy.text("onboarding.privacy.oneTimeCodes"), preferences.detectOneTimeCodes, flow),
                           screenSharingCheckbox(copy, flow->app->permissions->desktopBackend().isWaylandSession()),
                       }),
            historyRow(flow, copy),
        });
}

} // namespace tavlo
