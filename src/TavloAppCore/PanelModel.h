// The one model behind the floating clip panel: the typed query and its tokens, the scope, the
// result list and its paging, selection and focus, the paste target and the focused clip's paste
// shapes, lifts and overlays, the status line, the one-time code offered apart, and the deletions
// kept back for undo.
//
// Confined to the main executor: all state is read and written there and every task it starts runs
// there. Observable properties notify only on a real change; those whose change sets more work in
// motion (the query, the scopes, the focus, the active shape, the selection, the key state) are
// written through the setters below, which store first and then run the follow-up with the old
// value. The model reaches storage, search, capture and the system only through `PanelServices`,
// and the shell, the application lock and the feature models only through weak links (an empty
// link leaves out what that model would have done). Delays sleep on the continuous clock; times
// are read from the services' time source.
//
// What is not the panel's own sits behind seams the model owns: the search session's wiring
// (PanelSearchLink.h), the focused clip's paste shapes (`shapes()`, PanelModelShapes.h) and the
// pastes and copies (`paste()`, PanelModelPaste.h).
//
// Long-lived work: the search link's two tasks, which send the requests and apply what the session
// publishes, replaceable delayed tasks (status clearing, code expiry, cache trim, pinned-section
// load), the read of the front window's class, and the shapes' loads of the paste target's profile
// and remembered shapes, which drop an answer for a target that is no longer the paste target; all
// are cancelled when the model goes. Deletion commits are the exception: they hold the model until
// they end, so a deletion the user saw always reaches the store, and `finishPendingDeletion` waits
// for those in flight. Make models with `make`.
#pragma once

#include "Platform/Concurrency/AsyncStream.h"
#include "Platform/Concurrency/Computed.h"
#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/JoinableTask.h"
#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Observable.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/WrittenBy.h"
#include "Platform/Desktop/WindowClass.h"
#include "TavloAppCore/ActionResult.h"
#include "TavloAppCore/ActivityLedger.h"
#include "TavloAppCore/LaterLink.h"
#include "TavloAppCore/ClipAction.h"
#include "TavloAppCore/ClipWork.h"
#include "TavloAppCore/ClipOpenTarget.h"
#include "TavloAppCore/BestMatch.h"
#include "TavloAppCore/FocusMove.h"
#include "TavloAppCore/PanelCloseReason.h"
#include "TavloAppCore/PanelDestination.h"
#include "TavloAppCore/OpenLift.h"
#include "TavloAppCore/PanelLift.h"
#include "TavloAppCore/PanelOpenError.h"
#include "TavloAppCore/PanelOpenSource.h"
#include "TavloAppCore/PanelOverlay.h"
#include "TavloAppCore/PanelScope.h"
#include "TavloAppCore/PanelServices.h"
#include "TavloAppCore/PanelStatus.h"
#include "TavloAppCore/PanelUndoStep.h"
#include "TavloAppCore/PreviewScenario.h"
#include "TavloAppCore/MergePinnedSection.h"
#include "TavloAppCore/ShapeResolution.h"
#include "TavloAppCore/UserFacingIssue.h"
#include "TavloDomain/AppIdentity.h"
#include "TavloDomain/SharedBitmap.h"
#include "TavloDomain/ClipChange.h"
#include "TavloDomain/ClipDetail.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloDomain/CopyOnlyReason.h"
#include "TavloDomain/FilterCounts.h"
#include "TavloDomain/MergeOptions.h"
#include "TavloDomain/PasteShape.h"
#include "TavloDomain/PasteboardPayload.h"
#include "TavloDomain/Pinboard.h"
#include "TavloDomain/PinboardSort.h"
#include "TavloDomain/SearchResults.h"
#include "TavloDomain/SearchScope.h"
#include "TavloDomain/SkippedCopy.h"
#include "TavloDomain/SmartRule.h"
#include "TavloDomain/Snippet.h"
#include "TavloDomain/SplitRule.h"
#include "TavloDomain/TransformChainID.h"
#include "TavloDomain/ThumbnailSize.h"
#include "TavloDomain/TransformID.h"
#include "TavloDomain/PasteRequest.h"
#include "TavloSearch/QueryToken.h"
#include "TavloSettings/PanelLayout.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tavlo {

