// The panel model's construction and teardown, the setters that carry follow-ups, and the status
// line. The other operations live in the PanelModel*.cpp files beside this one.
#include "TavloAppCore/PanelModel.h"

#include "Platform/Concurrency/Cancellation.h"
#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/PanelModelPaste.h"
#include "TavloAppCore/PanelModelShapes.h"
#include "TavloAppCore/PanelSearchLink.h"
#include "TavloSettings/Preferences.h"
#include "TavloSupport/Log.h"

#include <algorithm>

namespace tavlo {
namespace {

// Binds to the observables themselves, so the result follows later changes. The session's choice
// must already be constructed when this runs, which holds because the header declares it before
// `layoutInEffect`.
Computed<PanelLayout> layoutInEffectOf(Observable<std::optional<PanelLayout>>& sessionLayout, Preferences* preferences)
{
    const auto chosen = [](const std::optional<PanelLayout>& session, PanelLayout setting) { return session.value_or(setting); };
    if (preferences)
        return Computed<PanelLayout>(chosen, sessionLayout, preferences->panelLayout);
    return Computed<PanelLayout>(
        [chosen](const std::optional<PanelLayout>& session) { return chosen(session, Preferences::defaultPanelLayout); }, sessionLayout);
}

} // namespace

// Finishes what the constructor cannot: the search callback needs a weak pointer to the model,
// which exists only once a shared pointer owns it. The steps build on each other, the warm list
// giving the results and the first result the focus; with no rows the focus is none.
std::shared_ptr<PanelModel> PanelModel::make(PanelServices services, std::shared_ptr<Preferences> preferences,
                                             std::vector<ClipSummary> recent, std::optional<AppIdentity> frontmost, MainExecutor& main,
                                             ContinuousClock& clock, Links links)
{
    auto model = std::make_shared<PanelModel>(Private{}, std::move(services), std::move(preferences), main, clock, std::move(links));
    // Copied here before the next line moves it away; in the other order the application in front
    // would be lost.
    model->currentFrontmost_ = frontmost;
    model->pasteTarget.set(std::move(frontmost));
    model->setWarm(recent);
    model->results.set(model->visibleWarm());
    const auto rows = model->currentResults();
    // Written directly instead of through `setFocused`, so `focusChanged` does not run; the shapes
    // are synchronised by the call below.
    model->focused.set(rows.empty() ? std::nullopt : std::optional<ClipID>(rows.front().id));
    // Construction starts no load: the target's profile comes with the first opening.
    model->shapes_->syncToFocus();
    // The model owns this link, so a callback holding a strong pointer would keep the model alive
    // for good. Results that arrive after the model has gone are dropped.
    model->search_ = std::make_unique<PanelSearchLink>(model->services_.session, main,
                                                       [weak = std::weak_ptr<PanelModel>(model)](const SearchResults& set) {
                                                           if (const std::shared_ptr<PanelModel> self = weak.lock())
                                                               self->applySearchResults(set);
                                                       });
    model->loadPinnedSection();
    return model;
}

// Members are initialized in the header's order, not the order written here. The layout reads
// `preferences` before it is moved into its member, and `services_` and `preferences_` are ready
// before the shapes and pastes receive them. Those two get a model still under construction: the
// search link, the task handles and the commits do not exist yet.
PanelModel::PanelModel(Private, PanelServices services, std::shared_ptr<Preferences> preferences, MainExecutor& main,
                       ContinuousClock& clock, Links links)
    : layoutInEffect(layoutInEffectOf(sessionLayout, preferences.get())), shell(std::move(links.shell)), appLock(std::move(links.appLock)),
      permissions(std::move(links.permissions)), copyOnly(std::move(links.copyOnly)), organizationModel(std::move(links.organizationModel)),
      queueModel(std::move(links.queueModel)), snippetsModel(std::move(links.snippetsModel)),
      onClipsDeleted(std::move(links.onClipsDeleted)), onPasted(std::move(links.onPasted)), activityLedger(std::move(links.activityLedger)),
      services_(std::move(services)), preferences_(std::move(preferences)), main_(main), clock_(clock),
      shapes_(std::make_unique<PanelModelShapes>(*this, services_.transforms, services_.profiles, preferences_, main)),
      paste_(std::make_unique<PanelModelPaste>(*this, services_, preferences_, main))
{
}

// The search link goes first so that no results are applied during teardown. The shapes were given
// a reference to this model, so they are released here while its other members still exist.
PanelModel::~PanelModel()
{
    search_.reset();
    trimTask_.cancel();
    statusTask_.cancel();
    codeExpiryTask_.cancel();
    pinnedSectionTask_.cancel();
    shapes_.reset();
}

void PanelModel::setQueryText(std::string text)
{
    if (queryText.set(std::move(text)))
        requery();
}

void PanelModel::setScope(SearchScope newScope)
{
    // Called from `setPanelScope`, this only stores the scope. Called directly, it passes on to
    // `setPanelScope`, which finds the scope already equal and runs the single requery.
    if (!scope.set(newScope) || isSyncingScope_)
        return;
    setPanelScope(PanelScope::of(newScope));
}

// A tab change carries the search scope with it (the flag keeps the scope's own follow-up from
// answering back) and always ends in exactly one requery, the snippets tab included.
void PanelModel::setPanelScope(PanelScope newScope)
{
    if (!panelScope.set(newScope))
        return;
    // A panel scope without a search scope leaves `scope` at its last value.
    if (auto searchScope = newScope.searchScope(); searchScope && *searchScope != scope.get()) {
        isSyncingScope_ = true;
        setScope(*searchScope);
        isSyncingScope_ = false;
    }
    requery();
}

void PanelModel::setFocused(std::optional<ClipID> clip)
{
    if (focused.set(clip))
        shapes_->focusChanged();
}

void PanelModel::setActiveShape(std::optional<PasteShape> shape)
{
    if (activeShape.set(shape))
        shapes_->activeShapeChanged(shape);
}

void PanelModel::setSelection(std::unordered_set<ClipID> clips)
{
    if (selection.write(std::move(clips)))
        syncSelectionOrder();
}

void PanelModel::setOverlay(std::optional<PanelOverlay> shown)
{
    overlay.write(std::move(shown));
}

void PanelModel::setKeepOpen(bool keep)
{
    keepOpen.write(keep);
}

void PanelModel::setTransformRequest(std::optional<std::vector<TransformID>> steps)
{
    transformRequest.write(std::move(steps));
}

std::optional<std::vector<TransformID>> PanelModel::takeTransformRequest()
{
    // Reading and clearing together hand a request out once. An empty list of steps still counts
    // as a request and is returned as such, unlike none.
    std::optional<std::vector<TransformID>> request = transformRequest.get();
    if (request)
        setTransformRequest(std::nullopt);
    return request;
}

void PanelModel::setIsKey(bool key)
{
    // Read before the write, since the follow-up recognises a transition by comparing the old
    // value with the stored one.
    const bool previous = isKey.get();
    isKey.set(key);
    keyStateChanged(previous);
}

void PanelModel::keyStateChanged(bool previous)
{
    const bool key = isKey.get();
    // Only the change from key to not key goes on; gaining the key state or setting the same value
    // again ends here.
    if (key == previous || key)
        return;
    if (keepOpen.get())
        showNewClips();
}

void PanelModel::flashStatus(PanelStatus newStatus, Duration displayTime)
{
    status.set(newStatus);
    // The status is stored before it is moved into the task, which needs its own copy to recognise
    // it later. The new task takes the place of the previous one in the handle.
    statusTask_ = spawn(main_, clearStatusLater(weak_from_this(), &clock_, std::move(newStatus), displayTime));
}

// Holds the model weakly so that a sleeping task does not prolong its life. The clock is a plain
// pointer and must outlive the task.
Task<void> PanelModel::clearStatusLater(std::weak_ptr<PanelModel> weak, ContinuousClock* clock, PanelStatus shown, Duration displayTime)
{
    co_await clock->sleep(displayTime);
    const bool cancelled = co_await isCancelled();
    if (cancelled)
        co_return;
    auto self = weak.lock();
    if (!self)
        co_return;
    // Clears only the status it was started for: if another was set directly one second into a
    // two-second display, the timer finds a different value and leaves it.
    if (self->status.get() == shown)
        self->status.set(std::nullopt);
}

void PanelModel::report(UserFacingIssue newIssue)
{
    // The status line clears after two seconds, but `issue` keeps its value, as the timer does not
    // touch it.
    issue.set(newIssue);
    flashStatus(PanelStatus{PanelStatus::Failed{std::move(newIssue)}}, Duration::seconds(2));
}

bool PanelModel::isLocked() const
{
    // Without a linked lock model, or once it has gone, the panel counts as unlocked.
    auto lock = appLock.lock();
    return lock && lock->isLockedNow();
}

// Refuses the whole list if one clip in it is held back: two harmless clips and one sensitive or
// unknown clip give a refusal for all three. An empty list is not refused. The issue is already on
// the status line when it is returned, so a caller only needs to stop.
std::optional<UserFacingIssue> PanelModel::sensitiveReleaseRefusal(const std::vector<ClipID>& clips)
{
    if (!sensitiveAwaitsUser_)
        return std::nullopt;
    const bool holdsSensitive = std::ranges::any_of(clips, [&](const ClipID& clip) {
        const std::optional<ClipSummary> summary = shownOrOfferedSummary(clip);
        // A clip not shown is not known to be harmless.
        return !summary || summary->sensitivity == Sensitivity::sensitive || summary->sensitivity == Sensitivity::concealed;
    });
    if (!holdsSensitive)
        return std::nullopt;
    Log::logger(Log::Category::app).notice("A sensitive clip was held back: a program opened the panel and nobody has acted in it yet");
    const std::optional<std::string> detail = actsByKeysOnly ? std::optional<std::string>("keysOnly") : std::nullopt;
    UserFacingIssue refused{UserFacingIssue::Code::awaitingUserAct, detail};
    report(refused);
    return refused;
}

} // namespace tavlo
