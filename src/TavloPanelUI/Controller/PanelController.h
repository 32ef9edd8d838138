// The one observable object behind the floating panel's user interface. The panel model owns the
// query, the results, the selection and the scope; the controller owns everything else the panel's
// views need across a single view's life: floating sheets over the shelf, reveal of masked clips,
// requests to the query field, overlay filters, inline renaming, loaded details and shape
// previews, sounds, and the delayed work that runs while the panel is open. The Lifts have a
// controller of their own (LiftController.h), part of this one.
//
// Change rule: a property notifies its observers only when the new value differs from the stored
// one (`set`); `shellActions` and `organizationPresenter` hold values that cannot be
// compared and notify on every write (`setNotifying`), as does a change made in place (a counter
// raised, one entry of a map stored). `revealBlocked` is written through `setRevealBlocked`, whose
// reaction runs on every write.
//
// Confined to the main executor, teardown included. Waiting work runs in seven task slots; a new
// task in a slot cancels the old one, every task holds the controller weakly and does nothing when
// it wakes cancelled or after the controller is gone, and teardown cancels all seven. Make it with
// `make`; the window layer keeps it for the life of the application.
#pragma once

#include "Platform/Concurrency/Computed.h"
#include "Platform/Concurrency/Duration.h"
#include "Platform/Concurrency/Observable.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/Task.h"
#include "Platform/Text/Locale.h"
#include "Platform/Text/URL.h"
#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/Layout/LayoutDirection.h"
#include "TavloAppCore/ActionResult.h"
#include "TavloAppCore/ClipAction.h"
#include "TavloAppCore/PanelOverlay.h"
#include "TavloAppCore/PanelStatus.h"
#include "TavloDomain/ClipDetail.h"
#include "TavloDomain/ClipID.h"
#include "TavloPanelUI/Clips/ClipAreaItem.h"
#include "TavloPanelUI/DepartSource.h"
#include "TavloPanelUI/Shelf/DockedEdge.h"
#include "TavloPanelUI/Shelf/FloatingAnchor.h"
#include "TavloDomain/SnippetID.h"
#include "TavloPanelUI/LoadedDetails.h"
#include "TavloPanelUI/NormalizedNames.h"
#include "TavloPanelUI/Organization/OrganizationRequest.h"
#include "TavloPanelUI/PaneFocus.h"
#include "TavloPanelUI/Keys/PanelKeyMap.h"
#include "TavloPanelUI/Keys/PanelKeyPress.h"
#include "TavloPanelUI/Controller/PanelPlatform.h"
#include "TavloPanelUI/PanelRegion.h"
#include "TavloPanelUI/Controller/PanelShellActions.h"
#include "TavloPanelUI/Controller/PanelTiming.h"
#include "TavloPanelUI/Query/QueryChip.h"
#include "TavloPanelUI/Preview/ShapePreview.h"
#include "TavloSettings/PanelLayout.h"
#include "TavloSettings/ShelfDensity.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tavlo {

namespace ui {
class Context;
class WindowPlacement;
} // namespace ui

class AppModel;
enum class ClipOpenTarget;
enum class DropRailTarget;
struct OpenWithApp;
struct ReorderInsertion;
class Calendar;
class ClipAreaItemList;
class CheatsheetWindow;
class LiftController;
struct ClipCellState;
struct MembershipRow;
struct PanelActionItem;
struct QuerySuggestion;
class ClipPreviewCache;
class DepartAnimator;
class OpenWithCache;
class OrganizationModel;
class OrganizationUIState;
class PanelDragState;
class PanelModelReactions;
class PanelSignposts;
class PanelSoundPlaying;
class PanelSounds;
class PreviewWindows;

class PanelController final : public std::enable_shared_from_this<PanelController> {
    struct Private { };

public:
    using OrganizationPresenter = std::function<void(const OrganizationRequest&)>;

    // What the zoomable image of the Preview Lift is asked to do next.
    enum class ImageZoomRequest { zoomIn, zoomOut };

    // The slots of the waiting work, in the order teardown cancels them.
    enum class TaskSlot { reveal, pressReveal, hint, shapeRow, announce, trim, status };
    static constexpr std::size_t taskSlotCount = 7;