class AppLockModel;
class AppShell;
class CopyOnly;
class DataTransferModel;
class OrganizationModel;
class PanelModelPaste;
class PanelModelShapes;
class PanelSearchLink;
class PermissionsModel;
struct PreviewData;
class Preferences;
class QueueModel;
class SnippetsModel;

class PanelModel final : public std::enable_shared_from_this<PanelModel>, public ClipWork {
    struct Private { };

public:
    enum class Phase { hidden, opening, visible, closing };
    enum class ResultSource { warm, search, snippets };
    // What one press of Escape peeled off the panel.
    enum class PeelResult { overlay, lift, selection, query, closed, nothing };
    using OpenError = PanelOpenError;
    using UndoStep = PanelUndoStep;

    static constexpr std::size_t warmLimit = 200;
    static constexpr std::int64_t pageGrowth = 60;
    static constexpr std::size_t pagingThreshold = 10;

    // The links to the application's other models and its callbacks, handed over at construction.
    // Any may be empty, as in a model tested or previewed alone: that leaves out what it would do.
    // The queue and snippets models link back to the panel and are built after it, and the shell
    // after every model, so those three are found through the application model when used.
    struct Links {
        LaterLink<AppShell> shell;
        std::weak_ptr<AppLockModel> appLock;
        std::weak_ptr<PermissionsModel> permissions;
        std::weak_ptr<CopyOnly> copyOnly;
        std::weak_ptr<OrganizationModel> organizationModel;
        LaterLink<QueueModel> queueModel;
        LaterLink<SnippetsModel> snippetsModel;
        std::optional<ActivityLedger> activityLedger;
        std::function<void()> onClipsDeleted;
        std::function<void(bool shapeChosen, bool transformed)> onPasted;
    };

    // Built once at launch with the newest clips (the application model asks for `warmLimit`) and
    // the application in front. `preferences` may be null (no settings store). `main` and `clock`
    // must outlive the model.
    static std::shared_ptr<PanelModel> make(PanelServices services, std::shared_ptr<Preferences> preferences,
                                            std::vector<ClipSummary> recent, std::optional<AppIdentity> frontmost, MainExecutor& main,
                                            ContinuousClock& clock, Links links = {});
    // A design-time model over sample data: no services but the wall clock and the query parser,
    // no owner models and no task started; opening, searching, detail reads, shape texts and
    // actions (through `perform`) run on the data. `preferences` may be null, as in a model
    // previewed alone.
    static std::shared_ptr<PanelModel> preview(PreviewData data, MainExecutor& main, ContinuousClock& clock,
                                               std::shared_ptr<Preferences> preferences = nullptr, Links links = {});
    // The design-time model of a scenario, with its selection, ghost, filter counts and peek state.
    static std::shared_ptr<PanelModel> preview(PreviewScenario scenario, MainExecutor& main, ContinuousClock& clock,
                                               std::shared_ptr<Preferences> preferences = nullptr, Links links = {});
    PanelModel(Private, PanelServices services, std::shared_ptr<Preferences> preferences, MainExecutor& main, ContinuousClock& clock,
               Links links);
    ~PanelModel();
    PanelModel(const PanelModel&) = delete;
    PanelModel& operator=(const PanelModel&) = delete;

