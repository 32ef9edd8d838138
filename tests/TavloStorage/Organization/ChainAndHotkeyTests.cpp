// Transform chains are listed by name and deleted softly, releasing the profiles that ran them;
// a key combination belongs to one live binding, and bindings whose target is gone are hidden and
// then swept.
#include "OrganizationLibrary.h"

#include "TavloStorage/OrganizationRepository.h"
#include "TavloStorage/ProfileRepository.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::storageErrorOf;

// Runs ProfileRepository against a fresh library for each test and checks the outcome both through
// the repository's own listings and by raw SQL on the same database. Chains are saved, deleted and
// saved again, while bindings go through one helper that turns a thrown StorageError into a value,
// so nullopt stands for success. Rows that the repository would not hand out, such as damaged,
// released or hidden ones, are planted or counted directly. Timestamps follow the library's clock,
// which a test advances by hand.
class ChainAndHotkeyTest : public ::testing::Test {
protected:
    // Each call draws a new random ID, so two chains with the same name are separate records. To
    // save, delete or revive the same chain, keep the returned value and reuse it.
    TransformChain chain(std::string name, std::vector<std::string> steps = {})
    {
        TransformChain made{.id = TransformChainID(UUID::random()), .name = std::move(name), .steps = {}};
        for (std::string& step : steps)
            made.steps.push_back(TransformID{std::move(step)});
        return made;
    }

    std::vector<std::string> chainNames()
    {
        std::vector<std::string> names;
        for (const TransformChain& listed : syncWait(repository.transformChains()))
            names.push_back(listed.name);
        return names;
    }

    // Passing no combination asks for the action's binding to be removed. An exception other than
    // StorageError is not caught here and fails the test.
    std::optional<StorageError::Case> bind(const HotkeyAction& action, std::optional<KeyCombo> combo)
    {
        return storageErrorOf([&] { syncWait(repository.saveHotkeyBindings(action, combo)); });
    }

    // Counts stored rows, including those that hotkeyBindings leaves out. The fallback of -1 keeps
    // a query without a value from passing as a count of zero.
    std::int64_t liveBindingRows() { return library.integer("SELECT COUNT(*) FROM hotkey_binding WHERE deleted_at IS NULL").value_or(-1); }

    // 0x1100 is 4352 in decimal, the modifiers value that
    // UnreadableActionsAreSkippedButKeepTheirCombination inserts beside key code 8. Change the two
    // together, or that test no longer provokes a conflict.
    static constexpr KeyCombo controlCommandC{.keyCode = 8, .modifiers = KeyCombo::Modifiers(0x1100)};
    static constexpr KeyCombo commandP{.keyCode = 35, .modifiers = KeyCombo::Modifiers(0x100)};

    // Must stay above the repository: members are initialized in declaration order, and the
    // repository is built from this library's database and clock.
    testing::OrganizationLibrary library;
    ProfileRepository repository{library.database, library.time};
};

TEST_F(ChainAndHotkeyTest, ChainsAreListedByNameThenByCreation)
{
    TransformChain firstAlpha = chain("Alpha", {"case.upper", "trim"});
    // firstAlpha is saved before the other Alpha, which makes it the expected first entry of the
    // tie. Comparing character by character without regard to case would put "chain 10" ahead of
    // "Chain 2", because 1 sorts before 2.
    for (const TransformChain& made : {chain("chain 10"), chain("Beta"), firstAlpha, chain("Chain 2"), chain("Alpha")})
        syncWait(repository.saveChain(made));
    EXPECT_EQ(chainNames(), (std::vector<std::string>{"Alpha", "Alpha", "Beta", "Chain 2", "chain 10"}));
    EXPECT_EQ(syncWait(repository.transformChains()).at(0), firstAlpha);
    EXPECT_EQ(library.text("SELECT steps_json FROM transform_chain WHERE name = 'Beta'"), "[]");

    // A name made up of nothing but whitespace counts as empty and is refused.
    EXPECT_EQ(storageErrorOf([&] { syncWait(repository.saveChain(chain("\n  "))); }), StorageError::Case::invalidName);
    // An object in place of the array makes the whole listing throw. Chains are stricter here than
    // hotkey bindings, where an unreadable action is skipped and the rest are still returned.
    library.write([](Connection& connection) { connection.execute("UPDATE transform_chain SET steps_json = '{}' WHERE name = 'Beta'"); });
    EXPECT_EQ(storageErrorOf([&] { syncWait(repository.transformChains()); }), StorageError::Case::corruptRecord);
}