    // The key of the memoised clip-area items: every input of the list but the results, which the
    // items hold themselves, whole values compared.
    struct ClipAreaItemsKey {
        std::vector<Snippet> snippets;
        std::optional<BestMatch> bestMatch;
        bool showsDays = false;
        std::string locale;
        // Start of the day of the moment asked for, milliseconds since 1970.
        std::int64_t day = 0;
        std::optional<ClipAreaItem::IndexRange> pinnedSection;

        bool operator==(const ClipAreaItemsKey&) const = default;
    };

    static constexpr double shelfCornerRadius = 26;
    static constexpr double paletteCornerRadius = 24;

    // `previewCache` none: a cache of its own (512 analyses, 96 thumbnails); `player` none: silent.
    static std::shared_ptr<PanelController> make(std::shared_ptr<AppModel> app, PanelTiming timing, PanelPlatform platform,
                                                 std::shared_ptr<ClipPreviewCache> previewCache = nullptr,
                                                 std::shared_ptr<PanelSoundPlaying> player = nullptr);
    PanelController(Private, std::shared_ptr<AppModel> app, PanelTiming timing, PanelPlatform platform,
                    std::shared_ptr<ClipPreviewCache> previewCache, std::shared_ptr<PanelSoundPlaying> player);
    ~PanelController();
    PanelController(const PanelController&) = delete;
    PanelController& operator=(const PanelController&) = delete;

    const std::shared_ptr<AppModel> app;
    // The query's free text no chip stands for (`queryChips().typedText`), split out once per
    // change of the query: the readers are many, two for every visible row.
    Computed<std::string> typedQuery;
    Observable<DockedEdge> dockedEdge{DockedEdge::bottom};
    Observable<bool> floatsLifts{true};
    Observable<bool> sheetsCanFloat{false};
    const std::shared_ptr<PanelDragState> dragState;
    Observable<FloatingAnchor> floatingAnchor;
    Observable<double> floatingHeight{0};
    Observable<double> shelfSheetHeight{0};
    Observable<std::optional<ShelfDensity>> activeShelfDensity;
    Observable<PanelShellActions> shellActions;
    // Empty: the panel shows organization requests itself.
    Observable<OrganizationPresenter> organizationPresenter;
    const std::shared_ptr<OrganizationUIState> organization;
    Observable<bool> hintsVisible{false};
    Observable<bool> revealsSensitive{false};
    Observable<std::unordered_map<ClipID, std::string>> revealedTexts;
    Observable<std::optional<ClipID>> pressRevealID;
    Observable<bool> shapeRowVisible{false};
    // Whether the query field has the keyboard focus: bound to the field, so the view tree writes
    // false when the focus leaves it and moves the focus back when `focusQuery` sets it again.
    Observable<bool> queryFocused{true};
    // A counter: each raise asks the query field to select its text.
    Observable<std::int64_t> selectQueryRequest{0};
    Observable<bool> queryHasSelection{false};
    Observable<bool> queryFullySelected{false};
    Observable<std::string> overlayFilter;
    Observable<std::int64_t> overlayHighlight{0};
    Observable<std::optional<ClipID>> renaming;
    Observable<std::string> renameText;
    Observable<std::vector<ClipID>> visibleClipIDs;
    Observable<std::unordered_map<ClipID, ShapePreview>> shapePreviews;
    // Each clip's detail observable on its own; the focused and selected clips' are held.
    LoadedDetails details;
    // The snippet the snippet commands act on while the user browses the Snippets scope.
    Observable<std::optional<SnippetID>> focusedSnippetID;
    bool paneSyncScheduled = false;
    Observable<std::optional<PanelStatus>> localStatus;
    Observable<std::int64_t> suggestionHighlight{0};
    Observable<std::optional<std::vector<ClipID>>> pendingLockedDelete;
    Observable<std::optional<Duration>> lastOpenDuration;
    Observable<std::optional<std::string>> lastAnnouncement;
    const std::shared_ptr<ClipPreviewCache> previewCache;
    const std::shared_ptr<PanelSounds> sounds;
    Observable<PanelRegion> focusedRegion{PanelRegion::query};
    // On the continuous clock.
    std::optional<Duration> lastKeyAt;
    Observable<bool> analyzesImages{true};
    const std::shared_ptr<PreviewWindows> previewWindows;
    Observable<std::unordered_set<ClipID>> arrivals;
    Observable<std::optional<DepartSource>> departSource;
    // The window of the panel's content, where "tavlo.departRoot" is declared; set by the panel root.
    std::weak_ptr<ui::WindowPlacement> departRoot;
    const std::shared_ptr<DepartAnimator> departAnimator;
    const std::shared_ptr<OpenWithCache> openWithCache;
    const std::shared_ptr<CheatsheetWindow> cheatsheetWindow;
    const PanelTiming timing;
    bool optionSpoiled = false;
    bool commandSpoiled = false;
    // On the continuous clock.
    std::optional<Duration> showRequestedAt;
    bool selectAllArmed = false;
    Observable<PaneFocus> paneFocus;
    Observable<std::optional<ImageZoomRequest>> zoomRequest;
    const std::shared_ptr<PanelSignposts> signposts;

