#include "TavloAppCore/ProfilesModel.h"

#include "Platform/Concurrency/IgnoringFailure.h"
#include "TavloAppCore/UserFacingIssue.h"
#include "TavloSupport/UUIDv7.h"

#include <algorithm>
#include <exception>

namespace tavlo {
namespace {

std::vector<AppProfile> byBundleID(std::vector<AppProfile> profiles)
{
    std::stable_sort(profiles.begin(), profiles.end(),
                     [](const AppProfile& left, const AppProfile& right) { return left.bundleID < right.bundleID; });
    return profiles;
}

} // namespace

std::shared_ptr<ProfilesModel> ProfilesModel::make(std::vector<AppProfile> profiles, std::vector<TransformChain> chains,
                                                   HotkeyBindings hotkeyBindings, std::vector<TransformDescriptor> catalog,
                                                   MainExecutor& main, Links links)
{
    return std::make_shared<ProfilesModel>(Private{}, std::move(profiles), std::move(chains), std::move(hotkeyBindings), std::move(catalog),
                                           main, std::move(links));
}

ProfilesModel::ProfilesModel(Private, std::vector<AppProfile> profiles, std::vector<TransformChain> chains, HotkeyBindings hotkeyBindings,
                             std::vector<TransformDescriptor> catalog, MainExecutor& main, Links links)
    : profiles(std::move(profiles)), chains(std::move(chains)), hotkeyBindings(std::move(hotkeyBindings)), catalog(std::move(catalog)),
      store(std::move(links.store)), time(std::move(links.time)), onHotkeysChanged(std::move(links.onHotkeysChanged)),
      onProfilesChanged(std::move(links.onProfilesChanged)), main_(main)
{
}

Task<void> ProfilesModel::reload()
{
    const auto self = shared_from_this();
    co_await main_.schedule();
    const std::shared_ptr<ProfileStore> source = store;
    if (!source)
        co_return;
    std::optional<UserFacingIssue> failure;
    try {
        std::vector<AppProfile> loaded = co_await source->profiles();
        profiles.set(byBundleID(std::move(loaded)));
    } catch (...) {
        keepFirstIssue(failure);
    }
    try {
        std::vector<TransformChain> loaded = co_await source->transformChains();
        chains.set(std::move(loaded));
    } catch (...) {
        keepFirstIssue(failure);
    }
    try {
        HotkeyBindings loaded = co_await source->hotkeyBindings();
        hotkeyBindings.set(std::move(loaded));
    } catch (...) {
        keepFirstIssue(failure);
    }
    issue.set(std::move(failure));
}

Task<ActionResult> ProfilesModel::writeThrough(Task<void> change, Callbacks callbacks)
{
    try {
        co_await change;
    } catch (...) {
        co_return ActionResult::failed(UserFacingIssue::classify(std::current_exception()));
    }
    co_await reload();
    const bool profilesChanged = callbacks == Callbacks::profiles || callbacks == Callbacks::profilesThenHotkeys;
    const bool hotkeysChanged = callbacks == Callbacks::hotkeys || callbacks == Callbacks::profilesThenHotkeys;
    if (profilesChanged && onProfilesChanged)
        onProfilesChanged();
    if (hotkeysChanged && onHotkeysChanged)
        onHotkeysChanged();
    co_return ActionResult::done();
}

AppProfile ProfilesModel::profile(const std::string& bundleID) const
{
    const std::vector<AppProfile> listed = profiles.get();
    const auto found = std::find_if(listed.begin(), listed.end(), [&](const AppProfile& each) { return each.bundleID == bundleID; });
    if (found != listed.end())
        return *found;
    return AppProfile{bundleID, false, std::nullopt, std::nullopt, std::nullopt, std::nullopt, {}};
}

Task<ActionResult> ProfilesModel::saveProfile(AppProfile profile)
{
    const auto self = shared_from_this();
    co_await main_.schedule();
    if (store) {
        auto result = co_await writeThrough(store->saveProfile(std::move(profile)), Callbacks::profiles);
        co_return result;
    }
    std::vector<AppProfile> listed = profiles.get();
    std::erase_if(listed, [&](const AppProfile& each) { return each.bundleID == profile.bundleID; });
    listed.push_back(std::move(profile));
    profiles.set(byBundleID(std::move(listed)));
    co_return ActionResult::done();
}

Timestamp ProfilesModel::now() const
{
    return time ? time->now() : SystemTimeSource().now();
}

TransformChain ProfilesModel::makeChain(std::string name, std::vector<TransformID> steps) const
{
    return TransformChain{TransformChainID(UUIDv7::make(now())), std::move(name), std::move(steps)};
}

Task<ActionResult> ProfilesModel::saveChain(TransformChain chain)
{
    const auto self = shared_from_this();
    co_await main_.schedule();
    if (store) {
        auto result = co_await writeThrough(store->saveChain(std::move(chain)), Callbacks::none);
        co_return result;
    }
    std::vector<TransformChain> listed = chains.get();
    std::erase_if(listed, [&](const TransformChain& each) { return each.id == chain.id; });
    listed.push_back(std::move(chain));
    chains.set(std::move(listed));
    co_return ActionResult::done();
}

Task<ActionResult> ProfilesModel::deleteChain(TransformChainID chain)
{
    const auto self = shared_from_this();
    co_await main_.schedule();
    if (store) {
        auto result = co_await writeThrough(store->deleteChain(chain), Callbacks::profilesThenHotkeys);
        co_return result;
    }
    std::vector<TransformChain> listed = chains.get();
    std::erase_if(listed, [&](const TransformChain& each) { return each.id == chain; });
    chains.set(std::move(listed));
    HotkeyBindings bindings = hotkeyBindings.get();
    bindings.erase(HotkeyAction::runChain(chain));
    hotkeyBindings.set(std::move(bindings));
    std::vector<AppProfile> cleared = profiles.get();
    for (AppProfile& each : cleared) {
        if (each.chain == chain)
            each.chain.reset();
    }
    profiles.set(std::move(cleared));
    co_return ActionResult::done();
}

Task<ActionResult> ProfilesModel::bindHotkey(std::optional<KeyCombo> combo, HotkeyAction action)
{
    const auto self = shared_from_this();
    co_await main_.schedule();
    if (store) {
        auto result = co_await writeThrough(store->saveHotkeyBindings(std::move(action), combo), Callbacks::hotkeys);
        co_return result;
    }
    HotkeyBindings bindings = hotkeyBindings.get();
    if (combo)
        bindings.insert_or_assign(std::move(action), *combo);
    else
        bindings.erase(action);
    hotkeyBindings.set(std::move(bindings));
    co_return ActionResult::done();
}

Task<ActionResult> ProfilesModel::rememberShape(PasteShape shape, ContentKind kind, std::string bundleID)
{
    const auto self = shared_from_this();
    co_await main_.schedule();
    if (!store)
        co_return ActionResult::done();
    auto result = co_await writeThrough(store->rememberShape(shape, kind, std::move(bundleID)), Callbacks::none);
    co_return result;
}

Task<std::optional<PasteShape>> ProfilesModel::rememberedShape(ContentKind kind, std::string bundleID)
{
    const auto self = shared_from_this();
    co_await main_.schedule();
    if (!store)
        co_return std::nullopt;
    const std::optional<std::optional<PasteShape>> shape = co_await ignoringFailure("a shape that cannot be read counts as none remembered",
                                                                                    store->rememberedShape(kind, std::move(bundleID)));
    co_return shape.value_or(std::nullopt);
}

Task<void> ProfilesModel::reloadRememberedShapes()
{
    const auto self = shared_from_this();
    co_await main_.schedule();
    if (!store)
        co_return;
    try {
        std::vector<RememberedShape> loaded = co_await store->rememberedShapes();
        rememberedShapes.set(std::move(loaded));
    } catch (...) {
        issue.set(UserFacingIssue::classify(std::current_exception()));
    }
}

Task<ActionResult> ProfilesModel::forgetShape(ContentKind kind, std::string bundleID)
{
    const auto self = shared_from_this();
    co_await main_.schedule();
    if (!store) {
        std::vector<RememberedShape> kept = rememberedShapes.get();
        std::erase_if(kept, [&](const RememberedShape& each) { return each.kind == kind && each.bundleID == bundleID; });
        rememberedShapes.set(std::move(kept));
        co_return ActionResult::done();
    }
    const ActionResult result = co_await writeThrough(store->forgetShape(kind, std::move(bundleID)), Callbacks::none);
    co_await reloadRememberedShapes();
    co_return result;
}

Task<ActionResult> ProfilesModel::resetRememberedShapes()
{
    const auto self = shared_from_this();
    co_await main_.schedule();
    if (!store) {
        rememberedShapes.set({});
        co_return ActionResult::done();
    }
    const ActionResult result = co_await writeThrough(store->forgetAllShapes(), Callbacks::none);
    co_await reloadRememberedShapes();
    co_return result;
}

} // namespace tavlo