    // Observable state. A `WrittenBy` value has this model as its one writer, through the setter
    // named after it below; the others are written where their comments say.
    Observable<Phase> phase{Phase::hidden};
    Observable<std::string> queryText;
    Observable<std::vector<QueryToken>> tokens;
    Observable<SearchScope> scope{SearchScope(SearchScope::Case::history)};
    Observable<std::vector<ClipSummary>> results;
    Observable<bool> isSearching{false};
    Observable<std::optional<Duration>> lastSearchDuration;
    WrittenBy<std::unordered_set<ClipID>, PanelModel> selection;
    Observable<std::optional<ClipID>> focused;
    Observable<std::optional<PasteShape>> activeShape;
    Observable<std::optional<AppIdentity>> pasteTarget;
    // The class of the paste target's window, which decides the key that pastes there
    // (PasteKeystroke.h); none while not known. Read from the desktop each time another
    // application comes to the front, while its window is the active one, and carried with the
    // target.
    Observable<std::optional<WindowClass>> pasteTargetWindowClass;
    // The class of the window of the application in front other than Tavlo, read as
    // `pasteTargetWindowClass` is: the window a queue's paste key goes to, whose own key the
    // queue's display names. None while not known.
    Observable<std::optional<WindowClass>> frontmostWindowClass;
    // The paste keystroke cannot reach the target's window on this desktop (a Wayland window in
    // front while keystrokes reach XWayland's only): a paste from the panel only copies.
    Observable<bool> pasteTargetOutOfReach{false};
    // The target is a window in front that names no application but takes Tavlo's keys (a Wayland
    // window typed into through the desktop's remote desktop portal).
    Observable<bool> pasteTargetUnnamed{false};
    Observable<std::vector<PasteShape>> availableShapes;
    Observable<std::optional<ClipSummary>> oneTimeCode;
    // Moves on with every change of the newest clips (`warm()`), so their readers can follow them.
    Observable<std::uint64_t> warmRevision{0};
    Observable<PanelScope> panelScope{PanelScope::history()};
    Observable<std::vector<ClipID>> selectionOrder;
    Observable<std::optional<BestMatch>> bestMatch;
    Observable<std::vector<Snippet>> snippetResults;
    Observable<std::int64_t> newClipCount{0};
    Observable<bool> isComplete{true};
    Observable<std::optional<PanelStatus>> status;
    Observable<std::optional<UserFacingIssue>> issue;
    WrittenBy<bool, PanelModel> keepOpen{false};
    Observable<bool> isKey{false};
    // Written by `lifts` alone; `openLift` and `closeLift` ask it.
    OpenLift lift;
    // The transform a hotkey asked for while the panel showed, until the Lift controller takes it.
    WrittenBy<std::optional<std::vector<TransformID>>, PanelModel> transformRequest;
    WrittenBy<std::optional<PanelOverlay>, PanelModel> overlay;
    Observable<bool> didRestoreQuery{false};
    Observable<bool> isSecureInputActive{false};
    Observable<std::int64_t> undoCount{0};
    Observable<std::optional<SkippedCopy>> ghost;
    Observable<std::optional<FilterCounts>> filterCounts;
    Observable<bool> isLimitedToRecent{false};
    Observable<std::optional<MergedHistory::Range>> pinnedSectionRange;
    Observable<std::int64_t> redoCount{0};
    // Chosen for this opening; wins over the panelLayout setting.
    Observable<std::optional<PanelLayout>> sessionLayout;
    Observable<std::optional<ShapeResolution>> shapeResolution;
    // The layout the panel shows: the session's choice, else the panelLayout setting (the
    // setting's default without preferences). Every reader of the layout reads this one.
    Computed<PanelLayout> layoutInEffect;

    // Why the panel last opened; not comparable, so it is plain state.
    const std::optional<PanelOpenSource>& openSource() const { return openSource_; }

    // A sensitive clip leaves the panel (copy, paste, reveal, drag) only by the user's own hand:
    // a panel a program opened holds its sensitive clips back until the user acts in it after it
    // appeared (a key typed or a click made by the user's hands, not posted by a program), which
    // the window reports here. Any other opening releases them at once. Where the window can tell
    // no click of the user's from a program's, only a key acts, and the refusal says so
    // (`actsByKeysOnly`, set by the window: its issue's detail is "keysOnly").
    bool releasesSensitiveClips() const { return !sensitiveAwaitsUser_; }
    void userActed() { sensitiveAwaitsUser_ = false; }
    bool actsByKeysOnly = false;

    // The links of `Links`. Tests replace them to look at one link at a time.
    LaterLink<AppShell> shell;
    std::weak_ptr<AppLockModel> appLock;
    std::weak_ptr<PermissionsModel> permissions;
    std::weak_ptr<CopyOnly> copyOnly;
    std::weak_ptr<OrganizationModel> organizationModel;
    LaterLink<QueueModel> queueModel;
    LaterLink<SnippetsModel> snippetsModel;
    // The panel's Lift controller, attached with it; without one no Lift opens.
    LaterLink<LiftOpening> lifts;
    std::function<void()> onClipsDeleted;
    // After every paste: whether the user chose the shape, whether transforms were asked for.
    std::function<void(bool shapeChosen, bool transformed)> onPasted;
    // Records pastes that reached an application; none leaves them unrecorded.
    std::optional<ActivityLedger> activityLedger;
    // The next paste leaves the panel open once, whatever the settings say.
    bool keepsOpenOnce = false;
    // Sample data of a design-time model; opening, searching and acting then run against it.
    std::shared_ptr<PreviewData> previewData;