    const PanelPlatform& platform() const { return platform_; }
    // The locale of what the controller words outside any view: announcements, the status line,
    // the folder chooser's title, the rows its keys run. It is the locale the panel's views start
    // from where nothing above them writes another, as in the application; a view reads its own
    // from its environment and hands it to the functions below that word what the view shows.
    Locale locale() const;
    // The Lifts' controller; it lives as long as this one.
    LiftController& lifts() const { return *lifts_; }

    // Starts the task in the slot, cancelling the one it held.
    void startTask(TaskSlot slot, Task<void> task);
    void cancelTask(TaskSlot slot);

    // Reveals are refused while blocked; every write of true ends both reveals and drops the
    // revealed texts, also when it was already true.
    bool revealBlocked() const { return revealBlocked_.get(); }
    void setRevealBlocked(bool blocked);

    // The chips of the query field and the query's free text no chip stands for.
    QueryChip::Chips queryChips() const;
    // The display name of the application with this identifier, from the results, else from the
    // filter counts.
    std::optional<std::string> sourceAppName(const std::string& bundleID) const;
    // Whether the clip area shows day dividers.
    bool showsDays() const;

    // The panel model's layout in effect.
    PanelLayout layout() const;
    bool isShelf() const { return layout() == PanelLayout::shelf; }
    // The clip area's items at `now` (milliseconds since 1970) in `locale`, rebuilt only when an
    // input or the calendar day changed; results grown by a page extend them, sharing the items
    // listed before.
    std::shared_ptr<const ClipAreaItemList> clipAreaItems(std::int64_t now, const Locale& locale);

    // The clips that carry the number badges 1 to 9: the visible ones in result order, else the
    // first results.
    std::vector<ClipID> numberedClips() const;
    // The 1-based place of the clip's first remaining entry in the paste queue.
    std::optional<std::int64_t> queuePosition(const ClipID& clip) const;
    // Snippets are browsed while the query has no free text.
    bool isBrowsingSnippets() const;
    // Whether the arrows move the clip list's selection while the keyboard stays in the query
    // field: not while an overlay's rows take them, nor under a Lift other than the Preview Lift,
    // which holds the keyboard in its own controls. Only then is the selected clip the field's
    // active descendant to a screen reader.
    bool clipsFollowKeyboard() const;
    // Whether the clips of the current scope may be reordered by hand.
    bool allowsReorder() const;
    // The focused clip's text in the active paste shape, once rendered; none for any other clip
    // and for the original shape.
    std::optional<std::string> shapeText(const ClipID& clip) const;
    // Renders the focused clip in the active shape, once per clip and shape.
    void refreshShapePreviews();
    // Loads the clip's detail into `details` unless it is there; a clip that cannot be read is
    // tried again next time.
    Task<void> loadDetail(ClipID clip);
    // Stores the chips' words and the typed text as the query, and forgets the focused snippet when
    // that changes the query.
    void updateQuery(const std::string& typedText);
    // The key map's context for a press read by a view laid out in `direction`.
    PanelKeyMap::Context keyMapContext(ui::LayoutDirection direction) const;
    // Display names by bundle identifier, from the results and then the filter counts.
    std::unordered_map<std::string, std::string> appNames() const;
    // The lock's stored flag, without applying the idle time.
    bool isLocked() const;

