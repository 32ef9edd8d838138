// Per-application profiles, remembered paste shapes, transform chains and global hotkey bindings,
// kept in the library database: the storage side of ProfileStore.
//
// Each operation is one read or one write transaction; nothing is published, callers reload after
// their own changes. Profiles and remembered shapes are plain rows replaced whole; chains and
// bindings are deleted softly. A binding may outlive its target (a deleted clip, pinboard or
// chain): reads hide it, and the next save of any binding tombstones it.
//
// Split by concern: profiles and shapes in ProfileRepository.cpp, chains in
// ProfileRepositoryChains.cpp, bindings in ProfileRepositoryHotkeys.cpp.
#pragma once

#include "TavloDomain/ProfileStore.h"
#include "TavloStorage/TavloDatabase.h"
#include "TavloSupport/TimeSource.h"

#include <memory>

namespace tavlo {

class Statement;

class ProfileRepository final : public ProfileStore {
public:
    // `time` must outlive the repository.
    ProfileRepository(std::shared_ptr<TavloDatabase> db, const TimeSource& time);

    Task<std::optional<AppProfile>> profile(std::string bundleID) override;
    Task<std::vector<AppProfile>> profiles() override;
    Task<void> saveProfile(AppProfile profile) override;
    Task<void> rememberShape(PasteShape shape, ContentKind kind, std::string bundleID) override;
    Task<std::optional<PasteShape>> rememberedShape(ContentKind kind, std::string bundleID) override;
    Task<std::vector<RememberedShape>> rememberedShapes() override;
    Task<void> forgetShape(ContentKind kind, std::string bundleID) override;
    Task<void> forgetAllShapes() override;
    Task<std::vector<TransformChain>> transformChains() override;
    Task<void> saveChain(TransformChain chain) override;
    Task<void> deleteChain(TransformChainID chain) override;
    Task<std::unordered_map<HotkeyAction, KeyCombo>> hotkeyBindings() override;
    Task<void> saveHotkeyBindings(HotkeyAction action, std::optional<KeyCombo> combo) override;

    // One app_profile row, its columns in the order of the profile select.
    static AppProfile decodeAppProfile(const Statement& row);

private:
    std::shared_ptr<TavloDatabase> db_;
    const TimeSource& time_;
};

} // namespace tavlo
