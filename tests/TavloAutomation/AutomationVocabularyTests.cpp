// The vocabulary every automation front end shares: each command's access and confirmation, the
// ledger detail, the clients' raw values, the errors' codes and messages (which the command-line
// channel carries as plain strings), and the control-character test.
#include "DomainFakes/SampleSummaries.h"
#include "TavloAutomation/AutomationCommand.h"
#include "TavloAutomation/AutomationError.h"
#include "TavloAutomation/ControlCharacters.h"
#include "TavloIPC/IPCErrorCode.h"

#include "Platform/Database/DatabaseError.h"
#include "TavloDomain/HeldCopyError.h"
#include "TavloDomain/StorageError.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cerrno>

#include <unordered_set>

namespace tavlo {
namespace {

using C = AutomationCommand;

TEST(AutomationCommand, EachCommandHasItsAccessAndConfirmation)
{
    // The ids just have to be valid: access and confirmation follow from the kind of command and
    // the length of its lists, without a library in which to look anything up.
    const ClipID clip = testing::clip(1);
    const PinboardID board(testing::numberedUUID(2));
    const TransformChainID chain(testing::numberedUUID(3));
    struct Case {
        AutomationCommand command;
        const char* verb;
        std::optional<std::int64_t> count;
        bool requiresUnlocked;
        bool needsConfirmation;
    };
    // The count is the number of things a command touches: 1 for a single clip or a chain run, the
    // length of the list for Enqueue and DeleteClips, so three texts give 3 and an empty list
    // gives 0, and none where counting has no meaning. In these rows a command that needs the
    // application unlocked also needs confirmation, but not the reverse: CreateClip, Resume and
    // PasteClipboard ask for confirmation alone.
    const Case cases[] = {
        {{C::Search{"type:link"}}, "openPanel", std::nullopt, false, false},
        {{C::ShowClip{clip}}, "showClip", 1, false, false},
        {{C::ShowPinboard{board}}, "showPinboard", std::nullopt, false, false},
        {{C::ShowPinboardNamed{"Work"}}, "showPinboard", std::nullopt, false, false},
        {{C::Pause{15}}, "pause", std::nullopt, false, false},
        {{C::Pause{std::nullopt}}, "pause", std::nullopt, false, false},
        {{C::RunChain{chain}}, "runChain", 1, true, true},
        {{C::RunChainNamed{"Tidy"}}, "runChain", 1, true, true},
        {{C::CreateClip{"text"}}, "createClip", 1, false, true},
        {{C::Enqueue{{"a", "b", "c"}}}, "enqueue", 3, false, false},
        {{C::Enqueue{{}}}, "enqueue", 0, false, false},
        {{C::DeleteClips{{clip, testing::clip(2)}}}, "delete", 2, true, true},
        {{C::DeleteClips{{}}}, "delete", 0, true, true},
        {{C::StartQueue{}}, "startQueue", std::nullopt, false, false},
        {{C::PasteNext{}}, "pasteNext", std::nullopt, true, true},
        {{C::Resume{}}, "resume", std::nullopt, false, true},
        {{C::ClearQueue{}}, "clearQueue", std::nullopt, false, false},
        {{C::PasteClipboard{}}, "pasteClipboard", std::nullopt, false, true},
        {{C::ClearHistory{}}, "clearHistory", std::nullopt, true, true},
        {{C::Shortcut{HotkeyAction(HotkeyAction::Case::skipInQueue)}}, "shortcut", std::nullopt, false, false},
    };
    std::unordered_set<std::size_t> covered;
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.verb);
        // The client is carried into the access unchanged and has no influence on the verb, the
        // count or the need to be unlocked.
        for (AutomationClient client : allCases<AutomationClient>()) {
            EXPECT_EQ(testCase.command.access(client),
                      (AutomationAccess{client, testCase.verb, testCase.count, testCase.requiresUnlocked}));
        }
        EXPECT_EQ(testCase.command.needsConfirmation(), testCase.needsConfirmation);
        // The set holds the index of each alternative seen, so the two rows for Pause count once.
        covered.insert(testCase.command.value.index());
    }
    // A command added to the variant without a row above makes the set too small, and the test
    // fails until its access and confirmation are written down.
    EXPECT_EQ(covered.size(), std::variant_size_v<C::Value>);
}

