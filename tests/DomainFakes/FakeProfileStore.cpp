#include "DomainFakes/FakeProfileStore.h"

#include "TavloDomain/StorageError.h"

#include <algorithm>

namespace tavlo::testing {

namespace {

auto sameShapeKey(ContentKind kind, const std::string& bundleID)
{
    return [kind, &bundleID](const RememberedShape& shape) { return shape.kind == kind && shape.bundleID == bundleID; };
}

} // namespace

void FakeProfileStore::checkAvailable() const
{
    if (failing_)
        throw StorageError::corruptRecord("app_profile");
}

Task<std::optional<AppProfile>> FakeProfileStore::profile(std::string bundleID)
{
    ++profileLookups_;
    checkAvailable();
    co_return state_.withLock([&bundleID](const State& state) -> std::optional<AppProfile> {
        const auto found = state.profiles.find(bundleID);
        return found == state.profiles.end() ? std::nullopt : std::optional(found->second);
    });
}

Task<std::vector<AppProfile>> FakeProfileStore::profiles()
{
    checkAvailable();
    co_return state_.withLock([](const State& state) {
        std::vector<AppProfile> profiles;
        for (const auto& [bundleID, profile] : state.profiles)
            profiles.push_back(profile);
        return profiles;
    });
}

Task<void> FakeProfileStore::saveProfile(AppProfile profile)
{
    checkAvailable();
    state_.withLock([&profile](State& state) { state.profiles.insert_or_assign(profile.bundleID, profile); });
    co_return;
}

Task<void> FakeProfileStore::rememberShape(PasteShape shape, ContentKind kind, std::string bundleID)
{
    checkAvailable();
    state_.withLock([&](State& state) {
        std::erase_if(state.shapes, sameShapeKey(kind, bundleID));
        state.shapes.insert(state.shapes.begin(), RememberedShape{kind, bundleID, shape, Timestamp(++state.shapesRemembered)});
    });
    co_return;
}

Task<std::optional<PasteShape>> FakeProfileStore::rememberedShape(ContentKind kind, std::string bundleID)
{
    checkAvailable();
    co_return state_.withLock([&](const State& state) -> std::optional<PasteShape> {
        const auto found = std::find_if(state.shapes.begin(), state.shapes.end(), sameShapeKey(kind, bundleID));
        return found == state.shapes.end() ? std::nullopt : std::optional(found->shape);
    });
}

Task<std::vector<RememberedShape>> FakeProfileStore::rememberedShapes()
{
    checkAvailable();
    co_return state_.withLock([](const State& state) { return state.shapes; });
}

Task<void> FakeProfileStore::forgetShape(ContentKind kind, std::string bundleID)
{
    checkAvailable();
    state_.withLock([&](State& state) { std::erase_if(state.shapes, sameShapeKey(kind, bundleID)); });
    co_return;
}

Task<void> FakeProfileStore::forgetAllShapes()
{
    checkAvailable();
    state_.withLock([](State& state) { state.shapes.clear(); });
    co_return;
}

Task<std::vector<TransformChain>> FakeProfileStore::transformChains()
{
    checkAvailable();
    co_return state_.withLock([](const State& state) { return state.chains; });
}

Task<void> FakeProfileStore::saveChain(TransformChain chain)
{
    checkAvailable();
    state_.withLock([&chain](State& state) {
        const auto found = std::find_if(state.chains.begin(), state.chains.end(),
                                        [&chain](const TransformChain& saved) { return saved.id == chain.id; });
        if (found == state.chains.end())
            state.chains.push_back(chain);
        else
            *found = chain;
    });
    co_return;
}

Task<void> FakeProfileStore::deleteChain(TransformChainID chain)
{
    checkAvailable();
    state_.withLock([&chain](State& state) {
        std::erase_if(state.chains, [&chain](const TransformChain& saved) { return saved.id == chain; });
        for (auto& [bundleID, profile] : state.profiles) {
            if (profile.chain == chain)
                profile.chain.reset();
        }
    });
    co_return;
}

Task<std::unordered_map<HotkeyAction, KeyCombo>> FakeProfileStore::hotkeyBindings()
{
    checkAvailable();
    co_return state_.withLock([](const State& state) { return state.bindings; });
}

Task<void> FakeProfileStore::saveHotkeyBindings(HotkeyAction action, std::optional<KeyCombo> combo)
{
    checkAvailable();
    state_.withLock([&](State& state) {
        if (!combo) {
            state.bindings.erase(action);
            return;
        }
        for (const auto& [bound, boundCombo] : state.bindings) {
            if (boundCombo == *combo && bound != action)
                throw StorageError(StorageError::Case::hotkeyTaken);
        }
        state.bindings.insert_or_assign(action, *combo);
    });
    co_return;
}

} // namespace tavlo::testing
