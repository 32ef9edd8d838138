// Application profiles, remembered paste shapes, transform chains and hotkey bindings in memory,
// answering as the profile repository does, with switches that make every operation, or only the
// operations named, fail the way a damaged library does (StorageError.corruptRecord), counts of
// single-profile and remembered-shape lookups, and a gate a profile lookup passes after it was
// counted, so a test can hold that answer while the asker moves on.
#pragma once

#include "Platform/Concurrency/Locked.h"
#include "TavloDomain/ProfileStore.h"
#include "TestSupport/Gate.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tavlo::testing {

class FakeProfileStore final : public ProfileStore {
public:
    void setFailing(bool failing) { failing_ = failing; }
    // From now on the operation of that name ("transformChains") fails.
    void failOperation(std::string operation);
    std::int64_t profileLookups() const { return profileLookups_; }
    std::int64_t rememberedShapeLookups() const { return rememberedShapeLookups_; }
    Gate lookups;

    Task<std::optional<AppProfile>> profile(std::string bundleID) override;
    Task<std::vector<AppProfile>> profiles() override;
    Task<void> saveProfile(AppProfile profile) override;
    // Remembered times count up from 1 in the order shapes are remembered.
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

private:
    struct State {
        std::map<std::string, AppProfile> profiles;
        std::vector<RememberedShape> shapes; // newest first
        std::int64_t shapesRemembered = 0;
        std::vector<TransformChain> chains;
        std::unordered_map<HotkeyAction, KeyCombo> bindings;
    };

    // Throws when the store, or the operation, was set to fail.
    void checkAvailable(const std::string& operation) const;

    Locked<State> state_;
    std::atomic<bool> failing_ = false;
    Locked<std::set<std::string>> failingOperations_;
    std::atomic<std::int64_t> profileLookups_ = 0;
    std::atomic<std::int64_t> rememberedShapeLookups_ = 0;
};

} // namespace tavlo::testing