    // Sheets over the shelf: they float only with `floatsLifts`, `sheetsCanFloat` and the shelf
    // layout. The anchor card is the clip a floating sheet is about; the card reports its middle in
    // "tavlo.floatingShelf", which seeds where a sheet just shown is centred; `syncFloatingAnchor`
    // centres a sheet again when what is open changes.
    bool floatsSheets() const;
    std::optional<ClipID> anchorCard() const;
    void reportAnchorCard(ClipID id, double midX);
    void syncFloatingAnchor();
    std::optional<double> anchorCardMidX() const;
    // The density the shelf really has on a visible frame that high, and the floating area a sheet
    // needs over a shelf that high (0: it does not fit, or nothing floats).
    ShelfDensity effectiveShelfDensity(double visibleHeight) const;
    double neededFloatingHeight(double shelfHeight, double visibleHeight) const;
    // The panel window's size for a screen's visible frame; in the shelf layout it also stores the
    // density in effect, the shelf's height and the floating area's.
    ui::Size panelSize(const ui::Rect& visibleFrame);
    // The glass corner radius of the panel window, when the content draws no surfaces of its own.
    double glassCornerRadius() const { return isShelf() ? shelfCornerRadius : paletteCornerRadius; }

    // Clip cells. `cellState` reads the controller and the models afresh on every call. The
    // action sections are the selection's for a clip inside a multi-selection of two or more, else
    // the clip's own; `run` puts the item first among the recent actions (a hint excepted) and
    // carries it out; `beginClipDrag` records a drag of the clips out of the panel.
    ClipCellState cellState(const ClipSummary& clip) const;
    // Makes the component evaluated in `context` evaluate again when anything `cellState` reads
    // for `clip` changes (of the details, only that clip's); a cell calls it beside `cellState`.
    void observeCellStateInputs(ui::Context& context, const ClipID& clip);
    // Whether a screen reader runs, as the shell last reported it.
    bool isScreenReaderRunning() const;
    // Whether the cells carry their numbers: the badges are shown or a screen reader runs.
    bool numbersCells() const;
    std::vector<std::vector<PanelActionItem>> actionItems(const ClipSummary& clip, const Locale& locale) const;
    // The catalogue's sections for the selected clips in result order (a focused snippet's when
    // no selected clip is among the results).
    std::vector<std::vector<PanelActionItem>> selectionActionSections(const Locale& locale) const;
    void run(const PanelActionItem& item);

    // Drags of clips: the drag sources start them, the drop rail, the reorder carets and the
    // rubber band end or feed them. A monitor polls the button and the pointer every 0.05 s while
    // the drag lasts. A drop answers whether it was accepted.
    void beginClipDrag(std::vector<ClipID> clips);
    void updateDragOutside();
    bool dropOnRail(DropRailTarget target, std::vector<ClipID> clips);
    bool reorderDrop(std::vector<ClipID> clips, const ReorderInsertion& insertion);
    void selectMarquee(const std::vector<ClipID>& clips);
    // The first clip alone, then each further one as a Ctrl-click adds it.
    void selectClips(const std::vector<ClipID>& clips);

    // Open actions: the applications that open the clip's file (the default first, at most 8,
    // cached per file), opening the focused clip's files with one, and calling, messaging, mapping
    // or copying the link of the focused clip.
    std::vector<OpenWithApp> openWithApps(const ClipSummary& summary) const;
    std::optional<URL> fileURL(const ClipSummary& summary) const;
    void openWith(URL application);
    void openFocused(ClipOpenTarget target);
    void copyFocusedLink();

    // Detached preview windows: opening one for a clip among the current results (nothing for any
    // other), and closing them all at the shell's request.
    void openPreviewWindow(const ClipID& clip);
    void closePreviewWindows();

    // Reveal of masked clips: by holding Alt (reveal mode, the focused clip) or by a press on one
    // clip. `isRevealed` says whether a clip may be drawn unmasked once its text is loaded.
    void beginPressReveal(ClipID clip, bool delayed);
    void endPressReveal();
    void revealSensitive();
    void endReveal();
    bool isRevealed(const ClipID& clip) const;
    void loadRevealedText(ClipID clip);

