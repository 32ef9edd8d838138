// The profiles model over the real profile store of a temporary library.
#include "DomainFakes/SampleSummaries.h"
#include "TavloAppCore/AppCoreTesting.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloArchive/ArchiveLibrary.h"
#include "TavloStorage/Clips/ClipTesting.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// Joins a model that starts with empty lists to the profile store of a real library, so that
// refusals and cascading deletes come from actual storage, not from a fake.
class ProfilesLibraryTest : public testing::AppCoreTest {
protected:
    ProfilesLibraryTest()
    {
        model->store = library.profiles;
        model->time = time;
        model->onHotkeysChanged = [this] { ++hotkeyChanges; };
    }

    testing::ArchiveLibrary library;
    // Declared after the library and therefore destroyed before it, so the fixture lets go of the
    // model while the library still exists.
    std::shared_ptr<ProfilesModel> model = ProfilesModel::make({}, {}, {}, {}, main);
    int hotkeyChanges = 0;
};

TEST_F(ProfilesLibraryTest, AShortcutThatAnotherItemHoldsIsRefusedAndTheBindingsStay)
{
    const TransformChain chain = model->makeChain("Tidy", {TransformID{"trimWhitespace"}});
    ASSERT_TRUE(run(model->saveChain(chain)).isDone());
    const KeyCombo combo{40, {KeyCombo::Modifiers::control, KeyCombo::Modifiers::option}};
    ASSERT_TRUE(run(model->bindHotkey(combo, HotkeyAction::runChain(chain.id))).isDone());
    const ProfilesModel::HotkeyBindings bound{{HotkeyAction::runChain(chain.id), combo}};
    EXPECT_EQ(model->hotkeyBindings.get(), bound);

    const ActionResult taken = run(model->bindHotkey(combo, HotkeyAction::runTransform(TransformID{"uppercase"})));
    // A refusal has no code of its own: it arrives as unknown with the detail "hotkeyTaken", and
    // that text is what tells it apart.
    EXPECT_EQ(taken, ActionResult::failed(UserFacingIssue{UserFacingIssue::Code::unknown, "hotkeyTaken"}));
    EXPECT_EQ(model->hotkeyBindings.get(), bound);
    EXPECT_EQ(hotkeyChanges, 1);

    // Gives the chain a second use besides its shortcut, so the delete below has a profile
    // reference to clear.
    ASSERT_TRUE(
        run(model->saveProfile(AppProfile{"org.example.Editor", false, PasteShape::plainText, chain.id, std::nullopt, std::nullopt, {}}))
            .isDone());
    ASSERT_TRUE(run(model->deleteChain(chain.id)).isDone());
    EXPECT_TRUE(model->chains.get().empty());
    EXPECT_TRUE(model->hotkeyBindings.get().empty()) << "the chain's shortcut drops out with it";
    EXPECT_EQ(model->profile("org.example.Editor").chain, std::nullopt);
    // One call for the successful binding and one for the delete; the refused binding and the
    // saved profile added none.
    EXPECT_EQ(hotkeyChanges, 2);
}

} // namespace
} // namespace tavlo
