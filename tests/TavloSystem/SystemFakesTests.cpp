// The fakes other suites build on behave like the adapters they stand for.
#include "Platform/Concurrency/Spawn.h"
#include "SystemFakes/FakeAccessibilityElement.h"
#include "SystemFakes/FakeAppActivator.h"
#include "SystemFakes/FakeAuthenticationContext.h"
#include "SystemFakes/FakeFrontmostAppTracker.h"
#include "SystemFakes/FakeKeyboardLayoutResolver.h"
#include "SystemFakes/FakeSecretItems.h"
#include "SystemFakes/FakeKeystrokeSynthesizer.h"
#include "SystemFakes/FakePasteboard.h"
#include "SystemFakes/FakePermissionChecker.h"
#include "SystemFakes/FakeSystemActivityMonitor.h"
#include "SystemFakes/FakeWindowContextProvider.h"
#include "TestSupport/Bytes.h"

#include <gtest/gtest.h>

namespace tavlo::testing {
namespace {

using testing::bytes;

// The count starts at zero and moves by one for a copy and for a write alike: the copy makes it 1,
// the write 2.
TEST(SystemFakesTest, PasteboardCountsCopiesAndMarksWrites)
{
    FakePasteboard board;
    board.copy({{{{"public.utf8-plain-text", bytes("a")}, {"public.html", bytes("<a>")}}}});
    // The third field of the policy names the types to skip. HTML is left out of the item's data
    // but stays among the declared types, so a caller can tell that something was not read.
    const PasteboardSnapshot read = syncWait(board.read({100, 100, {"public.html"}, Duration::seconds(1)}));
    EXPECT_EQ(read.changeCount, 1);
    EXPECT_EQ(read.declaredTypes, (std::vector<std::string>{"public.utf8-plain-text", "public.html"}));
    EXPECT_EQ(read.items[0].representations.size(), 1u) << "skipped types are not read";

    // Even an empty payload leaves one item on the board, holding just the two marker types.
    EXPECT_EQ(syncWait(board.write({}, OwnWriteMarker::standard)), 2);
    EXPECT_EQ(syncWait(board.declaredTypes()),
              (std::vector<std::vector<std::string>>{{"com.pemtar.Tavlo.own", "org.nspasteboard.source"}}));
    board.setRefusesWrites(true);
    EXPECT_THROW(syncWait(board.write({}, OwnWriteMarker::standard)), PasteboardError);
    // A read error set in advance is thrown by the next read, whatever the board holds.
    board.setReadError(PasteboardError::changedDuringRead());
    EXPECT_THROW(syncWait(board.read({})), PasteboardError);
}

// Walks one item through its life: absent, added, refused as a duplicate, found, hidden behind a
// forced status, deleted.
TEST(SystemFakesTest, SecretItemsAnswerWithSecretStoreStatuses)
{
    FakeSecretItems keychain;
    const SecretQuery item{{SecretAttribute::itemClass, std::string("genericPassword")},
                           {SecretAttribute::service, std::string("com.pemtar.Tavlo.keys")},
                           {SecretAttribute::account, std::string("sealing")}};
    // The query without data serves for lookup and deletion; the copy with the value added is what
    // gets stored. Both share class, service and account, which is how the one finds the other.
    SecretQuery withData = item;
    withData[SecretAttribute::valueData] = std::vector<std::uint8_t>(32, 1);

    EXPECT_EQ(keychain.copyMatching(item).status, FakeSecretItems::itemNotFound);
    EXPECT_EQ(keychain.add(withData), FakeSecretItems::success);
    EXPECT_EQ(keychain.add(withData), FakeSecretItems::duplicateItem);
    EXPECT_EQ(keychain.copyMatching(item).item, SecretValue(std::vector<std::uint8_t>(32, 1)));
    // The forced status wins over the stored item, and it is tied to one operation: the delete
    // below still succeeds.
    keychain.forceStatus(FakeSecretItems::Operation::copyMatching, SecretStoreStatus::interactionNotAllowed);
    EXPECT_EQ(keychain.copyMatching(item).status, SecretStoreStatus::interactionNotAllowed);
    EXPECT_EQ(keychain.delete_(item), FakeSecretItems::success);
    EXPECT_TRUE(keychain.storedData().empty());
}

TEST(SystemFakesTest, FrontmostTrackerRemembersThePreviousOtherApplication)
{
    FakeFrontmostAppTracker tracker;
    const RunningAppHandle editor{10, {"org.example.Editor", "Editor"}};
    const RunningAppHandle tavlo{11, {"com.pemtar.Tavlo", "Tavlo"}};
    tracker.activate(editor);
    // The second argument marks the application as our own. It becomes the current one, while the
    // editor stays remembered as the last other application.
    tracker.activate(tavlo, true);
    EXPECT_EQ(syncWait(tracker.current()), tavlo.identity);
    EXPECT_EQ(syncWait(tracker.previousNonTavlo()), editor);
    // Once the remembered application has quit there is nothing to return to, so the answer is
    // empty rather than a stale handle.
    tracker.terminate(editor);
    EXPECT_EQ(syncWait(tracker.previousNonTavlo()), std::nullopt);
}

// Each block sets up one fake and checks that it gives the answer it was told to give, or its
// default where nothing was set.
TEST(SystemFakesTest, TheOtherFakesAnswerAsSet)
{
    FakeAppActivator activator;
    activator.setSucceeds(false);
    EXPECT_FALSE(syncWait(activator.activate({1, {}}, Duration::seconds(1))));

    FakeKeystrokeSynthesizer synthesizer;
    syncWait(synthesizer.type("x"));
    synthesizer.setRefusal(SynthesisError(SynthesisError::Code::notTrusted));
    EXPECT_THROW(syncWait(synthesizer.pasteShortcut()), SynthesisError);
    // The refused paste throws and leaves no request behind, so the log holds just the text typed
    // before the refusal.
    EXPECT_EQ(synthesizer.requests(), std::vector<FakeKeystrokeSynthesizer::Request>{std::string("x")});

    FakeKeyboardLayoutResolver layout;
    layout.place("v", 9);
    EXPECT_EQ(syncWait(layout.keyCode("v")), 9u);
    // The display string is made of numbers, with the key code 9 last, and not of the letter
    // placed on that key.
    EXPECT_EQ(syncWait(layout.displayString({9, KeyCombo::Modifiers::command})), "256+9");

    FakeWindowContextProvider windows;
    windows.setContext(7, {std::string("Title"), {}, {}, {}});
    EXPECT_EQ(syncWait(windows.context(7, Duration::seconds(1))).windowTitle, "Title");
    // A process with no context set gets an empty one and no error.
    EXPECT_TRUE(syncWait(windows.context(8, Duration::seconds(1))).isEmpty());

    FakePermissionChecker permissions;
    syncWait(permissions.open(PrivacyPane::accessibility));
    EXPECT_EQ(permissions.openedPanes(), std::vector<PrivacyPane>{PrivacyPane::accessibility});

    FakeSystemActivityMonitor activity;
    activity.setReadings({12.5, true, ThermalState::serious, false});
    EXPECT_EQ(activity.idleSeconds(), 12.5);
    EXPECT_EQ(activity.thermalState(), ThermalState::serious);

    auto root = std::make_shared<FakeAccessibilityElement>();
    root->values["AXURL"] = std::string("https://example.com/");
    root->children["AXChildren"] = {std::make_shared<FakeAccessibilityElement>(), std::make_shared<FakeAccessibilityElement>()};
    EXPECT_EQ(root->url("AXURL")->host(), "example.com");
    // The second argument is an upper limit on the elements returned. Of the two children, a limit
    // of 1 gives one, and 0 gives none: zero does not mean unlimited.
    EXPECT_EQ(root->elements("AXChildren", 1).size(), 1u);
    EXPECT_TRUE(root->elements("AXChildren", 0).empty());

    FakeAuthenticationContext authentication;
    // With nothing set, biometrics count as unavailable while authenticating the device owner
    // succeeds.
    EXPECT_FALSE(authentication.canEvaluatePolicy(AuthenticationPolicy::deviceOwnerAuthenticationWithBiometrics));
    EXPECT_TRUE(syncWait(authentication.evaluatePolicy(AuthenticationPolicy::deviceOwnerAuthentication, "Unlock")));
}

} // namespace
} // namespace tavlo::testing