    // Opening and closing. The window layer calls `panelWillShow` on every show; the panel root
    // calls `panelDidAppear` on the first frame after the panel became visible (PanelAppearance.h),
    // and the controller's model reactions `panelDidHide` when it became hidden, which forgets
    // everything that belongs to one opening. The query
    // field calls `announceResults` after each edit: the count is spoken once typing pauses.
    void panelWillShow();
    void panelDidAppear();
    void panelDidHide();
    void announceResults();

    // Keys. The panel root decodes a press, reads its chord through `keyChords()` and hands it to
    // the controller in the window's two turns (PanelKeyMonitor.h): `claimKey` before anything
    // focused sees it (true consumes it, false leaves it to the focused views and the field, none
    // passes it on), then, when the focused views left it, `keyLeftByFocus`, which answers whether
    // the panel consumed it; a press not consumed goes on to the focused control. Left and Right
    // are read against `direction`, the layout direction of the view that received the press.
    // `keyDown` is both turns, for a press nothing focused takes. Modifier changes go to
    // `modifiersChanged` as the window's router saw them, which owns what is held: keys already
    // down when the window took the keyboard are held before any change, so they start nothing.
    std::optional<bool> claimKey(const PanelKeyPress& press);
    bool keyLeftByFocus(const PanelKeyPress& press, ui::LayoutDirection direction);
    bool keyDown(const PanelKeyPress& press, ui::LayoutDirection direction);
    void modifiersChanged(PanelKeyPress::Modifiers before, PanelKeyPress::Modifiers now);
    PanelKeyMap keyMap() const;
    // Ends inline renaming and saves the trimmed name; an empty name clears the title.
    void commitRename();
    // Drops the name being typed and hands the keyboard back to the query field.
    void cancelRename();

    // Commands: the one door through which keys, buttons and menus change anything.
    void perform(const PanelCommand& command);
    void showOverlay(std::optional<PanelOverlay> overlay);
    void closeOverlay();
    void handleOrganizationRequest(const OrganizationRequest& request);
    // The focus move of an arrow's side of the screen in a layout read in `layout`.
    FocusMove logicalDirection(PanelCommand::VisualDirection direction, ui::LayoutDirection layout) const;
    void stepClip(std::int64_t offset);
    void jumpDay(bool forward);
    void moveToEnd(bool top);

    // Commands on clips and snippets.
    void paste(bool plain);
    void pasteKeepOpen();
    void runClipAction(ClipAction action, std::optional<std::vector<ClipID>> clips = std::nullopt);
    bool selectedFileIsMissing(const ClipSummary& summary) const;
    std::optional<Snippet> focusedSnippet() const;
    void useSnippet(const Snippet& snippet);
    void cycleShape(bool forward);
    void chooseShape(PasteShape shape);
    void restartShapeRowTimer();
    void beginRename();
    void togglePin();
    void deleteSelection();
    void confirmLockedDelete();
    // Performs the paste and then plays its feedback: the paste sound, and the departure of a
    // single pasted clip.
    void performWithMotion(ClipAction action, std::optional<std::vector<ClipID>> clips);
    void playActionFeedback(const ActionResult& result, const std::optional<ClipSummary>& summary, std::size_t count);
    // The picture of the pasted clip's cell flies from its cell toward the paste destination.
    void startDeparture(const ClipSummary& summary);
    // A new first clip shows the arrival dot while the panel is held open behind another window.
    bool canShowArrival() const;
    void markArrivals(std::optional<ClipID> previous, std::optional<ClipID> now);

    // The footer's own status line, Escape, the size steps and the search commands.
    void showStatus(PanelStatus status);
    void peel();
    void stepSize(bool larger);
    void saveSmartPinboard();
    void showInHistory();

