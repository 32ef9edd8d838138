/*
 * Checks how a thrown error becomes the code and optional detail that a user is shown. One table
 * feeds ready-made exceptions of many unrelated types to UserFacingIssue::classify and compares
 * the complete result. A second test fixes the spelling by which codes are read back and shows
 * that the detail counts in comparisons, on which the table relies. The last test obtains its
 * errors from a real library instead, first by asking for an unknown clip and then by opening a
 * database file that has been overwritten.
 */
#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Database/DatabaseError.h"
#include "TavloAppCore/AppCoreTesting.h"
#include "TavloAppCore/PanelOpenError.h"
#include "TavloAppCore/UserFacingIssue.h"
#include "TavloDomain/HeldCopyError.h"
#include "TavloDomain/MediaError.h"
#include "TavloDomain/PasteError.h"
#include "TavloDomain/StorageError.h"
#include "TavloDomain/TemplateSyntaxError.h"
#include "TavloDomain/TransformError.h"
#include "TavloStorage/ClipRepository.h"
#include "TavloStorage/LibraryFixture.h"
#include "TavloSystem/PasteboardError.h"
#include "TavloSystem/SecurityError.h"
#include "TavloSystem/SynthesisError.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <ios>
#include <stdexcept>
#include <system_error>

namespace tavlo {
namespace {

using Code = UserFacingIssue::Code;
using testing::unknown;

// Holding the error as an exception_ptr lets one table mix types without a common base, down to
// the plain int in its last row. The name serves only to identify the row in a failure message.
struct Classification {
    const char* name;
    std::exception_ptr error;
    UserFacingIssue issue;
};

// For results without a detail. A row that expects one spells out the whole issue or uses
// unknown(), since the comparison includes the detail.
UserFacingIssue issue(Code code)
{
    return {code, std::nullopt};
}
// Builds the cases that carry no further data; those with a clip, digest or text come from
// StorageError's named functions.
StorageError storage(StorageError::Case errorCase)
{
    return StorageError(errorCase);
}

// Errors that wrap or derive from others need care here. A HeldCopyError is judged by the error
// inside it, so a full database gives storageFull. A filesystem_error is a system_error and is
// judged by its error code. A system_error in the iostream category is not treated as an errno
// value and reports "system_error", whereas EACCES reports "POSIXError".
TEST(UserFacingIssueTest, ClassifiesEveryErrorOfTheProgram)
{
    using Storage = StorageError::Case;
    // A random identifier will do, because the expected issues of the rows that use it contain no
    // detail in which it could appear.
    const ClipID clip(UUID::random());
    // Equal codes may differ in their detail: sealingFailed and sealedContentUnavailable share a
    // code, but the first also keeps its name. Transform errors pass on their own message, while a
    // template error gives the fixed word "template" and none of its arguments. Types without a
    // rule of their own fall back to unknown with a type name, as out_of_range does, and that is
    // the name of the thrown type rather than of a base class.
    const std::vector<Classification> table{
        {"clip not found", std::make_exception_ptr(StorageError::clipNotFound(clip)), issue(Code::clipUnavailable)},
        {"representation not found", std::make_exception_ptr(StorageError::representationNotFound({clip, 0, "public.png", 4})),
         issue(Code::clipUnavailable)},
        {"blob missing", std::make_exception_ptr(StorageError::blobMissing(Digest::sha256("x"))), issue(Code::clipUnavailable)},
        {"blob write failed", std::make_exception_ptr(StorageError::blobWriteFailed(Digest::sha256("x"))), issue(Code::storageFull)},
        {"corrupt record", std::make_exception_ptr(StorageError::corruptRecord("clip.kind")), issue(Code::databaseDamaged)},
        {"not found", std::make_exception_ptr(storage(Storage::notFound)), issue(Code::clipUnavailable)},
        {"invalid name", std::make_exception_ptr(storage(Storage::invalidName)), unknown("invalidName")},
        {"tag name taken", std::make_exception_ptr(storage(Storage::tagNameTaken)), unknown("tagNameTaken")},
        {"abbreviation taken", std::make_exception_ptr(storage(Storage::abbreviationTaken)), unknown("abbreviationTaken")},
        {"hotkey taken", std::make_exception_ptr(storage(Storage::hotkeyTaken)), unknown("hotkeyTaken")},
        {"smart pinboard", std::make_exception_ptr(storage(Storage::smartPinboardIsReadOnly)), unknown("smartPinboardIsReadOnly")},
        {"sealing failed", std::make_exception_ptr(storage(Storage::sealingFailed)), {Code::sealedContentUnavailable, "sealingFailed"}},
        {"sealed content", std::make_exception_ptr(storage(Storage::sealedContentUnavailable)), issue(Code::sealedContentUnavailable)},
        {"panel nothing to open", std::make_exception_ptr(PanelOpenError::nothingToOpen()), issue(Code::clipUnavailable)},
        {"paste payload", std::make_exception_ptr(PasteError::payloadUnavailable()), issue(Code::clipUnavailable)},
        {"paste write", std::make_exception_ptr(PasteError::pasteboardWriteFailed()), unknown("pasteboardWriteFailed")},
        {"transform", std::make_exception_ptr(TransformError::invalidInput("Not valid JSON")), {Code::transformFailed, "Not valid JSON"}},
        {"transform without message", std::make_exception_ptr(TransformError::notApplicable("")), {Code::transformFailed, ""}},
        {"media file", std::make_exception_ptr(MediaError(MediaError::Case::fileUnavailable)), issue(Code::fileMissing)},
        {"media decoding", std::make_exception_ptr(MediaError(MediaError::Case::undecodableImage)), unknown("media")},
        {"media writing", std::make_exception_ptr(MediaError(MediaError::Case::writeFailed)), unknown("media")},
        {"not trusted", std::make_exception_ptr(SynthesisError(SynthesisError::Code::notTrusted)), issue(Code::accessibilityMissing)},
        {"secure input", std::make_exception_ptr(SynthesisError(SynthesisError::Code::secureInputActive)), issue(Code::secureInput)},
        {"event creation", std::make_exception_ptr(SynthesisError(SynthesisError::Code::eventCreationFailed)),
         unknown("eventCreationFailed")},
        {"pasteboard write", std::make_exception_ptr(PasteboardError::writeFailed()), unknown("pasteboardWriteFailed")},
        {"pasteboard changed", std::make_exception_ptr(PasteboardError::changedDuringRead()), unknown("pasteboardRead")},
        {"pasteboard superseded", std::make_exception_ptr(PasteboardError::superseded()), unknown("pasteboardRead")},
        {"pasteboard timed out", std::make_exception_ptr(PasteboardError::readTimedOut({})), unknown("pasteboardRead")},
        {"template",
         std::make_exception_ptr(TemplateSyntaxError(TemplateSyntaxError::Case::snippetCycle, "A", 3)),
         {Code::transformFailed, "template"}},
        {"database corrupt", std::make_exception_ptr(DatabaseError(SQLITE_CORRUPT, "malformed")), issue(Code::databaseDamaged)},
        {"database no database", std::make_exception_ptr(DatabaseError(SQLITE_NOTADB, "not a database")), issue(Code::databaseDamaged)},
        {"database full", std::make_exception_ptr(DatabaseError(SQLITE_FULL, "full")), issue(Code::storageFull)},
        {"a copy held while the database is full",
         std::make_exception_ptr(HeldCopyError(std::make_exception_ptr(DatabaseError(SQLITE_FULL, "full")))), issue(Code::storageFull)},
        {"database busy", std::make_exception_ptr(DatabaseError(SQLITE_BUSY_SNAPSHOT, "busy")), unknown("DatabaseError")},
        {"no such file", std::make_exception_ptr(std::system_error(ENOENT, std::generic_category())), issue(Code::fileMissing)},
        {"no space", std::make_exception_ptr(std::system_error(ENOSPC, std::system_category())), issue(Code::storageFull)},
        {"file system no space",
         std::make_exception_ptr(std::filesystem::filesystem_error("write", std::make_error_code(std::errc::no_space_on_device))),
         issue(Code::storageFull)},
        {"other errno", std::make_exception_ptr(std::system_error(EACCES, std::generic_category())), unknown("POSIXError")},
        {"other category", std::make_exception_ptr(std::system_error(std::make_error_code(std::io_errc::stream))), unknown("system_error")},
        {"security", std::make_exception_ptr(SecurityError::secretStore(SecretStoreStatus::interactionNotAllowed)),
         unknown("SecurityError")},
        {"cancellation", std::make_exception_ptr(CancellationError()), unknown("CancellationError")},
        {"standard", std::make_exception_ptr(std::out_of_range("index")), unknown("out_of_range")},
        {"not an exception", std::make_exception_ptr(42), unknown("int")},
    };
    // The loop continues after a mismatch, so one run reports all the rows that a changed rule
    // affects.
    for (const Classification& row : table) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(UserFacingIssue::classify(row.error), row.issue);
    }
}

TEST(UserFacingIssueTest, CodesAreReadByTheirExactCaseNames)
{
    EXPECT_EQ(fromRawValue<Code>("storageFull"), Code::storageFull);
    EXPECT_EQ(fromRawValue<Code>("sealedContentUnavailable"), Code::sealedContentUnavailable);
    // No spelling but the exact one is accepted: a capital first letter fails, and so does a name
    // in lower case throughout.
    EXPECT_EQ(fromRawValue<Code>("StorageFull"), std::nullopt);
    EXPECT_EQ(fromRawValue<Code>("storagefull"), std::nullopt);
    // An issue without a detail must not equal one that has a detail. If it did, the table could
    // not tell issue(code) from the same code with a detail added.
    EXPECT_NE((UserFacingIssue{Code::clipUnavailable, std::nullopt}), (UserFacingIssue{Code::clipUnavailable, ""}));
}

TEST(UserFacingIssueTest, ALibraryThatLostAClipOrWasOverwrittenSaysSo)
{
    testing::LibraryFixture library;
    {
        // The inner block releases the repository, which was given the library's database, before
        // the library is closed below.
        const auto clips = std::make_shared<ClipRepository>(library.database, library.blobs, library.time, library.sealer);
        std::exception_ptr missing;
        try {
            // syncWait rethrows the task's error here, and current_exception keeps it with its
            // original type, so classify sees what a caller of the repository would catch.
            syncWait(clips->snapshot(ClipID(UUID::random())));
        } catch (...) {
            missing = std::current_exception();
        }
        // Stops the test if nothing was thrown, so that classify is not handed a null pointer.
        ASSERT_TRUE(missing);
        EXPECT_EQ(UserFacingIssue::classify(missing), issue(Code::clipUnavailable));
    }

    // Closing comes first so that the library's connection is not still using the file while it is
    // overwritten.
    library.close();
    const std::filesystem::path file = library.paths.database;
    // SQLite reads a leftover write-ahead log together with the main file, and valid pages in it
    // could hide the damage. Removing a file that does not exist is no error, so it does not
    // matter which of the two closing left behind.
    for (const char* side : {"-wal", "-shm"})
        std::filesystem::remove(file.string() + side);
    // The content must be wrong rather than missing: SQLite accepts an empty file as a new
    // database, but 8192 times 'x' lacks its file header. The temporary stream closes at the end
    // of the statement, so the bytes are written before the file is opened again.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(8192, 'x');
    std::exception_ptr damaged;
    try {
        TavloDatabase::open(library.paths, BackgroundScheduling{library.clock, library.executor});
    } catch (...) {
        damaged = std::current_exception();
    }
    ASSERT_TRUE(damaged);
    EXPECT_EQ(UserFacingIssue::classify(damaged), issue(Code::databaseDamaged));
}

} // namespace
} // namespace tavlo
