/*
 * Works out in which shape the focused clip is pasted and which shapes can be stepped through, and
 * publishes both on the panel. A change of focus goes through syncToFocus, a change of paste
 * target through loadTargetProfile, and both end in refreshResolution, which has resolve weigh the
 * pick, the target's settings and the preferences. Picks and content-based lists are kept by clip,
 * remembered shapes by content kind for the current target alone. Profile and remembered shapes
 * arrive from coroutines, which compare the target again after waiting, so a late answer for a
 * former target is dropped.
 */
#include "TavloAppCore/PanelModelShapes.h"

#include "Platform/Text/URL.h"
#include "TavloAppCore/CuratedShape.h"
#include "TavloAppCore/HandledFailureLog.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDomain/ProfileStore.h"
#include "TavloDomain/Transforming.h"
#include "TavloSettings/Preferences.h"

#include <algorithm>

namespace tavlo {

// The panel is held by reference, so this object must not outlive it. The profile store and the
// preferences may be null and are tested before use; the transforms service is called without a
// test and must be present.
PanelModelShapes::PanelModelShapes(PanelModel& panel, std::shared_ptr<Transforming> transforms, std::shared_ptr<ProfileStore> profiles,
                                   std::shared_ptr<Preferences> preferences, MainExecutor& main)
    : panel_(panel), transforms_(std::move(transforms)), profiles_(std::move(profiles)), preferences_(std::move(preferences)), main_(main)
{
}

// A first list from the kind alone, used until the clip's content has been looked at. The original
// heads each list, and the order is the one in which next() steps.
std::vector<PasteShape> PanelModelShapes::builtIn(ContentKind kind)
{
    using enum PasteShape;
    switch (kind) {
    case ContentKind::text:
        return {original, codeBlock, quote, file};
    case ContentKind::richText:
        return {original, plainText, markdown, html, codeBlock, quote, file};
    case ContentKind::link:
        return {original, plainText, markdown, quote, file};
    case ContentKind::email:
    case ContentKind::phone:
    case ContentKind::address:
    case ContentKind::date:
    case ContentKind::other:
    case ContentKind::emoji:
        return {original, quote, file};
    case ContentKind::color:
    case ContentKind::filePath:
    case ContentKind::image:
    case ContentKind::pdf:
        return {original, file};
    case ContentKind::code:
    case ContentKind::json:
        return {original, codeBlock, file};
    case ContentKind::file:
        return {original, plainText};
    }
    return {original};
}

std::vector<PasteShape> PanelModelShapes::shapesOf(const ClipSummary& clip) const
{
    const auto refined = refined_.find(clip.id);
    return refined != refined_.end() ? refined->second : builtIn(clip.kind);
}

bool PanelModelShapes::isUsable(PasteShape shape, const ClipSummary& clip) const
{
    // The original can be used even when a refined list leaves it out, which gives resolve a last
    // resort that fits any clip.
    if (shape == PasteShape::original)
        return true;
    const std::vector<PasteShape> shapes = shapesOf(clip);
    return std::ranges::find(shapes, shape) != shapes.end();
}

// The transforms service's shapes for the content; an empty answer means the original alone.
std::vector<PasteShape> PanelModelShapes::refinedList(ContentKind kind, const PasteboardPayload& content) const
{
    std::vector<PasteShape> shapes = transforms_->availableShapes(kind, content);
    if (shapes.empty())
        shapes = {PasteShape::original};
    return shapes;
}

void PanelModelShapes::noteContent(const ClipID& clip, ContentKind kind, const PasteboardPayload& content)
{
    // A list already refined is kept, so the transforms service is not asked again. This only
    // records the list; the panel's available shapes and resolution are not touched here.
    if (!refined_.contains(clip))
        refined_[clip] = refinedList(kind, content);
}

// The first usable candidate wins: the pick for this clip, the shape remembered for its kind, the
// profile's default, the curated shape, then the general preference. An unusable candidate is
// passed over rather than ending the search: a code block remembered for links does not fit a
// link's built-in list, so the profile's default is tried next.
ShapeResolution PanelModelShapes::resolve(const ClipSummary& clip) const
{
    using Reason = ShapeResolution::Reason;
    const std::optional<TransformChainID> chain = targetProfile_ ? targetProfile_->chain : std::nullopt;
    // The profile's transform chain goes along with whichever shape wins, even one the user
    // picked.
    const auto resolved = [&](PasteShape shape, Reason reason) { return ShapeResolution{shape, std::move(reason), chain}; };

    if (const auto chosen = chosen_.find(clip.id); chosen != chosen_.end() && isUsable(chosen->second, clip))
        return resolved(chosen->second, Reason::chosen());
    // Remembered, profile and curated shapes belong to an app, so without a paste target the
    // preference follows directly after the pick.
    if (const std::optional<AppIdentity> target = panel_.pasteTarget.get()) {
        if (const auto remembered = remembered_.find(clip.kind); remembered != remembered_.end() && isUsable(remembered->second, clip))
            return resolved(remembered->second, Reason::remembered(*target));
        if (targetProfile_ && targetProfile_->defaultShape && isUsable(*targetProfile_->defaultShape, clip))
            return resolved(*targetProfile_->defaultShape, Reason::appDefault(*target));
        if (const auto curated = CuratedShape::shapeFor(clip.kind, target->bundleID); curated && isUsable(*curated, clip))
            return resolved(*curated, Reason::curated(*target));
    }
    if (preferences_) {
        const PasteShape preferred = preferences_->defaultShape.get();
        if (isUsable(preferred, clip))
            return resolved(preferred, Reason::global());
    }
    return resolved(PasteShape::original, Reason::global());
}

void PanelModelShapes::refreshResolution()
{
    const std::optional<ClipSummary> clip = panel_.focusedSummary();
    if (!clip) {
        panel_.shapeResolution.set(std::nullopt);
    } else if (panel_.previewData) {
        // Sample data has no target profile or remembered shapes: only the pick counts.
        const std::optional<PasteShape> picked = panel_.activeShape.get();
        panel_.shapeResolution.set(picked ? ShapeResolution{*picked, ShapeResolution::Reason::chosen(), std::nullopt}
                                          : ShapeResolution{PasteShape::original, ShapeResolution::Reason::global(), std::nullopt});
    } else {
        panel_.shapeResolution.set(resolve(*clip));
    }
}

void PanelModelShapes::activeShapeChanged(std::optional<PasteShape> shape)
{
    // syncToFocus and forgetChoices write the active shape to mirror stored state. Without this
    // flag such a write, reported back here, would be taken for a pick by the user.
    if (isSyncing_)
        return;
    const auto clip = panel_.focused.get();
    if (!clip)
        return;
    if (shape)
        chosen_[*clip] = *shape;
    else
        chosen_.erase(*clip);
    // Erasing a pick lets the lower-ranked candidates in resolve take effect again.
    refreshResolution();
}

void PanelModelShapes::syncToFocus()
{
    const std::optional<ClipSummary> clip = panel_.focusedSummary();
    std::optional<PasteShape> chosen;
    if (clip) {
        if (const auto found = chosen_.find(clip->id); found != chosen_.end())
            chosen = found->second;
    }
    isSyncing_ = true;
    panel_.setActiveShape(chosen);
    isSyncing_ = false;
    panel_.availableShapes.set(clip ? shapesOf(*clip) : std::vector<PasteShape>{});
    // Comes last because for preview data the resolution is read from the active shape set above.
    refreshResolution();
}

void PanelModelShapes::forgetChoices()
{
    // Only the picks go; refined lists and remembered shapes stay.
    chosen_.clear();
    isSyncing_ = true;
    panel_.setActiveShape(std::nullopt);
    isSyncing_ = false;
}

void PanelModelShapes::focusChanged()
{
    syncToFocus();
    const std::optional<ClipSummary> clip = panel_.focusedSummary();
    // A kind is asked for once per target: loadTargetProfile empties the set. What is already
    // known has been shown by then, and the answer refreshes the resolution when it comes.
    if (clip && profiles_ && panel_.pasteTarget.get() && !loadedRememberedKinds_.contains(clip->kind))
        loadRememberedShape(clip->kind);
}

Task<void> PanelModelShapes::next(bool forward)
{
    // Keeps the panel alive while the coroutine waits, since panel_ is a bare reference.
    const auto self = panel_.shared_from_this();
    const std::optional<ClipSummary> clip = panel_.focusedSummary();
    if (!clip)
        co_return;
    if (!refined_.contains(clip->id))
        co_await refine(*clip);
    // The focus may have moved during the wait, and the step must not land on another clip.
    if (panel_.focused.get() != clip->id)
        co_return;
    const std::vector<PasteShape> shapes = panel_.availableShapes.get();
    if (shapes.empty())
        co_return;
    const std::optional<ShapeResolution> current = panel_.shapeResolution.get();
    const auto found = std::ranges::find(shapes, current ? current->shape : PasteShape::original);
    const auto count = static_cast<std::int64_t>(shapes.size());
    const std::int64_t at = found == shapes.end() ? -1 : found - shapes.begin();
    // Adding count before the second remainder keeps the index from going negative. With 3 shapes,
    // back from 0 gives (-1 + 3) % 3 = 2. A current shape missing from the list stands at -1, so a
    // forward step lands on 0.
    const std::int64_t next = ((forward ? at + 1 : at - 1) % count + count) % count;
    panel_.setActiveShape(shapes[static_cast<std::size_t>(next)]);
}

Task<void> PanelModelShapes::refine(ClipSummary clip)
{
    const auto self = panel_.shared_from_this();
    const std::optional<PasteboardPayload> content = co_await panel_.storedContent(clip.id);
    if (!content)
        co_return; // the list stays as it was
    std::vector<PasteShape> shapes = refinedList(clip.kind, *content);
    // Stored even if the focus has moved on, so that coming back to the clip finds the refined
    // list; only publishing it depends on the focus.
    refined_[clip.id] = shapes;
    if (panel_.focused.get() != clip.id)
        co_return;
    panel_.availableShapes.set(std::move(shapes));
    refreshResolution();
}

void PanelModelShapes::loadTargetProfile()
{
    // All of this belongs to the former target. It is cleared and the resolution refreshed before
    // the load starts, so the old app's shapes do not show while the new profile is on its way.
    remembered_.clear();
    loadedRememberedKinds_.clear();
    rememberedShapeTasks_.clear();
    targetProfile_.reset();
    refreshResolution();
    const std::optional<AppIdentity> target = panel_.pasteTarget.get();
    if (!target) {
        profileTask_ = TaskHandle();
        return;
    }
    const std::optional<ClipSummary> clip = panel_.focusedSummary();
    profileTask_ =
        spawn(main_, loadProfileFor(panel_.weak_from_this(), *target, clip ? std::optional<ContentKind>(clip->kind) : std::nullopt));
}

Task<void> PanelModelShapes::loadProfileFor(std::weak_ptr<PanelModel> weak, AppIdentity target, std::optional<ContentKind> focusedKind)
{
    std::shared_ptr<ProfileStore> profiles;
    // The panel is locked only long enough to fetch the store, so a slow load does not keep a
    // closed panel alive.
    if (auto self = weak.lock())
        profiles = self->shapes().profiles_;
    if (!profiles)
        co_return;
    std::optional<AppProfile> profile;
    try {
        profile = co_await profiles->profile(target.bundleID);
    } catch (...) {
        logHandledFailure(Log::Category::app, "Loading the paste target's profile failed; it counts as no profile");
        profile.reset();
    }
    auto self = weak.lock();
    // Another target may have been set during the wait, and its state must not be overwritten with
    // this profile.
    if (!self || self->pasteTarget.get() != target)
        co_return;
    PanelModelShapes& shapes = self->shapes();
    shapes.targetProfile_ = std::move(profile);
    shapes.refreshResolution();
    if (focusedKind)
        shapes.loadRememberedShape(*focusedKind);
}

void PanelModelShapes::loadRememberedShape(ContentKind kind)
{
    const std::optional<AppIdentity> target = panel_.pasteTarget.get();
    if (!target)
        return;
    // Marked before the answer arrives, so focusing more clips of this kind meanwhile starts no
    // second load.
    loadedRememberedKinds_.insert(kind);
    // Finished handles are dropped here, or the list would grow with each kind loaded for the same
    // target.
    std::erase_if(rememberedShapeTasks_, [](const TaskHandle& task) { return task.isFinished(); });
    rememberedShapeTasks_.push_back(spawn(main_, loadRememberedShapeFor(panel_.weak_from_this(), *target, kind)));
}

Task<void> PanelModelShapes::loadRememberedShapeFor(std::weak_ptr<PanelModel> weak, AppIdentity target, ContentKind kind)
{
    std::shared_ptr<ProfileStore> profiles;
    if (auto self = weak.lock())
        profiles = self->shapes().profiles_;
    if (!profiles)
        co_return;
    std::optional<PasteShape> shape;
    try {
        shape = co_await profiles->rememberedShape(kind, target.bundleID);
    } catch (...) {
        // The kind stays asked for.
        logHandledFailure(Log::Category::app, "Loading a remembered paste shape failed; it counts as none");
        shape.reset();
    }
    auto self = weak.lock();
    if (!self || self->pasteTarget.get() != target)
        co_return;
    PanelModelShapes& shapes = self->shapes();
    if (shape)
        shapes.remembered_[kind] = *shape;
    else
        shapes.remembered_.erase(kind);
    shapes.refreshResolution();
}

void PanelModelShapes::remember(PasteShape shape, ContentKind kind)
{
    const std::optional<AppIdentity> target = panel_.pasteTarget.get();
    if (!target)
        return;
    // Pasting again in the same shape changes nothing and shows no second message.
    if (const auto found = remembered_.find(kind); found != remembered_.end() && found->second == shape)
        return;
    remembered_[kind] = shape;
    // Counts the kind as loaded, so a later focus change does not ask the store and replace the
    // shape just set.
    loadedRememberedKinds_.insert(kind);
    panel_.flashStatus(PanelStatus{PanelStatus::ShapeRemembered{kind, *target, shape}}, Duration::seconds(4));
}

ShapeContext PanelModelShapes::context(const ClipSummary& clip)
{
    ShapeContext context;
    context.title = clip.title;
    // Only a link's preview text is read as a URL; for other kinds the field keeps its default.
    if (clip.kind == ContentKind::link)
        context.url = URL::parse(clip.previewText);
    if (clip.primaryFacet && clip.primaryFacet->kind == FacetKind::codeLanguage)
        context.codeLanguage = clip.primaryFacet->value;
    return context;
}

} // namespace tavlo