    // Setters whose change sets more work in motion.
    void setQueryText(std::string text);
    void setScope(SearchScope newScope);
    void setPanelScope(PanelScope newScope);
    void setFocused(std::optional<ClipID> clip);
    void setActiveShape(std::optional<PasteShape> shape);
    void setSelection(std::unordered_set<ClipID> clips);
    void setIsKey(bool key);
    // The one writers of the overlay, the keep-open state and the transform request.
    void setOverlay(std::optional<PanelOverlay> shown);
    void setKeepOpen(bool keep);
    void setTransformRequest(std::optional<std::vector<TransformID>> steps);
    // The pending transform request, which it ends; none when there was none.
    std::optional<std::vector<TransformID>> takeTransformRequest();

    // Opening and closing.
    void open(PanelOpenSource source);
    void openInScope(PanelOpenSource source, PanelScope scope);
    void openHistory(PanelOpenSource source);
    void openWithLayout(PanelOpenSource source, PanelLayout layout);
    // Stores the other layout than the one in effect as the panelLayout setting and drops the
    // session's choice, so the switch shows; without preferences it does nothing.
    void switchLayout();
    void close(PanelCloseReason reason);
    bool shouldRestoreQuery() const;
    // One requery for a new query text in a scope; focuses the best match or the first row.
    void beginQuery(PanelScope scope, std::string text);

    // The search loop.
    void requery();
    std::optional<std::string> snippetQuery(const std::string& freeText) const;
    // The user's snippet keyword prefix, which starts a snippet query in the search field.
    std::string keywordPrefix() const;
    // Moves a dropped snippet to the place of the shown match at `position` (past the end: after
    // the last shown match) in the full list, then requeries so the matches show the new order.
    Task<void> moveSnippet(SnippetID snippet, std::int64_t position);
    void loadMoreIfNeeded();
    void loadMore(ClipID row);

    // Clip changes, the warm list and the one-time code.
    void handleClipChanges(const ClipChange& change);
    void setWarm(const std::vector<ClipSummary>& recent);
    std::vector<ClipSummary> visibleWarm() const;
    void replaceVisibleResult(const ClipSummary& summary);
    void refreshVisible(const std::unordered_set<ClipID>& clips);
    // The store's clips of a pinboard changed (added, removed, reordered, from anywhere): the list
    // that shows that pinboard is asked for anew, keeping the focus where it still lies.
    void pinboardMembershipChanged(const PinboardID& board);
    void showNewClips();
    void scheduleCodeExpiry();

    // Who a deletion's ledger entries say deleted the clips: the user, or onboarding taking back
    // the sample clips it added (they were never the user's copies).
    static constexpr std::string_view deletedByUser = "user";
    static constexpr std::string_view deletedOnboardingSamples = "onboardingSamples";

    // Deletion: hidden at once, committed by the store later.
    Task<ActionResult> deleteClips(std::vector<ClipID> clips, std::string deletedBy = std::string(deletedByUser));
    Task<void> finishPendingDeletion();
    // Hides the clips and queues them for the next commit (the delete action's deferred path).
    void hideForDeletion(const std::vector<ClipID>& clips);

    // The status line.
    void flashStatus(PanelStatus newStatus, Duration displayTime);
    void report(UserFacingIssue newIssue);

    // Selection and focus.
    std::optional<ClipSummary> focusedSummary() const;
    std::vector<ClipID> orderedSelection() const;
    bool hasMultipleSelection() const;
    void focusClip(ClipID clip);
    void moveFocus(FocusMove move);
    void toggleSelection(ClipID clip);
    void selectRange(ClipID clip);
    void extendSelection(FocusMove move);
    void selectAll();
    void clearSelection();
    void focusBestMatchOrFirst();

    // The paste target and where a paste goes.
    void frontmostChanged(std::optional<AppIdentity> app);
    bool targetIsSelf() const;
    PanelDestination destination() const;
    // Where a paste for `target` would go, as `destination` judges the panel's own target.
    PanelDestination destination(std::optional<AppIdentity> target, bool outOfReach = false) const;

