// The paste shapes of the focused clip: which shapes are offered, which one is pre-selected and
// why, the user's picks for one showing of the panel, and what the paste target's profile and
// remembered shapes say. Profile and remembered-shape answers are dropped when the paste target
// changed while they were on their way; a refined shape list is cached whatever happened meanwhile.
#include "TavloAppCore/PanelModel.h"

#include "Platform/Text/URL.h"
#include "TavloAppCore/CuratedShape.h"
#include "TavloAppCore/HandledFailureLog.h"
#include "TavloAppCore/PayloadText.h"
#include "TavloDomain/ClipStore.h"
#include "TavloDomain/ProfileStore.h"
#include "TavloDomain/Transforming.h"
#include "TavloSettings/Preferences.h"

#include <algorithm>

namespace tavlo {

std::vector<PasteShape> PanelModel::builtInShapes(ContentKind kind)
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

std::vector<PasteShape> PanelModel::shapesOf(const ClipSummary& clip) const
{
    const auto refined = refinedShapes_.find(clip.id);
    return refined != refinedShapes_.end() ? refined->second : builtInShapes(clip.kind);
}

bool PanelModel::isUsable(PasteShape shape, const ClipSummary& clip) const
{
    if (shape == PasteShape::original)
        return true;
    const std::vector<PasteShape> shapes = shapesOf(clip);
    return std::ranges::find(shapes, shape) != shapes.end();
}

// The transforms service's shapes for the content; an empty answer means the original alone.
std::vector<PasteShape> PanelModel::refinedShapeList(ContentKind kind, const PasteboardPayload& content) const
{
    std::vector<PasteShape> shapes = services_.transforms->availableShapes(kind, content);
    if (shapes.empty())
        shapes = {PasteShape::original};
    return shapes;
}

// The first usable answer wins: the user's pick, then (with a paste target) the remembered shape,
// the profile's default and the built-in table, then the settings' default, else the original.
ShapeResolution PanelModel::resolveShape(const ClipSummary& clip) const
{
    using Reason = ShapeResolution::Reason;
    const std::optional<TransformChainID> chain = targetProfile_ ? targetProfile_->chain : std::nullopt;
    const auto resolved = [&](PasteShape shape, Reason reason) { return ShapeResolution{shape, std::move(reason), chain}; };

    if (const auto chosen = chosenShapes_.find(clip.id); chosen != chosenShapes_.end() && isUsable(chosen->second, clip))
        return resolved(chosen->second, Reason::chosen());
    if (const std::optional<AppIdentity> target = pasteTarget.get()) {
        if (const auto remembered = rememberedShapes_.find(clip.kind);
            remembered != rememberedShapes_.end() && isUsable(remembered->second, clip))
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

void PanelModel::refreshShapeResolution()
{
    const std::optional<ClipSummary> clip = focusedSummary();
    if (!clip) {
        shapeResolution.set(std::nullopt);
    } else if (previewData) {
        // Sample data has no target profile or remembered shapes: only the pick counts.
        const std::optional<PasteShape> picked = activeShape.get();
        shapeResolution.set(picked ? ShapeResolution{*picked, ShapeResolution::Reason::chosen(), std::nullopt}
                                   : ShapeResolution{PasteShape::original, ShapeResolution::Reason::global(), std::nullopt});
    } else {
        shapeResolution.set(resolveShape(*clip));
    }
}

// The shapes and pick of the focused clip, without asking the profile store.
void PanelModel::syncShapesToFocus()
{
    const std::optional<ClipSummary> clip = focusedSummary();
    std::optional<PasteShape> chosen;
    if (clip) {
        if (const auto found = chosenShapes_.find(clip->id); found != chosenShapes_.end())
            chosen = found->second;
    }
    isSyncingShape_ = true;
    setActiveShape(chosen);
    isSyncingShape_ = false;
    availableShapes.set(clip ? shapesOf(*clip) : std::vector<PasteShape>{});
    refreshShapeResolution();
}

void PanelModel::focusDidChange()
{
    syncShapesToFocus();
    const std::optional<ClipSummary> clip = focusedSummary();
    if (clip && services_.profiles && pasteTarget.get() && !loadedRememberedKinds_.contains(clip->kind))
        loadRememberedShape(clip->kind);
}

Task<void> PanelModel::nextShape(bool forward)
{
    const auto self = shared_from_this();
    const std::optional<ClipSummary> clip = focusedSummary();
    if (!clip)
        co_return;
    if (!refinedShapes_.contains(clip->id))
        co_await refineShapes(*clip);
    if (focused.get() != clip->id)
        co_return;
    const std::vector<PasteShape> shapes = availableShapes.get();
    if (shapes.empty())
        co_return;
    const std::optional<ShapeResolution> current = shapeResolution.get();
    const auto found = std::ranges::find(shapes, current ? current->shape : PasteShape::original);
    const auto count = static_cast<std::int64_t>(shapes.size());
    const std::int64_t at = found == shapes.end() ? -1 : found - shapes.begin();
    const std::int64_t next = ((forward ? at + 1 : at - 1) % count + count) % count;
    setActiveShape(shapes[static_cast<std::size_t>(next)]);
}

Task<void> PanelModel::refineShapes(ClipSummary clip)
{
    const auto self = shared_from_this();
    const std::optional<PasteboardPayload> content = co_await storedContent(clip.id);
    if (!content)
        co_return; // the list stays as it was
    std::vector<PasteShape> shapes = refinedShapeList(clip.kind, *content);
    refinedShapes_[clip.id] = shapes;
    if (focused.get() != clip.id)
        co_return;
    availableShapes.set(std::move(shapes));
    refreshShapeResolution();
}

void PanelModel::loadTargetProfile()
{
    rememberedShapes_.clear();
    loadedRememberedKinds_.clear();
    rememberedShapeTasks_.clear();
    targetProfile_.reset();
    refreshShapeResolution();
    const std::optional<AppIdentity> target = pasteTarget.get();
    if (!target) {
        profileTask_ = TaskHandle();
        return;
    }
    const std::optional<ClipSummary> clip = focusedSummary();
    profileTask_ = spawn(main_, loadProfileFor(weak_from_this(), *target, clip ? std::optional<ContentKind>(clip->kind) : std::nullopt));
}

Task<void> PanelModel::loadProfileFor(std::weak_ptr<PanelModel> weak, AppIdentity target, std::optional<ContentKind> focusedKind)
{
    std::shared_ptr<ProfileStore> profiles;
    if (auto self = weak.lock())
        profiles = self->services_.profiles;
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
    if (!self || self->pasteTarget.get() != target)
        co_return;
    self->targetProfile_ = std::move(profile);
    self->refreshShapeResolution();
    if (focusedKind)
        self->loadRememberedShape(*focusedKind);
}

void PanelModel::loadRememberedShape(ContentKind kind)
{
    const std::optional<AppIdentity> target = pasteTarget.get();
    if (!target)
        return;
    loadedRememberedKinds_.insert(kind);
    std::erase_if(rememberedShapeTasks_, [](const TaskHandle& task) { return task.isFinished(); });
    rememberedShapeTasks_.push_back(spawn(main_, loadRememberedShapeFor(weak_from_this(), *target, kind)));
}

Task<void> PanelModel::loadRememberedShapeFor(std::weak_ptr<PanelModel> weak, AppIdentity target, ContentKind kind)
{
    std::shared_ptr<ProfileStore> profiles;
    if (auto self = weak.lock())
        profiles = self->services_.profiles;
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
    if (shape)
        self->rememberedShapes_[kind] = *shape;
    else
        self->rememberedShapes_.erase(kind);
    self->refreshShapeResolution();
}

void PanelModel::rememberShape(PasteShape shape, ContentKind kind)
{
    const std::optional<AppIdentity> target = pasteTarget.get();
    if (!target)
        return;
    if (const auto remembered = rememberedShapes_.find(kind); remembered != rememberedShapes_.end() && remembered->second == shape)
        return;
    rememberedShapes_[kind] = shape;
    loadedRememberedKinds_.insert(kind);
    flashStatus(PanelStatus{PanelStatus::ShapeRemembered{kind, *target, shape}}, Duration::seconds(4));
}

ShapeContext PanelModel::shapeContext(const ClipSummary& clip) const
{
    ShapeContext context;
    context.title = clip.title;
    if (clip.kind == ContentKind::link)
        context.url = URL::parse(clip.previewText);
    if (clip.primaryFacet && clip.primaryFacet->kind == FacetKind::codeLanguage)
        context.codeLanguage = clip.primaryFacet->value;
    return context;
}

Task<std::optional<std::string>> PanelModel::renderShape(ClipID clip, PasteShape shape)
{
    const auto self = shared_from_this();
    const std::optional<ClipSummary> summary = shownOrOfferedSummary(clip);
    // Sensitive, concealed and one-time-code text leaves the panel only through `revealedText`.
    if (!summary || summary->sensitivity != Sensitivity::none)
        co_return std::nullopt;
    if (previewData)
        co_return previewShapeText(clip, shape);
    std::optional<PasteboardPayload> content = co_await storedContent(clip);
    if (!content)
        co_return std::nullopt;
    if (!refinedShapes_.contains(clip))
        refinedShapes_[clip] = refinedShapeList(summary->kind, *content);
    if (shape != PasteShape::original) {
        try {
            content = services_.transforms->renderShape(*content, shape, shapeContext(*summary));
        } catch (...) {
            logHandledFailure(Log::Category::app, "Rendering a clip in a paste shape failed; the shape gives no text");
            co_return std::nullopt;
        }
    }
    co_return plainTextPayload(content->items);
}

Task<std::optional<PasteboardPayload>> PanelModel::shareablePayload(ClipID clip)
{
    const auto self = shared_from_this();
    if (shareableClipIDs({clip}).empty())
        co_return std::nullopt;
    co_return co_await storedContent(clip);
}

std::vector<ClipID> PanelModel::shareableClipIDs(const std::vector<ClipID>& clips) const
{
    if (isLocked())
        return {};
    std::vector<ClipID> shareable;
    for (const ClipID& clip : clips) {
        const std::optional<ClipSummary> summary = shownOrOfferedSummary(clip);
        if (summary && summary->sensitivity == Sensitivity::none)
            shareable.push_back(clip);
    }
    return shareable;
}

} // namespace tavlo
