// The profiles model over an in-memory profile store: write-through with its reloads and
// callbacks, loads that partly fail, remembered shapes, and a model without a store.
#include "DomainFakes/FakeProfileStore.h"
#include "DomainFakes/SampleSummaries.h"
#include "TavloAppCore/AppCoreTesting.h"
#include "TavloAppCore/ProfilesModel.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::damaged;

// Shared by the tests so that two actions can compete for the same combination.
const KeyCombo controlOptionK{40, {KeyCombo::Modifiers::control, KeyCombo::Modifiers::option}};

// Leaves everything but the bundle identifier and the chain at its default, so without a chain the
// result equals what the model returns for an application that has no profile.
AppProfile profileOf(std::string bundleID, std::optional<TransformChainID> chain = std::nullopt)
{
    return AppProfile{std::move(bundleID), false, std::nullopt, std::move(chain), std::nullopt, std::nullopt, {}};
}

// Keeps the order of the profiles, so comparing the result checks sorting as well as membership.
std::vector<std::string> bundleIDsOf(const std::vector<AppProfile>& profiles)
{
    std::vector<std::string> ids;
    for (const AppProfile& each : profiles)
        ids.push_back(each.bundleID);
    return ids;
}

// Records the callbacks by name in one list, which lets a test check their order and number as
// well as whether they came.
class ProfilesModelTest : public testing::AppCoreTest {
protected:
    ProfilesModelTest()
    {
        model->store = store;
        model->time = time;
        model->onProfilesChanged = [this] { callbacks.push_back("profiles"); };
        model->onHotkeysChanged = [this] { callbacks.push_back("hotkeys"); };
    }

    // Shared with the model, so a test can change the stored data behind the model's back or make
    // a single operation fail.
    std::shared_ptr<testing::FakeProfileStore> store = std::make_shared<testing::FakeProfileStore>();
    std::shared_ptr<ProfilesModel> model = ProfilesModel::make({}, {}, {}, {}, main);
    std::vector<std::string> callbacks;
};

TEST_F(ProfilesModelTest, AnApplicationWithoutAProfileGetsTheDefaultOneUntilItIsSaved)
{
    EXPECT_EQ(model->profile("org.example.Editor"), profileOf("org.example.Editor"));
    EXPECT_TRUE(model->profiles.get().empty());

    ASSERT_TRUE(run(model->saveProfile(profileOf("org.example.Zed"))).isDone());
    ASSERT_TRUE(run(model->saveProfile(profileOf("org.example.Editor"))).isDone());
    // Saving the same bundle identifier again replaces the profile: three saves leave two
    // profiles.
    AppProfile excluded = profileOf("org.example.Zed");
    excluded.captureExcluded = true;
    ASSERT_TRUE(run(model->saveProfile(excluded)).isDone());

    // Zed was saved first but is listed second, because the list is ordered by bundle identifier
    // and not by time of saving.
    EXPECT_EQ(bundleIDsOf(model->profiles.get()), (std::vector<std::string>{"org.example.Editor", "org.example.Zed"}));
    EXPECT_TRUE(model->profile("org.example.Zed").captureExcluded);
    EXPECT_EQ(callbacks, (std::vector<std::string>{"profiles", "profiles", "profiles"}));

    // Without a store the model has to replace and sort by itself. Saving b, a, Zed and b again
    // leaves a, b, Zed, with b present once.
    const auto preview = ProfilesModel::make({}, {}, {}, {}, main);
    run(preview->saveProfile(profileOf("b")));
    run(preview->saveProfile(profileOf("a")));
    run(preview->saveProfile(excluded));
    run(preview->saveProfile(profileOf("b")));
    EXPECT_EQ(bundleIDsOf(preview->profiles.get()), (std::vector<std::string>{"a", "b", "org.example.Zed"}));
}