    // The preview pane's snapshot and the screen-reader regions.
    std::optional<ClipSummary> paneClip() const;
    std::pair<std::vector<PasteShape>, PasteShape> paneShapes() const;
    void schedulePaneSync();
    void syncPaneFocus();
    void refreshPaneShapes();
    // Focuses the region with its announcement; the query's also takes the keyboard focus.
    void focusRegion(PanelRegion region);
    // Hands the keyboard focus back to the query field.
    void focusQuery();
    // While a region other than the query has the screen reader's focus: true consumes the key,
    // none lets key handling go on.
    std::optional<bool> handleRegionKey(const PanelKeyPress& press, ui::LayoutDirection direction);

    // Snippet browsing and reordering.
    bool showsOnlySnippets() const;
    void moveSnippetFocus(FocusMove move);
    void moveFocusedSnippet(std::optional<std::int64_t> offset, bool toTop);
    void moveSnippet(const SnippetID& dragged, const SnippetID& target, bool after);

    // The open overlay's rows, computed afresh on every call. The Actions overlay lists the
    // selection's items without hints, then the transform chains (chains first, then the
    // transforms, in its transforms-only form), filtered and ordered by use. A membership overlay
    // lists the Pinned row and the manual pinboards, or the tags, each marked when a selected
    // clip's loaded detail belongs to it, then a create row for a name that exists nowhere.
    // `overlayRowCount` counts the rows the keys move over; `activateOverlayRow` runs one (an index
    // outside the rows does nothing).
    std::vector<PanelActionItem> actionOverlayItems(const Locale& locale) const;
    std::vector<MembershipRow> membershipRows(const Locale& locale) const;
    std::int64_t overlayRowCount() const;
    void activateOverlayRow(std::int64_t row, bool keepsOpen);
    // Adds the selection to the row's target or takes it out; closes the overlay unless kept open.
    void runMembershipRow(const MembershipRow& row, bool keepsOpen);
    // Loads the details of the selected clips one after another.
    Task<void> loadSelectionDetails();
    // Chains run only on clips in the results, none of them sensitive or concealed.
    bool canRunChains() const;

    // Completions of the key:value word being typed (at most six), the strip that shows them, and
    // accepting one, which replaces that word and ends it with a space.
    std::optional<std::pair<std::string, std::string>> partialFilter() const;
    std::vector<QuerySuggestion> querySuggestions(const Locale& locale) const;
    bool showsSuggestions() const;
    void acceptSuggestion(const std::string& completion);
    // Filter words of the whole query, compared in lower case: whether it holds one, and adding it
    // among the chips' words or taking its first occurrence out.
    bool queryHasWord(const std::string& word) const;
    void toggleQueryWord(const std::string& word);

    // Moves the clip to that index of the Pinned list or of the current pinboard; elsewhere it
    // does nothing.
    Task<void> moveClip(ClipID clip, std::int64_t index);
    // Asks for a folder and writes the selection there as an archive package, then shows it.
    void exportSelected();

    // Pastes a cleaned link as it was copied, once its detail is loaded; otherwise nothing.
    void pasteOriginalLink();

private:
    struct ClipAreaItemsMemo {
        ClipAreaItemsKey key;
        std::shared_ptr<const ClipAreaItemList> items;
        ClipAreaItem::Progress progress;
        // The revision of the panel's results the items were listed from.
        std::uint64_t resultsRevision = 0;
    };

    bool memoMatches(const ClipAreaItemsKey& scalars) const;
    // Subscribes to the inputs `cellStateInputs_` relays.
    void relayCellStateInputs();
    const Calendar& calendar(const Locale& locale);
    // End of reveal mode and of the press reveal, and no revealed text kept.
    void endAllReveals();

    // The layers of key handling; none passes the key to the next layer.
    std::optional<bool> handleLockedKey(const PanelKeyPress& press);
    bool handlePeekKey(const PanelKeyPress& press);
    std::optional<bool> handleOrganizationKey(const PanelKeyPress& press);
    std::optional<bool> handleTextEntryKey(const PanelKeyPress& press);
    std::optional<bool> handleLiftKey(const PanelKeyPress& press, ui::LayoutDirection direction);
    // Held modifiers: Alt alone reveals, the quick-paste modifier alone shows the number badges.
    void spoilHeldModifiers(PanelKeyPress::Modifiers pressed);
    void optionHeld(PanelKeyPress::Modifiers old, PanelKeyPress::Modifiers now);
    void commandHeld(PanelKeyPress::Modifiers old, PanelKeyPress::Modifiers now);
    void resetHints();
    PanelKeyPress::Modifiers quickPasteBit() const;