    // The focused clip's paste shapes and the paste target's preferences for them; the pastes and
    // copies of clips.
    PanelModelShapes& shapes() { return *shapes_; }
    const PanelModelShapes& shapes() const { return *shapes_; }
    PanelModelPaste& paste() { return *paste_; }
    // The clip's text in the shape, for drags and shape previews. None for a clip whose text may
    // only leave through `revealedText` (any sensitivity but none).
    Task<std::optional<std::string>> renderShape(ClipID clip, PasteShape shape) override;
    // The clip's stored representations as copied, for drags out of the panel. None while the
    // application is locked, for a clip of any sensitivity but none, or one that cannot be read.
    Task<std::optional<PasteboardPayload>> shareablePayload(ClipID clip);
    // Of `clips`, in their order, those whose content may leave the panel now: shown or offered,
    // of sensitivity none, with the application unlocked. A drag asks again as it loads, since a
    // clip marked sensitive while the drag lasts must not leave with it.
    std::vector<ClipID> shareableClipIDs(const std::vector<ClipID>& clips) const;

    // Scope stepping and Escape.
    std::vector<PanelScope> scopeOrder() const;
    void cycleScope(bool forward);
    void jumpToScope(std::int64_t position);
    std::optional<Pinboard> currentPinboard(const PanelScope& scope) const;
    PeelResult peel();
    void openLift(PanelLift opened);
    void closeLift();

    // The chips of the query.
    void searchEverywhere();
    void removeToken(std::int64_t index);
    void removeLastChip();
    std::optional<SmartRule> makeSmartRule() const;
    Task<std::optional<PinboardID>> saveSearchAsPinboard(std::string name);

    // Clip actions. `clips` none means the selection in the order it was made.
    Task<ActionResult> perform(ClipAction action, std::optional<std::vector<ClipID>> clips = std::nullopt) override;
    Task<void> copyClips(std::vector<ClipID> clips) override;
    void deleteClipsWithUndo(const std::vector<ClipID>& clips);
    Task<void> setTags(std::vector<TagID> tags, std::vector<ClipID> clips);
    Task<void> rename(std::vector<ClipID> clips, std::optional<std::string> title);
    Task<void> annotate(std::vector<ClipID> clips, std::optional<std::string> note);
    Task<void> setPinned(std::vector<ClipID> clips, bool pinned);
    Task<void> enqueue(std::vector<ClipID> clips) override;
    // Opens the page the clip was copied from, its document or file, or a link clip's link.
    Task<void> openSource(ClipID clip);
    Task<void> revealInFileManager(std::vector<ClipID> clips);
    // The mutation that would restore the clip's present value of the mutation's kind; none for
    // kinds without one and when the value cannot be read.
    Task<std::optional<ClipMutation>> inverseMutation(ClipMutation mutation, ClipID clip);

    // Acting while the panel is not the front window: the paste target is brought up to date first.
    Task<ActionResult> performExternally(ClipAction action, std::optional<std::vector<ClipID>> clips = std::nullopt);
    void prepareTarget();
    Task<ActionResult> pasteOneTimeCode();
    Task<void> deleteOneTimeCode();

    // Capture on demand, the filter tray's counts and the ghost of the last skipped copy.
    Task<ActionResult> captureNow();
    Task<void> refreshFilterCounts();
    void showSkippedCopy(SkippedCopy copy);
    Task<ActionResult> keepSkippedCopy();

    // A clip's text handed elsewhere than a paste, and what a drag out of the panel may carry.
    Task<ActionResult> copyClipLink(ClipID clip);
    // The clip's plain text and its transformed text; none for a sensitive clip or while locked.
    Task<std::optional<std::pair<std::string, std::string>>> transformPreview(ClipID clip, std::vector<TransformID> transforms) override;
    Task<ActionResult> copyTransformedText(ClipID clip, std::vector<TransformID> transforms);
    Task<std::optional<std::vector<PasteboardItemSnapshot>>> dragItems(std::vector<ClipID> clips);
    Task<std::vector<ClipID>> draggableIDs(std::vector<ClipID> clips);