TEST_F(ProfilesModelTest, AReloadKeepsOnlyTheListWhoseReadFailedAndAnUnchangedOneStaysSilent)
{
    const TransformChain chain = model->makeChain("Tidy", {TransformID{"trimWhitespace"}});
    // Written straight to the store, so the model learns of it only through reload() and no
    // callback is recorded.
    run(store->saveChain(chain));
    run(store->saveProfile(profileOf("org.example.Editor")));
    run(model->reload());
    ASSERT_EQ(model->chains.get(), std::vector<TransformChain>{chain});

    int notifications = 0;
    const Subscription profiles = model->profiles.observe([&](const auto&) { ++notifications; });
    const Subscription chains = model->chains.observe([&](const auto&) { ++notifications; });
    const Subscription bindings = model->hotkeyBindings.observe([&](const auto&) { ++notifications; });
    run(model->reload());
    // Zero shows two things: observing does not report the current value, and a reload that reads
    // equal lists does not publish them again.
    EXPECT_EQ(notifications, 0);

    run(store->saveProfile(profileOf("org.example.Mail")));
    run(store->saveHotkeyBindings(HotkeyAction::runChain(chain.id), controlOptionK));
    run(store->deleteChain(chain.id));
    // Only the read of the chains fails. Profiles grow from one to two and bindings from none to
    // one, while the chain list still shows the chain that the store has already deleted.
    store->failOperation("transformChains");
    run(model->reload());
    EXPECT_EQ(model->profiles.get().size(), 2u);
    EXPECT_EQ(model->hotkeyBindings.get().size(), 1u);
    EXPECT_EQ(model->chains.get(), std::vector<TransformChain>{chain});
    // The callbacks belong to writes made through the model; a reload that changes lists does not
    // raise them.
    EXPECT_TRUE(callbacks.empty());
}

TEST_F(ProfilesModelTest, AFailedLoadKeepsTheListsAndShowsWhyUntilALoadSucceeds)
{
    run(store->saveProfile(profileOf("org.example.Editor")));
    run(model->reload());
    ASSERT_FALSE(model->issue.get());

    run(store->saveProfile(profileOf("org.example.Mail")));
    // Now the whole load fails, not one read, so the Mail profile stays unseen until the store
    // answers again.
    store->setFailing(true);
    run(model->reload());
    EXPECT_EQ(bundleIDsOf(model->profiles.get()), std::vector<std::string>{"org.example.Editor"});
    EXPECT_EQ(model->issue.get(), damaged);

    store->setFailing(false);
    run(model->reload());
    EXPECT_EQ(bundleIDsOf(model->profiles.get()), (std::vector<std::string>{"org.example.Editor", "org.example.Mail"}));
    // The next successful load clears the issue; nothing else has to reset it.
    EXPECT_FALSE(model->issue.get());

    // The separate reload of remembered shapes reports its failure through the same issue
    // property.
    store->setFailing(true);
    run(model->reloadRememberedShapes());
    EXPECT_EQ(model->issue.get(), damaged);
}

TEST_F(ProfilesModelTest, DeletingAChainTellsOfProfilesThenShortcutsAndAFailureTellsNothing)
{
    const TransformChain chain = model->makeChain("Tidy", {});
    ASSERT_TRUE(run(model->saveChain(chain)).isDone());
    ASSERT_TRUE(run(model->saveProfile(profileOf("org.example.Editor", chain.id))).isDone());
    // Drops the callbacks of the two saves, so that only those of the delete are compared.
    callbacks.clear();

    store->failOperation("deleteChain");
    EXPECT_EQ(run(model->deleteChain(chain.id)), ActionResult::failed(damaged));
    EXPECT_TRUE(callbacks.empty());
    EXPECT_EQ(model->chains.get().size(), 1u);

    // The old store is still set to refuse deletes. The fixture's pointer and the model's must
    // both be replaced, or the chain would be saved to a store that the model does not use.
    store = std::make_shared<testing::FakeProfileStore>();
    model->store = store;
    run(store->saveChain(chain));
    EXPECT_TRUE(run(model->deleteChain(chain.id)).isDone());
    // The fresh store holds no profile or shortcut for the chain, yet both callbacks come,
    // profiles first. They follow from the successful delete, not from a comparison of the lists.
    EXPECT_EQ(callbacks, (std::vector<std::string>{"profiles", "hotkeys"}));
    EXPECT_TRUE(model->chains.get().empty());
}