// The detail is the client's raw value, a colon and the verb, followed by " count:" and the number
// when there is one. The need to be unlocked is not part of it.
TEST(AutomationAccess, TheLedgerDetailNamesClientVerbAndCount)
{
    struct Case {
        AutomationAccess access;
        const char* detail;
    };
    // The pause row shows that a command's own values stay out of the ledger: five minutes leave
    // just "cli:pause". Large counts are written as bare digits, 1000000 without separators.
    const Case cases[] = {
        {{AutomationClient::urlScheme, "openPanel", std::nullopt, false}, "url:openPanel"},
        {{AutomationClient::cli, "delete", 3, true}, "cli:delete count:3"},
        {{AutomationClient::appleScript, "runChain", 1, true}, "applescript:runChain count:1"},
        {{AutomationClient::shortcuts, "enqueue", 0, false}, "shortcuts:enqueue count:0"},
        {C{C::Pause{5}}.access(AutomationClient::cli), "cli:pause"},
        {{AutomationClient::cli, "push", 1'000'000, false}, "cli:push count:1000000"},
    };
    for (const Case& testCase : cases)
        EXPECT_EQ(testCase.access.ledgerDetail(), testCase.detail);

    // A count of 0 is a count: it differs from none.
    const AutomationAccess none{AutomationClient::cli, "delete", std::nullopt, true};
    const AutomationAccess zero{AutomationClient::cli, "delete", 0, true};
    EXPECT_NE(none, zero);
    EXPECT_NE(none.ledgerDetail(), zero.ledgerDetail());
}

// Two raw values differ from their enumerators' names: urlScheme is "url" and appleScript is
// "applescript". The match is exact, so other capitals or the enumerator's name find nothing. The
// same values begin the ledger details, so changing one would change what is written there.
TEST(AutomationClient, RawValuesAreExact)
{
    const std::pair<const char*, std::optional<AutomationClient>> cases[] = {
        {"cli", AutomationClient::cli},
        {"shortcuts", AutomationClient::shortcuts},
        {"url", AutomationClient::urlScheme},
        {"applescript", AutomationClient::appleScript},
        {"URL", std::nullopt},
        {"urlScheme", std::nullopt},
        {"appleScript", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, client] : cases)
        EXPECT_EQ(fromRawValue<AutomationClient>(text), client) << text;
    // The order of the clients is fixed here as well as their number.
    EXPECT_EQ(allCases<AutomationClient>(),
              (std::array{AutomationClient::cli, AutomationClient::shortcuts, AutomationClient::urlScheme, AutomationClient::appleScript}));
}

TEST(AutomationError, CodesKeysAndMessagesAreFixedAndMatchTheChannelsCodes)
{
    struct Case {
        AutomationError error;
        const char* code;
        const char* key;
        const char* message;
    };
    // The rows stand in the order of AutomationError::allCases, since the loop below pairs the two
    // by position.
    const Case cases[] = {
        {AutomationError::notFound(), "automation.not_found", "automation.error.notFound", "Tavlo could not find that item."},
        {AutomationError::sensitiveClip(), "automation.sensitive_clip", "automation.error.sensitiveClip",
         "That clip is sensitive, so Tavlo keeps it hidden."},
        {AutomationError::noText(), "automation.no_text", "automation.error.noText", "That clip has no text."},
        {AutomationError::invalidArgument(), "automation.invalid_argument", "automation.error.invalidArgument",
         "A value is missing or out of range."},
        {AutomationError::permissionRequired(), "automation.permission_required", "automation.error.permissionRequired",
         "Copied to the clipboard. Tavlo needs Accessibility access to paste."},
        {AutomationError::disabled(), "automation.disabled", "automation.error.disabled",
         "This kind of automation is turned off in Tavlo's settings."},
        {AutomationError::locked(), "automation.locked", "automation.error.locked", "Tavlo is locked. Unlock Tavlo and try again."},
        {AutomationError::failed(), "automation.failed", "automation.error.failed", "Tavlo could not complete the request."},
        {AutomationError::storageFull(), "automation.storage_full", "automation.error.storageFull",
         "Tavlo could not store that: the disk that holds its library is full. Free some space and try again."},
        {AutomationError::libraryNeedsRepair(), "automation.library_needs_repair", "automation.error.libraryNeedsRepair",
         "Tavlo's library is damaged and needs repair. Choose a way on in Tavlo's window."},
        {AutomationError::libraryUnwritable(), "automation.library_unwritable", "automation.error.libraryUnwritable",
         "Tavlo cannot write to its library. Tavlo's window says why and what to do."},
        {AutomationError::copyHeld(), "automation.copy_held", "automation.error.copyHeld",
         "Tavlo keeps that in memory: its library cannot store it now. Tavlo stores it by itself as soon as the library can "
         "(free space on its disk, or repair it in Tavlo's window), so there is no need to send it again. Only if Tavlo quits "
         "while the library still cannot store it is it lost."},
    };
    // This has to stop the test and not merely note a failure: the loop uses one index for both
    // arrays, and with more rows than cases it would read past the end of allCases.
    ASSERT_EQ(std::size(cases), std::size(AutomationError::allCases));
    // One index walks three lists: these rows, allCases and, through the cast, the values of
    // IPCErrorCode. Index 6 must therefore be "locked" in each of them, and a new error has to
    // take the same place in all three.
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        const Case& testCase = cases[index];
        SCOPED_TRACE(testCase.code);
        EXPECT_EQ(testCase.error.errorCase(), AutomationError::allCases[index]);
        EXPECT_EQ(testCase.error.code(), testCase.code);
        EXPECT_EQ(testCase.error.resourceKey(), testCase.key);
        EXPECT_EQ(testCase.error.message(), testCase.message);
        // The text behind what() is a C string, so its characters are compared; EXPECT_EQ would
        // compare the two pointers.
        EXPECT_STREQ(testCase.error.what(), testCase.message);
        // The channel knows the same code as a string, case for case.
        EXPECT_EQ(rawValue(static_cast<IPCErrorCode>(index)), testCase.code);
    }
    // The channel holds its own copy of this message, and this check keeps the two alike.
    EXPECT_EQ(IPCErrorMessage::failed, AutomationError::failed().message());
}