    void moveFocus(FocusMove move);
    void selectAllInTwoSteps();
    void announce(const std::string& text);
    // Starts a main-thread task the controller does not keep.
    void detach(Task<void> task);

    static Task<void> revealAfterHold(std::weak_ptr<PanelController> weak, PanelTiming::Sleep sleep, Duration delay);
    static Task<void> hintsAfterHold(std::weak_ptr<PanelController> weak, PanelTiming::Sleep sleep, Duration delay);
    static Task<void> hideShapeRowLater(std::weak_ptr<PanelController> weak, PanelTiming timing);
    static Task<void> clearStatusLater(std::weak_ptr<PanelController> weak, PanelTiming timing, PanelStatus status);
    static Task<void> trimLater(std::weak_ptr<PanelController> weak, PanelTiming timing);
    static Task<void> announceLater(std::weak_ptr<PanelController> weak, PanelTiming timing);
    static Task<void> dragMonitor(std::weak_ptr<PanelController> weak, PanelTiming::Sleep sleep);
    static Task<void> removeArrivalLater(std::weak_ptr<PanelController> weak, PanelTiming timing, ClipID clip);

    // Tag rows and created pinboards and tags. A tag row marks the change in the loaded details at
    // once; a created tag leaves them as they were.
    static Task<void> retag(std::weak_ptr<PanelController> weak, std::vector<ClipID> clips, TagID tag, bool remove, bool marksDetails);
    static Task<void> createTagThenRetag(std::weak_ptr<PanelController> weak, std::string name, std::vector<ClipID> clips);
    static Task<void> createBoard(std::shared_ptr<OrganizationModel> organization, std::string name, std::vector<ClipID> clips);
    void changeLoadedTags(const std::vector<ClipID>& clips, const TagID& tag, bool remove);

    static Task<void> revealAfterPress(std::weak_ptr<PanelController> weak, ClipID clip, PanelTiming::Sleep sleep, Duration delay);
    static Task<void> renderShapePreview(std::weak_ptr<PanelController> weak, ClipID clip, PasteShape shape);
    static Task<void> storeRevealedText(std::weak_ptr<PanelController> weak, ClipID clip, std::string reason);

    // Performs a command on the first row of the results of the query as it stands, once they are
    // shown; dropped when the query changes first.
    void performWhenSearched(const PanelCommand& command);
    // Drops a command still waiting for results: another command, or the panel hiding, came first.
    void forgetCommandAwaitingResults();

    PanelPlatform platform_;
    const std::unique_ptr<LiftController> lifts_;
    Observable<bool> revealBlocked_{false};
    Subscription resultsAwaited_;
    std::uint64_t commandsAwaitingResults_ = 0;
    // Every input of `cellState` but the details, relayed as one signal: a cell observes it once
    // instead of each input, since the cells are many and each observation is a subscription.
    std::shared_ptr<Observable<bool>> cellStateInputs_ = std::make_shared<Observable<bool>>();
    // The visible clips and the results, relayed apart: they reach a cell's state only through its
    // number, so a cell observes them only while the clips are numbered. Relayed with the rest,
    // every wheel turn and every page evaluated each built cell again to find it unchanged.
    std::shared_ptr<Observable<bool>> cellNumberInputs_ = std::make_shared<Observable<bool>>();
    std::vector<Subscription> cellStateRelays_;
    // What the controller does when the panel model changes (PanelModelReactions.h).
    std::unique_ptr<PanelModelReactions> modelReactions_;
    std::optional<ClipAreaItemsMemo> clipAreaItemsCache_;
    // The membership overlays' names in search form, kept between keystrokes.
    mutable NormalizedNames tagNames_;
    mutable NormalizedNames boardNames_;
    // The system's calendar in the clip area's locale, made again when that changes.
    std::unique_ptr<Calendar> calendar_;
    std::string calendarLocale_;
    std::array<TaskHandle, taskSlotCount> tasks_;
};

} // namespace tavlo
