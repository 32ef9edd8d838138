#include "TavloOnboardingUI/PrivacyStep.h"

#include "Platform/Concurrency/Spawn.h"
#include "TavloAppCore/AppModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloDashedBorderModifier.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloOnboardingUI/FlexibleColumnsLayout.h"
#include "TavloOnboardingUI/OnboardingAppEntry.h"
#include "TavloOnboardingUI/OnboardingButton.h"
#include "TavloOnboardingUI/OnboardingCheckbox.h"
#include "TavloOnboardingUI/OnboardingEnvironment.h"
#include "TavloOnboardingUI/OnboardingFlow.h"
#include "TavloOnboardingUI/OnboardingHeading.h"
#include "TavloOnboardingUI/OnboardingPicker.h"
#include "TavloPreviews/CachedIcon.h"
#include "TavloSettings/Preferences.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/CustomLayout.h"
#include "Platform/UI/DropTarget.h"
#include "Platform/UI/ForEach.h"
#include "Platform/UI/Shape.h"
#include "Platform/UI/Stack.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/TruncationMode.h"

#include <algorithm>
#include <limits>

namespace tavlo {

namespace {

constexpr std::string_view uriListType = "text/uri-list";

ui::View bodyText(const std::string& text, const TavloColorToken& colour)
{
    return ui::Text(text).modifier(tavloFont(TavloFont::body)).foregroundStyle(colour).fixedSize(false, true);
}

ui::View metaText(const std::string& text)
{
    return ui::Text(text).modifier(tavloFont(TavloFont::meta)).foregroundStyle(TavloColor::textSecondary()).fixedSize(false, true);
}

Task<void> chooseAndAddApp(std::shared_ptr<OnboardingFlow> flow)
{
    const std::optional<OnboardingApp> chosen = co_await flow->context.chooseApp();
    if (chosen)
        flow->addApp(*chosen);
}

ui::View appRow(const std::shared_ptr<OnboardingFlow>& flow, const OnboardingApp& app)
{
    const ui::View label = ui::HStack({ui::VerticalAlignment::center, 8},
                                      {
                                          ui::View(CachedIcon{ClipPreviewCache::IconKey::app(app.bundleID, 40), 20}).accessibilityHidden(),
                                          ui::Text(app.displayName)
                                              .modifier(tavloFont(TavloFont::body))
                                              .foregroundStyle(TavloColor::textPrimary())
                                              .lineLimit(1)
                                              .truncationMode(ui::TruncationMode::middle),
                                      });
    const ui::Binding<bool> isOn{[flow, id = app.bundleID] { return flow->excludedApps.get().contains(id); },
                                 [flow, id = app.bundleID](bool on) {
                                     std::set<std::string> excluded = flow->excludedApps.get();
                                     if (on)
                                         excluded.insert(id);
                                     else
                                         excluded.erase(id);
                                     flow->excludedApps.set(std::move(excluded));
                                 }};
    return OnboardingCheckbox({.label = label, .accessibilityLabel = app.displayName, .isOn = isOn})
        .frame(ui::FixedFrame{std::nullopt, 28})
        .testTag("onboarding.privacy.app");
}

ui::View neverSaveBox(const std::shared_ptr<OnboardingFlow>& flow, const std::vector<std::filesystem::path>& folders, const OnboardingCopy& copy)
{
    const std::vector<OnboardingApp> listed = flow->listedApps();
    std::vector<ui::View> parts{
        ui::Text(copy.text("onboarding.privacy.neverSave")).modifier(tavloFont(TavloFont::bodyEmphasis)).foregroundStyle(TavloColor::textPrimary())};
    if (listed.empty()) {
        parts.push_back(bodyText(copy.text("onboarding.privacy.noPasswordManagers"), TavloColor::textSecondary()).testTag("onboarding.privacy.none"));
    } else {
        std::vector<ui::View> rows;
        for (const OnboardingApp& app : listed)
            rows.push_back(appRow(flow, app).id(app.bundleID));
        parts.push_back(ui::LayoutView(FlexibleColumnsLayout(2, 10, ui::defaultSpacing, 0), std::move(rows)).testTag("onboarding.privacy.apps"));
    }
    std::vector<ui::View> addRow;
    if (flow->context.chooseApp)
        addRow.push_back(OnboardingButton(copy.text("onboarding.privacy.addApp"), OnboardingButtonKind::bordered,
                                          [flow] { spawnDetached(flow->mainExecutor(), chooseAndAddApp(flow)); }));
    addRow.push_back(metaText(copy.text("onboarding.privacy.dropHint")));
    parts.push_back(ui::HStack({ui::VerticalAlignment::center, 12}, std::move(addRow)));

    const ui::View box = ui::VStack({ui::HorizontalAlignment::leading, 8}, std::move(parts))
                             .padding(12)
                             .frame(ui::FrameLimits{.maxWidth = std::numeric_limits<double>::infinity(), .alignment = ui::Alignment::leading})
                             .modifier(tavloDashedBorder(8))
                             .testTag("onboarding.privacy.box");
    return ui::dropTarget(box, {.types = {std::string(uriListType)}, .perform = [flow, folders](const std::string&, const std::string& data) {
                                    return PrivacyStep::acceptDroppedApps(*flow, droppedFiles(data), folders);
                                }});
}

ui::View settingCheckbox(const std::string& text, Setting<bool>& setting, const std::shared_ptr<OnboardingFlow>& flow)
{
    return OnboardingCheckbox({.label = bodyText(text, TavloColor::textPrimary()),
                               .accessibilityLabel = text,
                               .isOn = {[flow, &setting] { return setting.get(); }, [flow, &setting](bool on) { setting.set(on); }}});
}

ui::View screenSharingCheckbox(const OnboardingCopy& copy)
{
    const std::string text = copy.text("onboarding.privacy.screenSharing");
    return ui::VStack({ui::HorizontalAlignment::leading, 2},
                      {OnboardingCheckbox({.label = bodyText(text, TavloColor::textPrimary()),
                                           .accessibilityLabel = text,
                                           .isOn = ui::Binding<bool>::constant(false),
                                           .isDisabled = true}),
                       metaText(copy.text("onboarding.privacy.screenSharing.unavailable")).padding(ui::EdgeInsets{.leading = 20})})
        .testTag("onboarding.privacy.screenSharing");
}

ui::View historyRow(const std::shared_ptr<OnboardingFlow>& flow, const OnboardingCopy& copy)
{
    const auto& choices = PrivacyStep::keepHistoryChoices();
    std::vector<std::string> titles;
    std::optional<std::size_t> selection;
    for (std::size_t position = 0; position < choices.size(); ++position) {
        titles.push_back(copy.text(choices[position].labelKey));
        if (choices[position].maxAge == flow->retentionMaxAge())
            selection = position;
    }
    const std::string label = copy.text("onboarding.privacy.keepHistory");
    return ui::HStack({ui::VerticalAlignment::firstTextBaseline, 8},
                      {
                          bodyText(label, TavloColor::textPrimary()).fixedSize(),
                          OnboardingPicker({.label = label,
                                            .titles = std::move(titles),
                                            .selection = selection,
                                            .choose = [flow](std::size_t position) { flow->setRetentionMaxAge(PrivacyStep::keepHistoryChoices()[position].maxAge); }})
                              .testTag("onboarding.privacy.keepHistory"),
                          metaText(copy.text("onboarding.privacy.keepHistory.note")),
                      });
}

} // namespace

const std::array<PrivacyStep::KeepHistoryChoice, 6>& PrivacyStep::keepHistoryChoices()
{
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

std::string_view PrivacyStep::keepHistoryLabelKey(std::optional<Duration> maxAge)
{
    if (!maxAge)
        return "onboarding.privacy.keepHistory.forever";
    switch (maxAge->wholeSeconds() / 86'400) {
    case 30: return "onboarding.privacy.keepHistory.month";
    case 90: return "onboarding.privacy.keepHistory.threeMonths";
    case 180: return "onboarding.privacy.keepHistory.sixMonths";
    case 365: return "onboarding.privacy.keepHistory.year";
    default: return "onboarding.privacy.keepHistory.week";
    }
}

bool PrivacyStep::acceptDroppedApps(OnboardingFlow& flow, const std::vector<std::filesystem::path>& files,
                                    const std::vector<std::filesystem::path>& applicationFolders)
{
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
    Preferences& preferences = *flow->app->preferences;
    context.observe(flow->excludedApps);
    context.observe(flow->addedApps);
    context.observe(preferences.hideSecrets);
    context.observe(preferences.detectOneTimeCodes);
    context.observe(preferences.retention);
    const OnboardingCopy copy = onboardingCopy(context);
    return ui::VStack({ui::HorizontalAlignment::leading, 16},
                      {
                          OnboardingHeading{copy.text("onboarding.privacy.title"), {}, ui::HorizontalAlignment::leading},
                          neverSaveBox(flow, applicationFolders, copy),
                          ui::VStack({ui::HorizontalAlignment::leading, 8},
                                     {
                                         settingCheckbox(copy.text("onboarding.privacy.hideSecrets"), preferences.hideSecrets, flow),
                                         settingCheckbox(copy.text("onboarding.privacy.oneTimeCodes"), preferences.detectOneTimeCodes, flow),
                                         screenSharingCheckbox(copy),
                                     }),
                          historyRow(flow, copy),
                      });
}

} // namespace tavlo