TEST(AutomationError, AFullDiskIsToldAsSuchAndEveryOtherFailureAsFailed)
{
    // A full disk shows itself in two ways, as SQLITE_FULL from the database or as ENOSPC from
    // writing a blob, and both become storageFull. The same blob error with EACCES is a plain
    // failure, so the error number decides. An error that is already an AutomationError passes
    // through unchanged. For a held copy the outer type decides: the cause inside is a full disk,
    // yet the result is copyHeld.
    const std::pair<std::exception_ptr, AutomationError> cases[] = {
        {std::make_exception_ptr(DatabaseError(SQLITE_FULL, "database or disk is full")), AutomationError::storageFull()},
        {std::make_exception_ptr(StorageError::blobWriteFailed(Digest::sha256("x"), ENOSPC)), AutomationError::storageFull()},
        {std::make_exception_ptr(StorageError::blobWriteFailed(Digest::sha256("x"), EACCES)), AutomationError::failed()},
        {std::make_exception_ptr(DatabaseError(SQLITE_CORRUPT, "malformed")), AutomationError::failed()},
        {std::make_exception_ptr(AutomationError::locked()), AutomationError::locked()},
        // Held until the library takes it: not lost, so not to be sent again.
        {std::make_exception_ptr(HeldCopyError(std::make_exception_ptr(DatabaseError(SQLITE_FULL, "database or disk is full")))),
         AutomationError::copyHeld()},
    };
    for (const auto& [failure, expected] : cases)
        EXPECT_EQ(AutomationError::of(failure), expected) << expected.code();
    // The user's message leaves out the system's reason, so the exception's own text has to carry
    // it; the words looked for are the system's for ENOSPC.
    EXPECT_NE(std::string(StorageError::blobWriteFailed(Digest::sha256("x"), ENOSPC).what()).find("No space left on device"),
              std::string::npos)
        << "the log says why the blob was not written";
}

TEST(ControlCharacters, EveryControlCharacterButTheTabCounts)
{
    // The rows mark the edges of the range. U+0085 and U+009F count although each takes two bytes,
    // while U+00A0, the very next character after U+009F, does not. An invisible character such as
    // U+200B is no control character either. A lead byte with nothing after it, as in the last
    // row, is not valid UTF-8 and counts as one. The length 8 for the nul row is needed because a
    // string made from the bare literal would end at the nul.
    const std::pair<std::string, bool> cases[] = {
        {"", false},
        {"plain words", false},
        {"tab\there", false},
        {"line\nfeed", true},
        {"carriage\rreturn", true},
        {std::string("nul\0byte", 8), true},
        {"delete\x7f", true},
        {"c1 \xC2\x85 next line", true},
        {"c1 \xC2\x9F", true},
        {"no-break\xC2\xA0space", false},
        {"zero\xE2\x80\x8Bwidth", false},
        {"emoji \xF0\x9F\x98\x80", false},
        {"broken \xC3", true},
    };
    for (const auto& [text, control] : cases)
        EXPECT_EQ(containsControlCharacter(text), control) << text;
}

} // namespace
} // namespace tavlo