    // Calling, messaging or mapping a clip, and the files a clip can be opened with.
    Task<ActionResult> openClip(ClipOpenTarget target, ClipID clip);
    // None when the clip holds no usable number (three ASCII digits at least) or address.
    static std::optional<URL> openTargetURL(ClipOpenTarget target, const ClipSummary& summary);
    Task<std::vector<URL>> openWithURLs(ClipID clip);
    // The file or folder a typed path names, white space trimmed at both ends: none unless the path
    // is absolute and something exists there.
    static std::optional<URL> typedPathURL(std::string_view text);

    // Whether the link clip keeps the link as it was copied beside the cleaned one.
    static bool hasCleanedLink(const std::optional<ClipDetail>& detail);
    // Pastes the link as it was copied, as plain text only; shows nothing itself.
    Task<ActionResult> pasteOriginalLink(ClipID clip);
    // Moves the clip to that place of the Pinned list, unless locked; a failure is the panel's
    // issue. The Pinned scope shows the new order at once.
    Task<void> movePinnedClip(ClipID clip, std::int64_t index);
    // Exports the clips still shown into the folder; the package written, or none.
    Task<std::optional<std::filesystem::path>> exportClips(std::vector<ClipID> ids, std::filesystem::path folder,
                                                           std::shared_ptr<DataTransferModel> dataTransfer);
    // The pages of a PDF or file clip that is not sensitive; none when they cannot be counted.
    Task<std::optional<int>> pdfPageCount(ClipID clip) override;
    // The clips a merged clip was made of, in merge order, without those deleted since.
    Task<std::vector<ClipSummary>> mergedParts(ClipDetail detail) override;

    // Merging clips into a new clip, and splitting one into parts stored or queued.
    Task<void> merge(std::vector<ClipID> clips, MergeOptions options) override;
    Task<void> split(ClipID clip, SplitRule rule, bool toQueue);
    // The clip's text split by the rule, without blank parts.
    Task<std::vector<std::string>> loadSplitParts(ClipID clip, SplitRule rule);
    // Previews that never fail: none or an empty list instead.
    Task<std::optional<std::string>> mergedText(std::vector<ClipID> clips, MergeOptions options) override;
    Task<std::vector<std::string>> splitParts(ClipID clip, SplitRule rule) override;

    // Saving a payload or a text as a new clip, outside the dispatcher: failures are reported on
    // the status line and returned, never thrown. A text the library holds lifts its clip.
    Task<ActionResult> storePayload(PasteboardPayload payload, std::optional<AppIdentity> app);
    Task<ActionResult> saveText(std::string text) override;
    // The clip's full detail; none when it cannot be read (nothing is reported).
    Task<std::optional<ClipDetail>> loadDetail(ClipID clip);
    // The clip's thumbnail, made on demand for a media clip that is not sensitive; none otherwise.
    Task<std::optional<SharedBitmap>> thumbnail(ClipSummary summary, ThumbnailSize size);

    // The in-memory forms of opening, searching and acting for a model with sample data; each does
    // nothing without it.
    void openPreviewData(PanelOpenSource source);
    void searchPreviewData();
    ActionResult performPreviewData(ClipAction action, std::vector<ClipID> ids);
    // What a paste of the sample clip in the shape would insert.
    std::optional<std::string> previewShapeText(const ClipID& clip, PasteShape shape) const;

    // Undo and redo of the steps the actions recorded while the panel was open.
    Task<void> undo();
    Task<void> redo();
    Task<UndoStep> applyUndoStep(UndoStep step);
    void pushUndo(UndoStep step);
    const std::vector<UndoStep>& undoStack() const { return undoStack_; }
    const std::vector<UndoStep>& redoStack() const { return redoStack_; }

    // Lookups the clip actions share.
    // The steps of the chain; throws the store's error, or OpenError when no chain has the id.
    Task<std::vector<TransformID>> chainSteps(TransformChainID chain);
    // The clips' stored contents read one after another and merged; the first failed read ends it.
    Task<PasteboardPayload> mergedPayload(std::vector<ClipID> clips, MergeOptions options);
    // From the rows, the warm list or the code before the store; OpenError when found nowhere.
    Task<ClipSummary> resolveSummary(ClipID clip);
    // The clip's plain text once the application lock let the user through; none when refused.
    Task<std::optional<std::string>> revealedText(ClipID clip, std::string reason);
    // The clip's stored content; none when it cannot be read.
    Task<std::optional<PasteboardPayload>> storedContent(ClipID clip);

