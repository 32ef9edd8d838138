// The classification table: one rule per error type of the program, tried in the order below.
//
// Errors of the system and the database layer get rules of their own on this desktop: a file-system
// error (std::system_error, std::filesystem::filesystem_error) is classified by its errno, and the
// database layer's error by SQLite's result code, so a damaged or full library is reported as such
// rather than as an unknown error.
#include "TavloAppCore/UserFacingIssue.h"

#include "Platform/Database/DatabaseError.h"
#include "Platform/Log/ErrorTypeName.h"
#include "TavloAppCore/PanelOpenError.h"
#include "TavloDomain/MediaError.h"
#include "TavloDomain/PasteError.h"
#include "TavloDomain/HeldCopyError.h"
#include "TavloDomain/StorageError.h"
#include "TavloDomain/TemplateSyntaxError.h"
#include "TavloDomain/TransformError.h"
#include "TavloSystem/PasteboardError.h"
#include "TavloSystem/SynthesisError.h"

#include <sqlite3.h>

#include <cassert>
#include <cerrno>
#include <system_error>

namespace tavlo {
namespace {

using Code = UserFacingIssue::Code;

UserFacingIssue issue(Code code)
{
    return UserFacingIssue{code, std::nullopt};
}
UserFacingIssue unknown(std::string detail)
{
    return UserFacingIssue{Code::unknown, std::move(detail)};
}

// Maps each storage error case to a code. The switch has no default, so a compiler with switch
// warnings can point out a case added later.
UserFacingIssue storageIssue(StorageError::Case errorCase)
{
    using Case = StorageError::Case;
    switch (errorCase) {
    case Case::clipNotFound:
    case Case::representationNotFound:
    case Case::blobMissing:
    case Case::notFound:
        return issue(Code::clipUnavailable);
    case Case::blobWriteFailed:
        return issue(Code::storageFull);
    case Case::corruptRecord:
        return issue(Code::databaseDamaged);
    case Case::invalidName:
    case Case::tagNameTaken:
    case Case::abbreviationTaken:
    case Case::hotkeyTaken:
    case Case::smartPinboardIsReadOnly:
        // These five cases have no code of their own, so the case name travels as the detail.
        return unknown(std::string(StorageError::caseName(errorCase)));
    case Case::sealingFailed:
        // Shares its code with the case below; the detail tells the two apart.
        return UserFacingIssue{Code::sealedContentUnavailable, "sealingFailed"};
    case Case::sealedContentUnavailable:
        return issue(Code::sealedContentUnavailable);
    }
    return unknown("StorageError");
}

UserFacingIssue synthesisIssue(SynthesisError::Code code)
{
    switch (code) {
    case SynthesisError::Code::notTrusted:
        return issue(Code::accessibilityMissing);
    case SynthesisError::Code::secureInputActive:
        return issue(Code::secureInput);
    case SynthesisError::Code::eventCreationFailed:
        return unknown("eventCreationFailed");
    }
    return unknown("SynthesisError");
}

UserFacingIssue databaseIssue(const DatabaseError& error)
{
    // The labels are primary result codes. An extended code such as SQLITE_CORRUPT_INDEX (779)
    // would match none of them; its low byte, 11, is SQLITE_CORRUPT.
    switch (error.primaryCode()) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return issue(Code::databaseDamaged);
    case SQLITE_FULL:
        return issue(Code::storageFull);
    default:
        return unknown("DatabaseError");
    }
}

// Tells whether the error's number can be read as an errno. Other categories number their errors
// independently: std::ios_base::failure is a std::system_error too, but its iostream_category
// value says nothing about the file system.
bool isPOSIXError(const std::system_error& error)
{
    const std::error_category& category = error.code().category();
    return category == std::generic_category() || category == std::system_category();
}

// The type of the error being handled, without its namespace or enclosing class
// ("tavlo::SecurityError" gives "SecurityError").
std::string unqualifiedErrorTypeName()
{
    const std::string name = currentErrorTypeName();
    // The search starts at the first '<', so scopes inside template arguments are not mistaken for
    // the type's own: "tavlo::Box<std::string>" gives "Box<std::string>". Without a '<', find()
    // returns npos and the whole name is searched.
    const std::size_t scope = name.rfind("::", name.find('<'));
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

} // namespace

// Must be called from within a catch block, since std::current_exception() is null elsewhere. Once
// an issue is held, later errors are not even classified, so a loop can call this for each failure
// and end up with the earliest.
void keepFirstIssue(std::optional<UserFacingIssue>& first)
{
    if (!first)
        first = UserFacingIssue::classify(std::current_exception());
}

UserFacingIssue UserFacingIssue::classify(std::exception_ptr error)
{
    assert(error && "classify an error that was thrown");
    // With NDEBUG the assertion above vanishes, and std::rethrow_exception() on a null pointer is
    // undefined behaviour, so null is answered here.
    if (!error)
        return unknown("no error");
    // Rethrowing lets the handlers select by dynamic type. The first match wins, so a rule for a
    // derived type has to stand above the rule for its base; anything derived from
    // std::system_error, for example, belongs before that handler.
    try {
        std::rethrow_exception(error);
    } catch (const StorageError& storage) {
        return storageIssue(storage.errorCase());
    } catch (const HeldCopyError& held) {
        // What keeps the library from taking copies is what the user can act on.
        return classify(held.cause());
    } catch (const PanelOpenError&) {
        return issue(Code::clipUnavailable);
    } catch (const PasteError& paste) {
        // Only a missing payload points at the clip itself. Every other paste error gets the same
        // detail as a failed pasteboard write further down.
        if (paste.errorCase() == PasteError::Case::payloadUnavailable)
            return issue(Code::clipUnavailable);
        return unknown("pasteboardWriteFailed");
    } catch (const TransformError& transform) {
        // The transform's own text becomes the detail, whereas a template syntax error below uses
        // the same code with a fixed word.
        return UserFacingIssue{Code::transformFailed, transform.text()};
    } catch (const MediaError& media) {
        if (media.errorCase() == MediaError::Case::fileUnavailable)
            return issue(Code::fileMissing);
        return unknown("media");
    } catch (const SynthesisError& synthesis) {
        return synthesisIssue(synthesis.code());
    } catch (const PasteboardError& pasteboard) {
        if (pasteboard.errorCase() == PasteboardError::Case::writeFailed)
            return unknown("pasteboardWriteFailed");
        return unknown("pasteboardRead");
    } catch (const TemplateSyntaxError&) {
        return UserFacingIssue{Code::transformFailed, "template"};
    } catch (const DatabaseError& database) {
        return databaseIssue(database);
    } catch (const std::system_error& system) {
        // The category is tested before the number, because comparing a foreign category's value
        // with ENOENT or ENOSPC could report a missing file or full disk by coincidence. Such
        // errors are named by their type instead.
        if (!isPOSIXError(system))
            return unknown(unqualifiedErrorTypeName());
        if (system.code().value() == ENOENT)
            return issue(Code::fileMissing);
        if (system.code().value() == ENOSPC)
            return issue(Code::storageFull);
        // Remaining errno values, such as EACCES, share this one detail; the number itself is not
        // kept.
        return unknown("POSIXError");
    } catch (...) {
        // Also catches thrown values not derived from std::exception. The name has to be taken
        // inside the handler, while the error is still the one being handled.
        return unknown(unqualifiedErrorTypeName());
    }
}

} // namespace tavlo
