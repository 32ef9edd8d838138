// The state machine behind one onboarding window, over the application's onboarding model (which
// owns the step, the steps shown, moving on and back, practice and finishing). The flow adds what
// belongs to the window: why it was opened, the choices made on the way (applications kept out of
// capture, launch at login, the layout miniature, import options), what the primary button and the
// links under it do on each step, saving and resuming the step reached, capture exclusions written
// through application profiles, starting an import, and closing with the arrow at the tray icon.
//
// On X11 any program may read the clipboard, so the pasteboard step is never shown and no repair
// asks for it; "Accessibility" is whether XTEST lets Tavlo send the paste keystroke.
//
// Re-entrant presses are absorbed by flags set before the first suspension (`hasStarted`,
// `isStartingCapture`, `importStarted`, `askedForPasteboard`). Confined to the main executor; tasks
// it starts and does not await hold it weakly.
#pragma once

#include "Platform/Concurrency/Observable.h"
#include "Platform/Concurrency/Task.h"
#include "TavloAppCore/DataTransferModel.h"
#include "TavloAppCore/OnboardingContext.h"
#include "TavloAppCore/OnboardingEntry.h"
#include "TavloAppCore/OnboardingModel.h"
#include "TavloOnboardingUI/OnboardingProgressStore.h"

#include "Platform/UI/Layout/Geometry.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

class AppModel;
class MainExecutor;
struct KeyCombo;
struct QueueState;

class OnboardingFlow final : public std::enable_shared_from_this<OnboardingFlow> {
    struct Private { };

public:
    using Step = OnboardingModel::Step;
    enum class Link { skip, skipForNow, notNow, useCopyOnly };
    enum class PrimaryAction {
        getStarted,
        askForPasteboardAccess,
        openPasteboardSettings,
        next,
        startCapturing,
        startImport,
        finish,
        done
    };

    static std::string_view titleKey(PrimaryAction action);
    static std::string_view labelKey(Link link);
    // The text a link's tooltip and hint give; none for a link without a consequence.
    static std::optional<std::string_view> consequenceKey(Link link);

    // `close` closes the window; `main` must outlive the flow.
    static std::shared_ptr<OnboardingFlow> make(std::shared_ptr<AppModel> app, OnboardingEntry entry, OnboardingContext context,
                                                std::function<void()> close, MainExecutor& main);
    OnboardingFlow(Private, std::shared_ptr<AppModel> app, OnboardingEntry entry, OnboardingContext context, std::function<void()> close,
                   MainExecutor& main);

    const std::shared_ptr<AppModel> app;
    const OnboardingEntry entry;
    const OnboardingContext context;
    const std::function<void()> close;

    Observable<bool> hasStarted{false};
    Observable<bool> movedForward{true};
    Observable<bool> requestedAccessibility{false};
    Observable<bool> askedForPasteboard{false};
    Observable<std::set<std::string>> excludedApps;
    Observable<std::vector<OnboardingApp>> addedApps;
    Observable<bool> openAtLogin{true};
    Observable<int> miniatureSelection{0};
    Observable<bool> importStarted{false};
    Observable<bool> keepOriginalDates{true};
    Observable<bool> collectsOnPinboard{true};
    Observable<std::optional<DataTransferModel::SourcePreview>> importPreview;
    // Shows the arrow under the tray icon (the icon's frame, y growing downwards).
    std::function<void(const ScreenRect&)> presentMenuBarArrow;
    // Hears where the bottom bar's buttons lie in the window's content, after each layout that
    // moved them.
    std::function<void(const ui::Rect&)> bottomBarPlaced;
    Observable<bool> isStartingCapture{false};
    std::set<std::string> autoExcludedApps;
    Step lastStep;

    bool isRepair() const;
    MainExecutor& mainExecutor() const { return main_; }

    // Runs once, when the window's content first shows.
    Task<void> start();
    void stepDidChange();
    void finishAndClose();

    PrimaryAction primaryAction() const;
    Task<void> performPrimaryAction();
    std::vector<Link> links() const;
    // What the bottom bar does for a link: copy-only is chosen at once; the others skip the step
    // when it may be skipped, else nothing.
    void performLink(Link link);
    bool canGoBack() const;

    Task<void> requestAccessibility();
    // The panel's binding, the standard one when none is stored.
    KeyCombo panelShortcut() const;
    bool panelShortcutIsCustom() const;
    void setPanelShortcut(const KeyCombo& combo);
    void moveMiniatureSelection(int delta);
    std::vector<OnboardingApp> listedApps() const;
    void addApp(const OnboardingApp& app);
    std::optional<Duration> retentionMaxAge() const;
    // Replaces only the history's maximum age; the policy's other limits keep their values.
    void setRetentionMaxAge(std::optional<Duration> maxAge);
    Task<void> loadImportPreview();
    std::optional<std::string> importPinboardName() const;
    void noteQueueState(const QueueState& state);
    void startImport();
    Task<void> applyPrivacyAndStartCapturing();
    Task<void> applyExclusions(std::set<std::string> bundleIDs, bool rememberAsAutomatic);

    std::optional<Step> resumeStep() const;
    void saveProgress();
    void prepareSampleClipsIfNeeded();

    static std::optional<Step> stepNamed(std::string_view name);
    static std::string_view nameOf(Step step);
    static bool isLater(Step step, Step than);

private:
    Step repairedStep() const;
    Task<bool> setExcluded(const std::string& bundleID, bool excluded);
    static Task<void> runImport(std::weak_ptr<OnboardingFlow> weak, DataTransferModel::DetectedSource source, bool keepDates, bool collect);

    MainExecutor& main_;
    OnboardingProgressStore progress_;
};

} // namespace tavlo