TEST_F(ProfilesModelTest, WithoutAStoreDeletingAChainTakesItsShortcutAndItsUsesAlong)
{
    const TransformChainID kept(testing::numberedUUID(1));
    const TransformChainID deleted(testing::numberedUUID(2));
    // Each list has one item that uses the deleted chain, or is it, and one that does not, so
    // removing too much shows up as well as removing too little.
    const auto preview = ProfilesModel::make({profileOf("a", deleted), profileOf("b", kept)},
                                             {TransformChain{kept, "Kept", {}}, TransformChain{deleted, "Deleted", {}}},
                                             {{HotkeyAction::runChain(deleted), controlOptionK},
                                              {HotkeyAction(HotkeyAction::Case::togglePanel), KeyCombo{9, KeyCombo::Modifiers::command}}},
                                             {}, main);
    preview->onHotkeysChanged = [this] { callbacks.push_back("hotkeys"); };

    EXPECT_TRUE(run(preview->deleteChain(deleted)).isDone());
    EXPECT_EQ(preview->chains.get(), (std::vector<TransformChain>{TransformChain{kept, "Kept", {}}}));
    EXPECT_EQ(preview->hotkeyBindings.get(),
              (ProfilesModel::HotkeyBindings{{HotkeyAction(HotkeyAction::Case::togglePanel), KeyCombo{9, KeyCombo::Modifiers::command}}}));
    // Profile a stays and loses only its reference to the deleted chain.
    EXPECT_EQ(preview->profiles.get(), (std::vector<AppProfile>{profileOf("a"), profileOf("b", kept)}));

    EXPECT_TRUE(run(preview->bindHotkey(controlOptionK, HotkeyAction::runChain(kept))).isDone());
    EXPECT_TRUE(run(preview->bindHotkey(controlOptionK, HotkeyAction(HotkeyAction::Case::openSnippets))).isDone())
        << "no conflict test in memory";
    EXPECT_TRUE(run(preview->bindHotkey(std::nullopt, HotkeyAction(HotkeyAction::Case::togglePanel))).isDone());
    // The panel shortcut survived the delete, two bindings were added and the panel's was cleared:
    // 1 + 2 - 1 = 2. Both that remain hold the same combination.
    EXPECT_EQ(preview->hotkeyBindings.get().size(), 2u);
    // The delete and three bindings changed the shortcuts, but without a store the hotkey callback
    // is not raised.
    EXPECT_TRUE(callbacks.empty());
}

TEST_F(ProfilesModelTest, BindingAShortcutTellsTheHotkeysUnlessAnotherItemHoldsIt)
{
    const HotkeyAction snippet = HotkeyAction::pasteSnippet(SnippetID(testing::numberedUUID(1)));
    const HotkeyAction pinboard = HotkeyAction::openPinboard(PinboardID(testing::numberedUUID(2)));

    // An empty combination clears a binding. Clearing one that does not exist still succeeds and
    // still raises the callback.
    EXPECT_TRUE(run(model->bindHotkey(std::nullopt, snippet)).isDone()) << "clearing what is not bound";
    EXPECT_EQ(callbacks, std::vector<std::string>{"hotkeys"});
    EXPECT_TRUE(run(model->bindHotkey(controlOptionK, snippet)).isDone());

    const ActionResult taken = run(model->bindHotkey(controlOptionK, pinboard));
    EXPECT_EQ(taken, ActionResult::failed(UserFacingIssue{UserFacingIssue::Code::unknown, "hotkeyTaken"}));
    EXPECT_EQ(model->hotkeyBindings.get(), (ProfilesModel::HotkeyBindings{{snippet, controlOptionK}}));
    // The two entries are the clearing and the first binding; the refused one adds nothing.
    EXPECT_EQ(callbacks, (std::vector<std::string>{"hotkeys", "hotkeys"}));
}

