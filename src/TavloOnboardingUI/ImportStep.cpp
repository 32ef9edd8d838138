/*
 * Builds the step that offers to import clips from another application found on this computer. The
 * body shows what was found and two options, which are bound straight to observables on the flow,
 * and its task asks the flow for a preview. Until importPreview holds a result, foundText makes do
 * with what the detected source says.
 */
#include "TavloOnboardingUI/ImportStep.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloOnboardingUI/OnboardingEnvironment.h"
#include "TavloOnboardingUI/OnboardingFlow.h"
#include "TavloOnboardingUI/OnboardingHeading.h"
#include "TavloOnboardingUI/OnboardingParagraph.h"
#include "TavloPreviews/CachedIcon.h"

#include "Platform/UI/Controls/CheckBox.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

namespace tavlo {

namespace {

// Holding the flow by value keeps it alive until the preview has loaded.
Task<void> loadPreview(std::shared_ptr<OnboardingFlow> flow)
{
    co_await flow->loadImportPreview();
}

// The flag is a pointer to a member, so one function serves several options. It is written
// (*flow).*flag because shared_ptr has no ->* operator. The box keeps no value of its own: it
// reads and sets the observable each time.
ui::View flagCheckbox(const std::string& text, const std::shared_ptr<OnboardingFlow>& flow, Observable<bool> OnboardingFlow::*flag,
                      bool disabled)
{
    return ui::CheckBox({.title = text,
                         .isOn = {[flow, flag] { return ((*flow).*flag).get(); }, [flow, flag](bool on) { ((*flow).*flag).set(on); }}})
        .modifier(tavloFont(TavloFont::body))
        .foregroundStyle(TavloColor::textPrimary())
        .disabled(disabled);
}

} // namespace

std::string ImportStep::foundText(const DataTransferModel::DetectedSource& source,
                                  const std::optional<DataTransferModel::SourcePreview>& preview, const OnboardingCopy& copy)
{
    // With neither a preview nor a count, the text names the source alone. Past this line a
    // missing preview means that clipCount is set, which the next line relies on.
    if (!preview && !source.clipCount)
        return copy.format("onboarding.import.found", {source.name});
    const std::int64_t count = preview ? preview->total : *source.clipCount;
    if (!preview || preview->pinned < 1)
        return copy.localizer.plural("onboarding.import.found.clips", count, {source.name, count});
    // Each count needs its own plural form, so the pinned part is made first and inserted as a
    // value. A preview with 120 clips, 3 of them pinned, gives a phrase for 3 inside a sentence
    // for 120.
    const std::string pinned = copy.localizer.plural("onboarding.import.pinnedClips", preview->pinned, {preview->pinned});
    return copy.localizer.plural("onboarding.import.found.pinned", count, {source.name, count, pinned});
}

ui::View ImportStep::body(ui::Context& context) const
{
    context.observe(flow->importPreview);
    context.observe(flow->importStarted);
    context.observe(flow->keepOriginalDates);
    context.observe(flow->collectsOnPinboard);
    const OnboardingCopy copy = onboardingCopy(context);
    std::vector<ui::View> parts{OnboardingHeading{copy.text("onboarding.import.title"), {}, ui::HorizontalAlignment::leading}};
    // Without a detected source the step is its heading alone.
    if (const auto& source = flow->context.importSource) {
        const std::string extension = source->location.extension().string();
        parts.push_back(
            ui::HStack({ui::VerticalAlignment::top, 12},
                       {
                           ui::View(CachedIcon{ClipPreviewCache::IconKey::fileType(extension.empty() ? "" : extension.substr(1), 64), 32})
                               .accessibilityHidden(),
                           OnboardingParagraph{foundText(*source, flow->importPreview.get(), copy), ui::TextAlignment::leading,
                                               TavloColor::textPrimary()},
                       })
                .testTag("onboarding.import.source"));
        // Once the import has begun, both options are locked at the values they had.
        const bool started = flow->importStarted.get();
        std::vector<ui::View> options{
            flagCheckbox(copy.text("onboarding.import.keepDates"), flow, &OnboardingFlow::keepOriginalDates, started)};
        // This option names the pinboard, so it appears only when the flow has a name to give.
        if (const std::optional<std::string> pinboard = flow->importPinboardName())
            options.push_back(
                flagCheckbox(copy.format("onboarding.import.collect", {*pinboard}), flow, &OnboardingFlow::collectsOnPinboard, started));
        parts.push_back(ui::VStack({ui::HorizontalAlignment::leading, 8}, std::move(options)).testTag("onboarding.import.options"));
        parts.push_back(OnboardingParagraph{copy.text("onboarding.import.body"), ui::TextAlignment::leading, TavloColor::textSecondary()});
    }
    // The task captures a copy of the flow pointer and not this view, so it does not depend on how
    // long the view lives.
    return ui::VStack({ui::HorizontalAlignment::leading, 20}, std::move(parts)).task("onboarding.import.preview", [flow = flow] {
        return loadPreview(flow);
    });
}

} // namespace tavlo
