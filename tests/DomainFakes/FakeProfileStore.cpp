/*
 * Keeps app profiles, remembered paste shapes, transform chains and hotkey bindings in memory
 * behind one lock. Store operations call checkAvailable before touching the data, so a scripted
 * failure changes nothing. The names of failing operations sit behind a lock of their own. Shapes
 * are keyed by content kind and bundle ID together, and deleting a chain also reaches into the
 * profiles that use it.
 */
#include "DomainFakes/FakeProfileStore.h"

#include "TavloDomain/StorageError.h"

#include <algorithm>

namespace tavlo::testing {

namespace {

// The predicate holds bundleID by reference, so it must not outlive the caller's string; callers
// use it up within one statement.
auto sameShapeKey(ContentKind kind, const std::string& bundleID)
{
    return [kind, &bundleID](const RememberedShape& shape) { return shape.kind == kind && shape.bundleID == bundleID; };
}

} // namespace

void FakeProfileStore::failOperation(std::string operation)
{
    failingOperations_.withLock([&](std::set<std::string>& failing) { failing.insert(std::move(operation)); });
}

// Fails when the whole store is set to fail or when this operation is named; the name must match
// the text the method passes, such as "saveChain".
void FakeProfileStore::checkAvailable(const std::string& operation) const
{
    const bool failing =
        failing_ || failingOperations_.withLock([&](const std::set<std::string>& names) { return names.contains(operation); });
    if (failing)
        throw StorageError::corruptRecord("app_profile");
}

Task<std::optional<AppProfile>> FakeProfileStore::profile(std::string bundleID)
{
    // Counted before the gate, so a test can see that a lookup has arrived while it is still held.
    ++profileLookups_;
    co_await lookups.pass();
    // Checked after the gate, so a failure set while the lookup waits still takes effect.
    checkAvailable("profile");
    co_return state_.withLock([&bundleID](const State& state) -> std::optional<AppProfile> {
        const auto found = state.profiles.find(bundleID);
        return found == state.profiles.end() ? std::nullopt : std::optional(found->second);
    });
}

Task<std::vector<AppProfile>> FakeProfileStore::profiles()
{
    checkAvailable("profiles");
    co_return state_.withLock([](const State& state) {
        std::vector<AppProfile> profiles;
        for (const auto& [bundleID, profile] : state.profiles)
            profiles.push_back(profile);
        return profiles;
    });
}

Task<void> FakeProfileStore::saveProfile(AppProfile profile)
{
    checkAvailable("saveProfile");
    // Keyed by the profile's own bundle ID, so saving again replaces the whole earlier profile.
    state_.withLock([&profile](State& state) { state.profiles.insert_or_assign(profile.bundleID, profile); });
    co_return;
}

Task<void> FakeProfileStore::rememberShape(PasteShape shape, ContentKind kind, std::string bundleID)
{
    checkAvailable("rememberShape");
    state_.withLock([&](State& state) {
        // Removing the old entry first keeps one shape per kind and application, which lets
        // rememberedShape stop at the first match.
        std::erase_if(state.shapes, sameShapeKey(kind, bundleID));
        // Inserted at the front, so rememberedShapes lists the latest first. The stamp is a
        // counter rather than a clock, so each one is later than the last and tests stay
        // repeatable.
        state.shapes.insert(state.shapes.begin(), RememberedShape{kind, bundleID, shape, Timestamp(++state.shapesRemembered)});
    });
    co_return;
}

Task<std::optional<PasteShape>> FakeProfileStore::rememberedShape(ContentKind kind, std::string bundleID)
{
    // Counted before the availability check, so failed lookups are included.
    ++rememberedShapeLookups_;
    checkAvailable("rememberedShape");
    co_return state_.withLock([&](const State& state) -> std::optional<PasteShape> {
        const auto found = std::find_if(state.shapes.begin(), state.shapes.end(), sameShapeKey(kind, bundleID));
        return found == state.shapes.end() ? std::nullopt : std::optional(found->shape);
    });
}

Task<std::vector<RememberedShape>> FakeProfileStore::rememberedShapes()
{
    checkAvailable("rememberedShapes");
    co_return state_.withLock([](const State& state) { return state.shapes; });
}

Task<void> FakeProfileStore::forgetShape(ContentKind kind, std::string bundleID)
{
    checkAvailable("forgetShape");
    state_.withLock([&](State& state) { std::erase_if(state.shapes, sameShapeKey(kind, bundleID)); });
    co_return;
}

Task<void> FakeProfileStore::forgetAllShapes()
{
    checkAvailable("forgetAllShapes");
    // The counter behind the stamps is left alone, so shapes remembered later still get later
    // stamps.
    state_.withLock([](State& state) { state.shapes.clear(); });
    co_return;
}

Task<std::vector<TransformChain>> FakeProfileStore::transformChains()
{
    checkAvailable("transformChains");
    co_return state_.withLock([](const State& state) { return state.chains; });
}

Task<void> FakeProfileStore::saveChain(TransformChain chain)
{
    checkAvailable("saveChain");
    state_.withLock([&chain](State& state) {
        const auto found =
            std::find_if(state.chains.begin(), state.chains.end(), [&chain](const TransformChain& saved) { return saved.id == chain.id; });
        // A known chain is replaced where it stands, so editing it does not change the order of
        // the list.
        if (found == state.chains.end())
            state.chains.push_back(chain);
        else
            *found = chain;
    });
    co_return;
}

Task<void> FakeProfileStore::deleteChain(TransformChainID chain)
{
    checkAvailable("deleteChain");
    state_.withLock([&chain](State& state) {
        std::erase_if(state.chains, [&chain](const TransformChain& saved) { return saved.id == chain; });
        // Profiles that used the chain lose the reference, so none is left pointing at a deleted
        // chain. A profile without a chain never compares equal and is skipped.
        for (auto& [bundleID, profile] : state.profiles) {
            if (profile.chain == chain)
                profile.chain.reset();
        }
    });
    co_return;
}

Task<std::unordered_map<HotkeyAction, KeyCombo>> FakeProfileStore::hotkeyBindings()
{
    checkAvailable("hotkeyBindings");
    co_return state_.withLock([](const State& state) { return state.bindings; });
}

Task<void> FakeProfileStore::saveHotkeyBindings(HotkeyAction action, std::optional<KeyCombo> combo)
{
    checkAvailable("saveHotkeyBindings");
    state_.withLock([&](State& state) {
        // No combo means unbind; doing so for an action that has no binding changes nothing.
        if (!combo) {
            state.bindings.erase(action);
            return;
        }
        // A combo may belong to one action only. Saving an action's own combo again passes,
        // because the bound != action test leaves it out. The check runs before the insert, so a
        // refused save keeps the earlier binding.
        for (const auto& [bound, boundCombo] : state.bindings) {
            if (boundCombo == *combo && bound != action)
                throw StorageError(StorageError::Case::hotkeyTaken);
        }
        state.bindings.insert_or_assign(action, *combo);
    });
    co_return;
}

} // namespace tavlo::testing
