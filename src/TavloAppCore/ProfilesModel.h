// The main-executor model of what the user configures per application and per item: application
// profiles, transform chains, the shortcuts bound to single items (a clip, a snippet, a pinboard, a
// chain, a transform), the transform catalogue offered for chains and shortcuts, and the paste
// shapes remembered per content kind and application.
//
// With a profile store every change is written through the store, the lists are read back
// (`reload`) and then the change callbacks run: `onProfilesChanged` after profile changes (the
// privacy controller reloads its exclusions), `onHotkeysChanged` after binding changes (the hotkey
// coordinator registers anew). A failure answers `failed` with the classified issue and changes
// no list. The model checks no shortcut conflicts itself: the store refuses a combination another
// item holds, and the recorders check the rest before they call. Without a store (a preview, or
// before the root model attaches it) every operation edits the lists in memory and runs no
// callback. Everything runs on the main executor; nothing serialises two operations, and lists
// are always replaced whole.
#pragma once

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Observable.h"
#include "Platform/Concurrency/Task.h"
#include "TavloAppCore/ActionResult.h"
#include "TavloAppCore/UserFacingIssue.h"
#include "TavloDomain/AppProfile.h"
#include "TavloDomain/ContentKind.h"
#include "TavloDomain/HotkeyAction.h"
#include "TavloDomain/KeyCombo.h"
#include "TavloDomain/PasteShape.h"
#include "TavloDomain/ProfileStore.h"
#include "TavloDomain/RememberedShape.h"
#include "TavloDomain/TransformChain.h"
#include "TavloDomain/TransformDescriptor.h"
#include "TavloSupport/TimeSource.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tavlo {

class ProfilesModel final : public std::enable_shared_from_this<ProfilesModel> {
    struct Private { };

public:
    using HotkeyBindings = std::unordered_map<HotkeyAction, KeyCombo>;

    // The store the lists come from and go to, the clock, and what runs after a change the user
    // made (not after a reload), handed over at construction. Without a store the lists live in
    // memory only, as in a preview; without a clock the system's time serves.
    struct Links {
        std::shared_ptr<ProfileStore> store;
        std::shared_ptr<const TimeSource> time;
        std::function<void()> onHotkeysChanged;
        std::function<void()> onProfilesChanged;
    };

    // Starts from the lists given; the root model starts empty and reloads from the store. `main`
    // must outlive the model.
    static std::shared_ptr<ProfilesModel> make(std::vector<AppProfile> profiles, std::vector<TransformChain> chains,
                                               HotkeyBindings hotkeyBindings, std::vector<TransformDescriptor> catalog, MainExecutor& main,
                                               Links links = {});
    ProfilesModel(Private, std::vector<AppProfile> profiles, std::vector<TransformChain> chains, HotkeyBindings hotkeyBindings,
                  std::vector<TransformDescriptor> catalog, MainExecutor& main, Links links);

    // By bundle identifier.
    Observable<std::vector<AppProfile>> profiles;
    // The live chains, in creation order.
    Observable<std::vector<TransformChain>> chains;
    // The shortcuts of single items; the application-wide shortcuts are a setting, not here.
    Observable<HotkeyBindings> hotkeyBindings;
    Observable<std::vector<TransformDescriptor>> catalog;
    // Most recently remembered first; loaded by `reloadRememberedShapes` only.
    Observable<std::vector<RememberedShape>> rememberedShapes;
    // Why the last load of a list failed, so a list kept from before is not taken for the stored
    // one; a reload that reads profiles, chains and bindings clears it.
    Observable<std::optional<UserFacingIssue>> issue;

    // The links of `Links`; tests replace them.
    std::shared_ptr<ProfileStore> store;
    std::shared_ptr<const TimeSource> time;
    std::function<void()> onHotkeysChanged;
    std::function<void()> onProfilesChanged;

    // Profiles, chains and bindings, each on its own: a failed read keeps that list and raises the
    // issue. Runs no callback and leaves the catalogue and the remembered shapes alone.
    Task<void> reload();

    // The application's profile, or the default one (nothing excluded, no shape, chain, delay or
    // expiry), which is not added to the list.
    AppProfile profile(const std::string& bundleID) const;
    Task<ActionResult> saveProfile(AppProfile profile);

    // A new chain with a time-ordered identifier; not stored until `saveChain`.
    TransformChain makeChain(std::string name, std::vector<TransformID> steps) const;
    Task<ActionResult> saveChain(TransformChain chain);
    // Deletes the chain; its shortcut and its use in profiles go with it.
    Task<ActionResult> deleteChain(TransformChainID chain);

    // Binds the item's action to the combination, or clears its binding without one.
    Task<ActionResult> bindHotkey(std::optional<KeyCombo> combo, HotkeyAction action);

    Task<ActionResult> rememberShape(PasteShape shape, ContentKind kind, std::string bundleID);
    // None without a store or on a failure.
    Task<std::optional<PasteShape>> rememberedShape(ContentKind kind, std::string bundleID);
    Task<void> reloadRememberedShapes();
    // Both refresh the remembered shapes whatever the store answered.
    Task<ActionResult> forgetShape(ContentKind kind, std::string bundleID);
    Task<ActionResult> resetRememberedShapes();

private:
    enum class Callbacks { none, profiles, hotkeys, profilesThenHotkeys };

    // Awaits the store change; on success reloads, then runs the callbacks.
    Task<ActionResult> writeThrough(Task<void> change, Callbacks callbacks);
    Timestamp now() const;

    MainExecutor& main_;
};

} // namespace tavlo
