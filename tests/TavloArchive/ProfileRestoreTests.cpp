// Restoring chains, profiles and hotkeys: only `replace` overwrites, nothing is duplicated, and
// hotkeys that paste a clip or open a pinboard follow the clips and pinboards the run restored.
#include "ArchiveLibrary.h"
#include "ArchiveTesting.h"

#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace tavlo::testing {
namespace {

using Modifiers = KeyCombo::Modifiers;

// Chains and profiles keep their archived identifiers under each policy, so `duplicate` leaves
// existing ones alone just as `skipExisting` does. The chain deleted beforehand is restored in
// each pass, because a deleted one is not in the way.
TEST(ProfileRestore, OnlyReplaceOverwritesChainsAndProfiles)
{
    const UUID existingChain = numberedUUID(1);
    const UUID deletedChain = numberedUUID(2);
    const TransformChain liveChain{TransformChainID(existingChain), "Live", {TransformID{"text.trim"}}};
    const AppProfile liveProfile{"org.example.Editor", false, PasteShape::html, std::nullopt, std::nullopt, std::nullopt, {}};
    // The unknown transform identifier has to survive the restore: the expected chain below still
    // lists it, in its place after "text.uppercase".
    const std::vector<ProfilesRecord::Chain> chains{{existingChain, "Archived", {"text.uppercase", "no.such.transform"}},
                                                    {deletedChain, "Revived", {}}};
    // The second profile names the chain with `existingChain`. That reference needs no remapping,
    // since chains are never given new identifiers.
    const std::vector<ProfilesRecord::Profile> profiles{
        {"org.example.Editor", true, "markdown", std::nullopt, 250, std::nullopt, std::nullopt},
        {"org.example.New", false, std::nullopt, existingChain, std::nullopt, 60, std::vector<std::string>{"files"}},
    };
    for (ConflictPolicy policy : {ConflictPolicy::skipExisting, ConflictPolicy::replace, ConflictPolicy::duplicate}) {
        SCOPED_TRACE(static_cast<int>(policy));
        ArchiveLibrary library;
        syncWait(library.profiles->saveChain(liveChain));
        syncWait(library.profiles->saveChain(TransformChain{TransformChainID(deletedChain), "Deleted", {}}));
        syncWait(library.profiles->deleteChain(TransformChainID(deletedChain)));
        syncWait(library.profiles->saveProfile(liveProfile));

        // The hotkeys and the last two arguments, the maps that hotkeys are resolved through, are
        // empty as no hotkey is restored here.
        syncWait(library.importer().restoreProfiles(profiles, chains, {}, policy, {}, {}));

        const bool replaced = policy == ConflictPolicy::replace;
        const TransformChain archivedChain{
            TransformChainID(existingChain), "Archived", {TransformID{"text.uppercase"}, TransformID{"no.such.transform"}}};
        EXPECT_EQ(syncWait(library.profiles->transformChains()),
                  (std::vector<TransformChain>{replaced ? archivedChain : liveChain, {TransformChainID(deletedChain), "Revived", {}}}));
        // The expected profiles come from `appProfile()` itself, so this checks which profile was
        // stored, not how a record is converted.
        EXPECT_EQ(syncWait(library.profiles->profiles()),
                  (std::vector<AppProfile>{replaced ? profiles[0].appProfile() : liveProfile, profiles[1].appProfile()}));
    }
}

// Runs a whole package through the importer, because the hotkeys depend on what became of the
// clips and pinboards earlier in the same run.
TEST(ProfileRestore, HotkeysPointAtTheClipsAndPinboardsTheRunRestored)
{
    ArchiveLibrary library;
    // The library's clip has the text of archived clip 1 but another identifier. The archived one
    // is skipped as already present, and its hotkey has to lead to number 9 instead of number 1.
    const UUID libraryClip = numberedUUID(9);
    syncWait(library.clips->importArchivedClip(textClip(libraryClip, "already there")));
    syncWait(library.profiles->saveHotkeyBindings(HotkeyAction(HotkeyAction::Case::togglePanel), KeyCombo{9, Modifiers::command}));
    ClipRecord failing = textRecord(numberedUUID(3), "failing");
    // A hash that cannot be read makes this one record fail. The import counts it and goes on, and
    // the hotkey for clip 3 is dropped.
    failing.contentHash = "not a digest";
    TemporaryDirectory folder;
    // `target` has to be exactly two digits, the end of the UUID's last group: "10" gives the same
    // identifier as `numberedUUID(10)`. The modifiers value 256 reads back as `command`.
    const auto binding = [](const char* action, const char* target, int keyCode) {
        return R"({"action":{")" + std::string(action) + R"(":{"_0":{"uuid":"00000000-0000-4000-8000-0000000000)" + target
            + R"("}}},"keyCode":)" + std::to_string(keyCode) + R"(,"modifiers":256})";
    };
    const PackageBuilder package =
        PackageBuilder(folder / "package")
            .clips({textRecord(numberedUUID(1), "already there"), textRecord(numberedUUID(2), "new"), failing})
            .file("pinboards.json",
                  R"({"pinboards":[{"id":"00000000-0000-4000-8000-000000000010","name":"Board","sortOrder":1}],"tags":[]})")
            .file("profiles.json",
                  R"({"profiles":[],"chains":[],"hotkeys":[)" + binding("pasteClip", "01", 1) + "," + binding("pasteClip", "02", 2) + ","
                      + binding("pasteClip", "03", 3) + "," + binding("openPinboard", "10", 4) + "," + binding("openPinboard", "11", 5)
                      + R"(,{"action":{"togglePanel":{}},"keyCode":6,"modifiers":256})"
                      + R"(,{"action":{"pasteRecent":{"_0":2}},"keyCode":7,"modifiers":256})"
                      + R"(,{"action":{"pasteRecent":{"_0":2}},"keyCode":8,"modifiers":256}]})");

    // The first clip is the library's (skipped), the second new, the third refused.
    EXPECT_EQ(library.importPackage(package.path(), ConflictPolicy::skipExisting), (ImportReport{1, 1, 1}));

    const std::unordered_map<HotkeyAction, KeyCombo> bindings = syncWait(library.profiles->hotkeyBindings());
    // Pinboard 11 is not in the package, so its hotkey goes with it.
    const std::vector<PinboardID> boards = [&] {
        std::vector<PinboardID> ids;
        for (const Pinboard& pinboard : syncWait(library.organization->pinboards()))
            ids.push_back(pinboard.id);
        return ids;
    }();
    // The hotkey for pinboard 11 does not bring a board into being.
    EXPECT_EQ(boards, std::vector<PinboardID>{PinboardID(numberedUUID(10))});
    // Eight archived hotkeys leave bindings on keys 1, 2, 4 and 8, next to the library's key 9.
    // Keys 3 and 5 lost their targets, and key 6 gave way to the library's own `togglePanel`. Key
    // 8 beats key 7 although the policy is `skipExisting`: a binding saved earlier in the run does
    // not count as existing.
    EXPECT_EQ(bindings,
              (std::unordered_map<HotkeyAction, KeyCombo>{
                  {HotkeyAction(HotkeyAction::Case::togglePanel), KeyCombo{9, Modifiers::command}}, // the library's, kept
                  {HotkeyAction::pasteClip(ClipID(libraryClip)), KeyCombo{1, Modifiers::command}},
                  {HotkeyAction::pasteClip(ClipID(numberedUUID(2))), KeyCombo{2, Modifiers::command}},
                  {HotkeyAction::openPinboard(PinboardID(numberedUUID(10))), KeyCombo{4, Modifiers::command}},
                  // Two bindings of one action, both handed to the store: the later stands.
                  {HotkeyAction::pasteRecent(2), KeyCombo{8, Modifiers::command}},
              }));
}

// Hands the pinboard map in directly, as a run under `duplicate` would produce it: archived board
// 10 became board 77. The hotkey must open the copy, and no binding for number 10 may remain.
TEST(ProfileRestore, AnOpenPinboardHotkeyFollowsItsDuplicatedPinboard)
{
    ArchiveLibrary library;
    const PinboardID copy(numberedUUID(77));
    // The copy is stored first, so the board the hotkey is sent to exists in the library.
    syncWait(library.organization->savePinboard(Pinboard{copy, "Copy", std::nullopt, std::nullopt, 1, std::nullopt, PinboardSort::manual}));
    const std::vector<ProfilesRecord::Hotkey> hotkeys{{HotkeyAction::openPinboard(PinboardID(numberedUUID(10))), 4, 256}};

    syncWait(library.importer().restoreProfiles({}, {}, hotkeys, ConflictPolicy::duplicate, {}, {{numberedUUID(10), copy}}));

    EXPECT_EQ(syncWait(library.profiles->hotkeyBindings()),
              (std::unordered_map<HotkeyAction, KeyCombo>{{HotkeyAction::openPinboard(copy), KeyCombo{4, Modifiers::command}}}));
}

} // namespace
} // namespace tavlo::testing