TEST_F(ChainAndHotkeyTest, DeletingAChainReleasesItsProfilesAndASaveRevivesIt)
{
    TransformChain tidy = chain(" Tidy ", {"trim"});
    syncWait(repository.saveChain(tidy));
    for (const char* bundleID : {"app.one", "app.two"}) {
        syncWait(repository.saveProfile(AppProfile{.bundleID = bundleID,
                                                   .captureExcluded = false,
                                                   .defaultShape = std::nullopt,
                                                   .chain = tidy.id,
                                                   .pasteDelay = std::nullopt,
                                                   .expiresAfter = std::nullopt,
                                                   .ignoredContent = {}}));
    }
    // Moves the clock on so that the deletion's timestamp can be told apart from that of the
    // saves. Both profiles must then carry the new time, which shows that releasing a chain counts
    // as a modification of each profile.
    library.time.advance(Duration::seconds(3));
    syncWait(repository.deleteChain(tidy.id));
    EXPECT_TRUE(chainNames().empty());
    EXPECT_EQ(library.integers("SELECT modified_at FROM app_profile WHERE chain_uuid IS NULL"),
              (std::vector<std::int64_t>(2, library.time.now().milliseconds)));
    // Deleting a chain that is already deleted must pass without an error.
    syncWait(repository.deleteChain(tidy.id));

    // The ID is unchanged, so this save meets the deleted record and brings it back under the new
    // name.
    tidy.name = "Tidy up";
    syncWait(repository.saveChain(tidy));
    EXPECT_EQ(chainNames(), std::vector<std::string>{"Tidy up"});
}

TEST_F(ChainAndHotkeyTest, ACombinationBelongsToOneActionUntilItIsReleased)
{
    HotkeyAction collect(HotkeyAction::Case::toggleQueueCollect);
    HotkeyAction pause(HotkeyAction::Case::pauseCapture);
    EXPECT_EQ(bind(pause, controlCommandC), std::nullopt);
    EXPECT_EQ(bind(collect, controlCommandC), StorageError::Case::hotkeyTaken);
    EXPECT_EQ(bind(pause, controlCommandC), std::nullopt) << "binding the combination an action already has";
    EXPECT_EQ(bind(collect, std::nullopt), std::nullopt) << "removing a binding that does not exist";

    // The release has to come first: while pause holds the combination, collect is refused with
    // hotkeyTaken, as above.
    EXPECT_EQ(bind(pause, std::nullopt), std::nullopt);
    EXPECT_EQ(bind(collect, controlCommandC), std::nullopt);
    EXPECT_EQ(syncWait(repository.hotkeyBindings()), (std::unordered_map<HotkeyAction, KeyCombo>{{collect, controlCommandC}}));

    // The count below has no deleted_at filter. Its two rows are the one pause released, which
    // stays behind as a deleted row, and the one of collect, whose combination changes in place.
    EXPECT_EQ(bind(collect, commandP), std::nullopt);
    EXPECT_EQ(library.integer("SELECT COUNT(*) FROM hotkey_binding"), 2) << "a new combination updates the action's row";
}