    // The pinned section.
    PinboardSort pinnedSort() const;
    // Stores the order of the pinned clips and re-sorts what shows them: the Pinned scope's list
    // and the pinned block of the recent list.
    void setPinnedSort(PinboardSort sort);
    void loadPinnedSection();
    std::vector<ClipSummary> pinnedSectionClips() const;
    bool isPinnedSectionStale(const ClipSummary& summary) const;

    // Plain state read by views and tests.
    ResultSource source() const { return source_; }
    // Moves on whenever the query asked (its text or its scopes) changes.
    std::uint64_t queryRevision() const { return queryRevision_; }
    // Whether the rows shown answer the query as it now stands: false from a change of the query
    // until its results, the recent clips or its snippets are shown.
    bool showsAnswerToQuery() const { return answeredRevision_ == queryRevision_; }
    const std::vector<ClipSummary>& warm() const { return warm_; }
    bool warmIsComplete() const { return warmIsComplete_; }
    const std::unordered_set<ClipID>& hiddenIDs() const { return hiddenIDs_; }
    const std::vector<ClipID>& pendingDeletion() const { return pendingDeletion_; }
    const std::optional<AppIdentity>& currentFrontmost() const { return currentFrontmost_; }
    const std::optional<Timestamp>& closedAt() const { return closedAt_; }
    const std::optional<ClipID>& selectionAnchor() const { return selectionAnchor_; }
    bool isLoadingMore() const { return isLoadingMore_; }
    // Whether the results at `revision` (of `results`) are the first of the current ones, only pages
    // having been appended since: what was built from them can then be extended without comparing.
    bool resultsOnlyGrewSince(std::uint64_t revision) const;

private:
    PanelScope currentPanelScope() const { return panelScope.get(); }
    std::vector<ClipSummary> currentResults() const { return results.get(); }
    std::optional<std::size_t> indexOfResult(const ClipID& clip) const;
    Duration oneTimeCodeLifetime() const;
    std::optional<Timestamp> codeExpiry(const ClipSummary& code) const;
    PinnedHistorySection pinnedPlacement() const;
    bool isLocked() const;
    // The refusal of an action that would hand sensitive clips among `clips` out while they are
    // held back; none when it may go on.
    std::optional<UserFacingIssue> sensitiveReleaseRefusal(const std::vector<ClipID>& clips);
    std::optional<ClipSummary> shownSummary(const ClipID& clip) const;
    // A shown row, else the one-time code offered apart.
    std::optional<ClipSummary> shownOrOfferedSummary(const ClipID& clip) const;
    std::vector<Pinboard> listedPinboards() const;

    // The search loop's steps: the recent clips shown, the snippets matched, and the results and
    // pages applied as they come.
    void showWarmResults();
    // The snippets model's list; empty while no snippets model is linked.
    std::vector<Snippet> liveSnippets() const;
    std::vector<Snippet> snippetMatches(const std::string& text);
    bool snippetPassesFilters(const Snippet& snippet, const std::vector<SearchFilter>& filters) const;
    void applySearchResults(const SearchResults& set);
    void applyWarmPage(const std::vector<ClipSummary>& page, std::int64_t limit);
    void appendResults(std::vector<ClipSummary> rows);
    void syncSelectionOrder();
    void keyStateChanged(bool previous);
    void flushPendingDeletions();
    void scheduleCacheTrim();
    void startCommit(std::vector<ClipID> clips);
    Task<ActionResult> dispatch(ClipAction action, std::vector<ClipID> targets);
    Task<void> mutateClips(std::vector<ClipID> clips, ClipMutation mutation);
    Task<void> changeMembership(bool added, std::vector<ClipID> clips, PinboardID board);
    Task<void> recordMutations(std::vector<ClipID> clips, ClipMutation mutation);
    // Writes the text as the clipboard's only content and says where a paste would go.
    Task<ActionResult> copyText(std::string text);
    static Task<void> expireGhostLater(std::weak_ptr<PanelModel> weak, ContinuousClock* clock, UUID copy);
    void setUndoStack(std::vector<UndoStep> stack);
    void setRedoStack(std::vector<UndoStep> stack);

