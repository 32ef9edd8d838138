/*
 * Gives each automation error its fixed texts and sorts arbitrary failures into those errors. The
 * accessors use the numeric value of the case as an index into one constant table, so enum,
 * `allCases` and table have to keep the same order. `of` works by rethrowing the captured
 * exception and letting the catch clauses pick the case.
 */
#include "TavloAutomation/AutomationError.h"

#include "Platform/Database/DatabaseError.h"
#include "TavloDomain/HeldCopyError.h"
#include "TavloDomain/StorageError.h"

#include <sqlite3.h>

#include <cerrno>

namespace tavlo {

namespace {

struct Texts {
    std::string_view code;
    std::string_view key;
    // Has to view a whole string literal: `what()` hands out its data pointer as a C string and so
    // relies on the terminating null.
    std::string_view message;
};

// In the order of the cases.
constexpr Texts texts[] = {
    {"automation.not_found", "automation.error.notFound", "Tavlo could not find that item."},
    {"automation.sensitive_clip", "automation.error.sensitiveClip", "That clip is sensitive, so Tavlo keeps it hidden."},
    {"automation.no_text", "automation.error.noText", "That clip has no text."},
    {"automation.invalid_argument", "automation.error.invalidArgument", "A value is missing or out of range."},
    {"automation.permission_required", "automation.error.permissionRequired",
     "Copied to the clipboard. Tavlo needs Accessibility access to paste."},
    {"automation.disabled", "automation.error.disabled", "This kind of automation is turned off in Tavlo's settings."},
    {"automation.locked", "automation.error.locked", "Tavlo is locked. Unlock Tavlo and try again."},
    {"automation.failed", "automation.error.failed", "Tavlo could not complete the request."},
    {"automation.storage_full", "automation.error.storageFull",
     "Tavlo could not store that: the disk that holds its library is full. Free some space and try again."},
    {"automation.library_needs_repair", "automation.error.libraryNeedsRepair",
     "Tavlo's library is damaged and needs repair. Choose a way on in Tavlo's window."},
    {"automation.library_unwritable", "automation.error.libraryUnwritable",
     "Tavlo cannot write to its library. Tavlo's window says why and what to do."},
    {"automation.copy_held", "automation.error.copyHeld",
     "Tavlo keeps that in memory: its library cannot store it now. Tavlo stores it by itself as soon as the library can "
     "(free space on its disk, or repair it in Tavlo's window), so there is no need to send it again. Only if Tavlo quits "
     "while the library still cannot store it is it lost."},
};
// Compares the counts only, so two swapped rows would still compile and give wrong texts. A new
// case needs its enumerator, its place in `allCases` and its row here.
static_assert(std::size(texts) == std::size(AutomationError::allCases));

// Case::locked, for example, has the value 6 and so picks the seventh row, "automation.locked".
const Texts& textsOf(AutomationError::Case errorCase)
{
    return texts[static_cast<std::size_t>(errorCase)];
}

} // namespace

// The pointer must hold an exception, since rethrowing a null one is undefined. Cases such as
// locked or libraryNeedsRepair come out only if the failure already was an AutomationError.
AutomationError AutomationError::of(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const AutomationError& error) {
        // An error that is already classified keeps its case.
        return error;
    } catch (const HeldCopyError&) {
        return copyHeld();
    } catch (const DatabaseError& error) {
        return error.primaryCode() == SQLITE_FULL ? storageFull() : failed();
    } catch (const StorageError& error) {
        // Both conditions must hold: a blob write that failed with EACCES, or another storage
        // error that carries ENOSPC, becomes failed.
        const bool full = error.errorCase() == StorageError::Case::blobWriteFailed && error.systemError() == ENOSPC;
        return full ? storageFull() : failed();
    } catch (...) {
        return failed();
    }
}

std::string_view AutomationError::code() const
{
    return textsOf(case_).code;
}

std::string_view AutomationError::resourceKey() const
{
    return textsOf(case_).key;
}

std::string_view AutomationError::message() const
{
    return textsOf(case_).message;
}

} // namespace tavlo
