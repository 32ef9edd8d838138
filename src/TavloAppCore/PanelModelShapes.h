// The paste shapes of the panel's focused clip: which shapes are offered, which one is pre-selected
// and why, the user's picks for one showing of the panel, and what the paste target's profile and
// remembered shapes say. It keeps that knowledge and writes the panel's `availableShapes` and
// `shapeResolution`; the panel tells it when the focus, the pick or the paste target changed.
//
// Owned by its panel model and confined to the main executor as the model is. Profile and
// remembered-shape answers are dropped when the paste target changed while they were on their way;
// a refined shape list is kept whatever happened meanwhile. Its loads end with it.
#pragma once

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/Task.h"
#include "TavloAppCore/ShapeResolution.h"
#include "TavloDomain/AppIdentity.h"
#include "TavloDomain/AppProfile.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloDomain/PasteShape.h"
#include "TavloDomain/PasteboardPayload.h"
#include "TavloDomain/ShapeContext.h"

#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

namespace tavlo {

class PanelModel;
class Preferences;
class ProfileStore;
class Transforming;

class PanelModelShapes {
public:
    PanelModelShapes(PanelModel& panel, std::shared_ptr<Transforming> transforms, std::shared_ptr<ProfileStore> profiles,
                     std::shared_ptr<Preferences> preferences, MainExecutor& main);
    PanelModelShapes(const PanelModelShapes&) = delete;
    PanelModelShapes& operator=(const PanelModelShapes&) = delete;

    // The shapes offered for a kind when the clip's content was not looked at; `original` first.
    static std::vector<PasteShape> builtIn(ContentKind kind);
    // What a shape's rendering knows of the clip besides its content.
    static ShapeContext context(const ClipSummary& clip);
    // The first usable answer wins: the user's pick, then (with a paste target) the remembered
    // shape, the profile's default and the built-in table, then the settings' default, else the
    // original.
    ShapeResolution resolve(const ClipSummary& clip) const;
    // Steps the focused clip's pick through its shapes, once they were refined from its content.
    Task<void> next(bool forward);
    // Replaces the built-in list of the clip by the one its content allows.
    Task<void> refine(ClipSummary clip);
    // Remembers the shape for the paste target and the kind, and says so on the status line.
    void remember(PasteShape shape, ContentKind kind);
    bool isChosen(const ClipID& clip) const { return chosen_.contains(clip); }
    // Content read elsewhere refines the clip's list the first time it is seen.
    void noteContent(const ClipID& clip, ContentKind kind, const PasteboardPayload& content);

    // What the panel tells it.
    void activeShapeChanged(std::optional<PasteShape> shape);
    void focusChanged();
    // The shapes and pick of the focused clip, without asking the profile store.
    void syncToFocus();
    void refreshResolution();
    // The paste target changed: its profile and remembered shapes are asked for anew.
    void loadTargetProfile();
    // The picks of one showing of the panel end with it; the pick shown is cleared without the
    // follow-up a user's clearing has.
    void forgetChoices();

private:
    std::vector<PasteShape> shapesOf(const ClipSummary& clip) const;
    bool isUsable(PasteShape shape, const ClipSummary& clip) const;
    std::vector<PasteShape> refinedList(ContentKind kind, const PasteboardPayload& content) const;
    void loadRememberedShape(ContentKind kind);
    static Task<void> loadProfileFor(std::weak_ptr<PanelModel> weak, AppIdentity target, std::optional<ContentKind> focusedKind);
    static Task<void> loadRememberedShapeFor(std::weak_ptr<PanelModel> weak, AppIdentity target, ContentKind kind);

    PanelModel& panel_;
    std::shared_ptr<Transforming> transforms_;
    std::shared_ptr<ProfileStore> profiles_;
    std::shared_ptr<Preferences> preferences_;
    MainExecutor& main_;

    std::unordered_map<ClipID, PasteShape> chosen_;
    std::unordered_map<ClipID, std::vector<PasteShape>> refined_;
    std::optional<AppProfile> targetProfile_;
    std::unordered_map<ContentKind, PasteShape> remembered_;
    std::set<ContentKind> loadedRememberedKinds_;
    bool isSyncing_ = false;
    TaskHandle profileTask_;
    std::vector<TaskHandle> rememberedShapeTasks_;
};

} // namespace tavlo