    static Task<void> loadMoreWarmPage(std::weak_ptr<PanelModel> weak, std::shared_ptr<ClipStore> clips, std::int64_t limit);
    static Task<void> clearStatusLater(std::weak_ptr<PanelModel> weak, ContinuousClock* clock, PanelStatus shown, Duration displayTime);
    static Task<void> expireCodeLater(std::weak_ptr<PanelModel> weak, ContinuousClock* clock, ClipSummary code,
                                      std::shared_ptr<ClipStore> clips, Duration remaining);
    static Task<void> trimCacheLater(std::weak_ptr<PanelModel> weak, ContinuousClock* clock, PanelServices services);
    static Task<void> pollAfterClose(PanelServices services);
    static Task<void> reloadAfterReset(std::weak_ptr<PanelModel> weak, std::shared_ptr<ClipStore> clips);
    static Task<void> loadPinnedSectionPage(std::weak_ptr<PanelModel> weak, std::shared_ptr<ClipSearching> search, SearchQuery query);
    // Deletes through the store, records the "user" ledger entries and prunes the warm list; on a
    // failure shows the clips again and reports the issue, which it also returns.
    static Task<std::optional<UserFacingIssue>> commitDeletion(std::shared_ptr<PanelModel> self, std::vector<ClipID> clips,
                                                               std::string deletedBy = std::string(deletedByUser));
    static Task<void> recordDeletions(std::vector<ClipID> clips, PanelServices services,
                                      std::string deletedBy = std::string(deletedByUser));
    static Task<void> readFrontmostWindowClass(std::weak_ptr<PanelModel> weak, std::shared_ptr<FrontmostAppTracking> frontmost);
    // The paste target is the application in front, with its window's class as far as known, and
    // whether the paste keystroke reaches it.
    void targetFrontmost();

    PanelServices services_;
    std::shared_ptr<Preferences> preferences_;
    MainExecutor& main_;
    ContinuousClock& clock_;

    std::optional<PanelOpenSource> openSource_;
    bool sensitiveAwaitsUser_ = false;
    ResultSource source_ = ResultSource::warm;
    std::vector<ClipSummary> warm_;
    bool warmIsComplete_ = true;
    std::vector<ClipSummary> pinnedSectionClips_;
    std::unordered_set<ClipID> pendingNewIDs_;
    std::unordered_set<ClipID> hiddenIDs_;
    std::vector<ClipID> pendingDeletion_;
    std::optional<AppIdentity> currentFrontmost_;
    std::optional<Timestamp> closedAt_;
    std::optional<ClipID> selectionAnchor_;
    std::vector<UndoStep> undoStack_;
    std::vector<UndoStep> redoStack_;
    bool isReplaying_ = false;
    bool isSyncingScope_ = false;
    bool isBatchingQuery_ = false;
    bool isLoadingMore_ = false;
    // The revisions of `results` from which every write up to `through` appended rows.
    struct ResultsGrowth {
        std::uint64_t since = 0;
        std::uint64_t through = 0;
    };
    ResultsGrowth resultsGrowth_;
    // The free text of the query last sent to the search session; results of other texts are stale.
    std::string searchedText_;
    struct AskedQuery {
        std::string text;
        SearchScope scope;
        PanelScope panelScope;
        bool operator==(const AskedQuery&) const = default;
    };
    std::optional<AskedQuery> askedQuery_;
    std::uint64_t queryRevision_ = 0;
    std::uint64_t answeredRevision_ = 0;

    // Made with the model and never replaced, so `shapes()` and `paste()` always reach them.
    std::unique_ptr<PanelModelShapes> shapes_;
    std::unique_ptr<PanelModelPaste> paste_;
    // None in a model made for previews, which never searches the library.
    std::unique_ptr<PanelSearchLink> search_;
    TaskHandle trimTask_;
    TaskHandle statusTask_;
    TaskHandle codeExpiryTask_;
    TaskHandle pinnedSectionTask_;
    TaskHandle windowClassTask_;
    // Deletion commits under way; each removes itself when it ends.
    std::unordered_map<std::uint64_t, JoinableTask> commits_;
    std::uint64_t nextCommit_ = 0;
};

} // namespace tavlo
