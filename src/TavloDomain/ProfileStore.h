// Per-application profiles, remembered paste shapes, transform chains and hotkey bindings. The
// profile repository implements it; every operation is asynchronous and throws on failure.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloDomain/AppProfile.h"
#include "TavloDomain/ContentKind.h"
#include "TavloDomain/HotkeyAction.h"
#include "TavloDomain/KeyCombo.h"
#include "TavloDomain/PasteShape.h"
#include "TavloDomain/RememberedShape.h"
#include "TavloDomain/TransformChain.h"
#include "TavloDomain/TransformChainID.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tavlo {

class ProfileStore {
public:
    virtual ~ProfileStore() = default;

    virtual Task<std::optional<AppProfile>> profile(std::string bundleID) = 0;
    // All profiles, by bundle identifier.
    virtual Task<std::vector<AppProfile>> profiles() = 0;
    // Inserts or replaces the profile of its bundle identifier.
    virtual Task<void> saveProfile(AppProfile profile) = 0;
    // Remembers the shape last chosen for a content kind in an application.
    virtual Task<void> rememberShape(PasteShape shape, ContentKind kind, std::string bundleID) = 0;
    virtual Task<std::optional<PasteShape>> rememberedShape(ContentKind kind, std::string bundleID) = 0;
    // Every remembered shape, most recently remembered first.
    virtual Task<std::vector<RememberedShape>> rememberedShapes() = 0;
    virtual Task<void> forgetShape(ContentKind kind, std::string bundleID) = 0;
    virtual Task<void> forgetAllShapes() = 0;
    // The live chains.
    virtual Task<std::vector<TransformChain>> transformChains() = 0;
    // Inserts or updates a chain; a deleted chain saved again comes back.
    virtual Task<void> saveChain(TransformChain chain) = 0;
    // Deletes the chain and clears it from every profile that used it.
    virtual Task<void> deleteChain(TransformChainID chain) = 0;
    // The live shortcuts; a binding whose pinboard or chain no longer exists is left out.
    virtual Task<std::unordered_map<HotkeyAction, KeyCombo>> hotkeyBindings() = 0;
    // Binds the action to the combination, replacing its previous one, or removes its binding when
    // none is given; hotkeyTaken when another action holds the combination.
    virtual Task<void> saveHotkeyBindings(HotkeyAction action, std::optional<KeyCombo> combo) = 0;
};

} // namespace tavlo