TEST_F(ChainAndHotkeyTest, BindingsAreKeyedByActionAndTarget)
{
    PinboardID first(UUID::random());
    PinboardID second(UUID::random());
    OrganizationRepository organization(library.database, library.blobs, library.time);
    // Both pinboards are stored so that their bindings have live targets when hotkeyBindings reads
    // them.
    for (const PinboardID& id : {first, second}) {
        syncWait(organization.savePinboard(Pinboard{.id = id,
                                                    .name = "Board",
                                                    .colorToken = std::nullopt,
                                                    .symbolName = std::nullopt,
                                                    .sortOrder = 0,
                                                    .rule = std::nullopt,
                                                    .sort = PinboardSort::manual}));
    }
    EXPECT_EQ(bind(HotkeyAction::openPinboard(first), controlCommandC), std::nullopt);
    EXPECT_EQ(bind(HotkeyAction::openPinboard(second), commandP), std::nullopt);
    // Replaces the combination of the first pinboard alone. The second shares the same kind of
    // action but has its own target, so it keeps commandP.
    EXPECT_EQ(bind(HotkeyAction::openPinboard(first), KeyCombo{.keyCode = 9, .modifiers = {}}), std::nullopt);
    EXPECT_EQ(bind(HotkeyAction::pasteRecent(12), KeyCombo{.keyCode = 10, .modifiers = {}}), std::nullopt);
    EXPECT_EQ(bind(HotkeyAction::runTransform(TransformID{"case.upper"}), KeyCombo{.keyCode = 11, .modifiers = {}}), std::nullopt);

    EXPECT_EQ(syncWait(repository.hotkeyBindings()),
              (std::unordered_map<HotkeyAction, KeyCombo>{
                  {HotkeyAction::openPinboard(first), KeyCombo{.keyCode = 9, .modifiers = {}}},
                  {HotkeyAction::openPinboard(second), commandP},
                  {HotkeyAction::runTransform(TransformID{"case.upper"}), KeyCombo{.keyCode = 11, .modifiers = {}}},
              }))
        << "pasteRecent beyond 10 is kept but never listed";
    // Four live rows exist before this call although three are listed, so removing the unlisted
    // one leaves 3.
    EXPECT_EQ(bind(HotkeyAction::pasteRecent(12), std::nullopt), std::nullopt);
    EXPECT_EQ(liveBindingRows(), 3);
}

TEST_F(ChainAndHotkeyTest, BindingsOfDeletedTargetsAreHiddenThenSwept)
{
    TransformChain tidy = chain("Tidy");
    syncWait(repository.saveChain(tidy));
    testing::PlantedClip clip = library.plantClip();
    SnippetID snippet(UUID::random());
    EXPECT_EQ(bind(HotkeyAction::runChain(tidy.id), controlCommandC), std::nullopt);
    EXPECT_EQ(bind(HotkeyAction::pasteClip(clip.id), commandP), std::nullopt);
    EXPECT_EQ(bind(HotkeyAction::pasteSnippet(snippet), KeyCombo{.keyCode = 1, .modifiers = {}}), std::nullopt);

    syncWait(repository.deleteChain(tidy.id));
    // Marks the clip deleted straight in its table, so nothing has touched the binding row when
    // the listing is read.
    library.write([&](Connection& connection) { connection.execute("UPDATE clip SET deleted_at = 1 WHERE id = ?", clip.rowID); });
    EXPECT_EQ(syncWait(repository.hotkeyBindings()),
              (std::unordered_map<HotkeyAction, KeyCombo>{{HotkeyAction::pasteSnippet(snippet), KeyCombo{.keyCode = 1, .modifiers = {}}}}))
        << "a snippet binding is not checked against its snippet";
    EXPECT_EQ(liveBindingRows(), 3) << "hidden, not yet swept";

    // The deleted chain's binding still holds this combination, so the save has to sweep dead
    // bindings before it looks for a conflict. Of the three live rows the chain's and the clip's
    // go, the snippet's stays and the new one joins it, which makes 2.
    EXPECT_EQ(bind(HotkeyAction(HotkeyAction::Case::openHistory), controlCommandC), std::nullopt) << "the sweep freed the combination";
    EXPECT_EQ(liveBindingRows(), 2);
}

TEST_F(ChainAndHotkeyTest, UnreadableActionsAreSkippedButKeepTheirCombination)
{
    // Position 0 is not a readable pasteRecent action, while "+4" is read as 4 despite its sign.
    library.write([](Connection& connection) {
        connection.execute("INSERT INTO hotkey_binding (uuid, action, target_uuid, key_code, modifiers, modified_at) "
                           "VALUES (randomblob(16), 'pasteRecent.0', zeroblob(16), 8, 4352, 0), "
                           "(randomblob(16), 'pasteRecent.+4', zeroblob(16), 3, 0, 0)");
    });
    EXPECT_EQ(syncWait(repository.hotkeyBindings()),
              (std::unordered_map<HotkeyAction, KeyCombo>{{HotkeyAction::pasteRecent(4), KeyCombo{.keyCode = 3, .modifiers = {}}}}));
    // The conflict is found on the stored key code and modifiers, not on the listed actions, so a
    // skipped row still blocks its combination. Unlike a binding whose target was deleted, it is
    // not swept by this save.
    EXPECT_EQ(bind(HotkeyAction(HotkeyAction::Case::openHistory), controlCommandC), StorageError::Case::hotkeyTaken);
}

} // namespace
} // namespace tavlo