TEST_F(ProfilesModelTest, RememberedShapesAreRefreshedOnlyByTheirOwnReloadAndEveryForget)
{
    ASSERT_TRUE(run(model->rememberShape(PasteShape::plainText, ContentKind::richText, "org.example.Mail")).isDone());
    EXPECT_TRUE(model->rememberedShapes.get().empty()) << "remembering reloads profiles, chains and bindings only";
    // The question goes to the store and not to the published list, so the answer is right even
    // while that list is still empty.
    EXPECT_EQ(run(model->rememberedShape(ContentKind::richText, "org.example.Mail")), PasteShape::plainText);
    run(model->reloadRememberedShapes());
    ASSERT_EQ(model->rememberedShapes.get().size(), 1u);

    run(store->rememberShape(PasteShape::markdown, ContentKind::code, "org.example.Editor"));
    store->failOperation("forgetShape");
    EXPECT_EQ(run(model->forgetShape(ContentKind::code, "org.example.Editor")), ActionResult::failed(damaged));
    // The list held one shape before the call. The second, written directly to the store, appears
    // because forgetting reloads the shapes whatever its own result.
    EXPECT_EQ(model->rememberedShapes.get().size(), 2u) << "refreshed although the store refused";

    store->failOperation("forgetAllShapes");
    run(store->rememberShape(PasteShape::html, ContentKind::text, "org.example.Browser"));
    EXPECT_EQ(run(model->resetRememberedShapes()), ActionResult::failed(damaged));
    // Resetting follows the same rule: the refused call still picks up the third shape.
    EXPECT_EQ(model->rememberedShapes.get().size(), 3u);

    store->failOperation("rememberedShape");
    // A failed lookup gives the same nullopt as a shape that was never remembered, so a caller
    // cannot tell the two apart.
    EXPECT_EQ(run(model->rememberedShape(ContentKind::richText, "org.example.Mail")), std::nullopt);
}

TEST_F(ProfilesModelTest, WithoutAStoreShapesAreForgottenInMemoryAndNothingIsRemembered)
{
    const RememberedShape mail{ContentKind::richText, "org.example.Mail", PasteShape::plainText, Timestamp(1)};
    const RememberedShape editor{ContentKind::code, "org.example.Editor", PasteShape::markdown, Timestamp(2)};
    const auto preview = ProfilesModel::make({}, {}, {}, {}, main);
    // Set directly, because without a store there is nothing to load the shapes from.
    preview->rememberedShapes.set({mail, editor});

    EXPECT_TRUE(run(preview->rememberShape(PasteShape::html, ContentKind::text, "org.example.Browser")).isDone());
    // Remembering reported success above but kept nothing, so the lookup finds no shape.
    EXPECT_EQ(run(preview->rememberedShape(ContentKind::text, "org.example.Browser")), std::nullopt);
    EXPECT_TRUE(run(preview->forgetShape(ContentKind::code, "org.example.Editor")).isDone());
    EXPECT_EQ(preview->rememberedShapes.get(), std::vector<RememberedShape>{mail});
    EXPECT_TRUE(run(preview->resetRememberedShapes()).isDone());
    EXPECT_TRUE(preview->rememberedShapes.get().empty());
}

TEST_F(ProfilesModelTest, ChainsMadeWithoutAClockStillGetDistinctTimeOrderedIdentifiers)
{
    // This model gets no time source, unlike the fixture's, so makeChain has to manage without
    // one.
    const auto preview = ProfilesModel::make({}, {}, {}, {}, main);
    const TransformChain first = preview->makeChain("One", {TransformID{"uppercase"}});
    const TransformChain second = preview->makeChain("Two", {});
    EXPECT_NE(first.id, second.id);
    // The upper four bits of byte 6 hold the UUID version, and version 7 is the time-ordered kind.
    // A byte of 0x7A, for example, shifted right by four gives 7.
    EXPECT_EQ(first.id.uuid().bytes()[6] >> 4, 7);
    EXPECT_EQ(first.steps, std::vector<TransformID>{TransformID{"uppercase"}});
    EXPECT_TRUE(preview->chains.get().empty()) << "made, not saved";
}

} // namespace
} // namespace tavlo
