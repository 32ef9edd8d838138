/*
 * Runs SQLite's incremental check in slices over a read-only connection that the object owns. The
 * constructor opens both, and each step() call advances the check, gathers its messages in
 * problems_ and releases the read transaction, until it answers false or throws.
 */
#include "Platform/Database/IncrementalIntegrityCheck.h"

#include "Platform/Concurrency/ThreadProcessorTime.h"
#include "Platform/Database/Connection.h"
#include "Platform/Database/DatabaseError.h"

#include <sqlite3.h>
#include <sqlite3intck.h>

namespace tavlo {

namespace {

// Past this many lines the check stops collecting: one is enough to call the file damaged.
constexpr std::size_t keptProblems = 16;

} // namespace

void IncrementalIntegrityCheck::Closer::operator()(sqlite3_intck* check) const noexcept
{
    sqlite3_intck_close(check);
}

IncrementalIntegrityCheck::IncrementalIntegrityCheck(const std::filesystem::path& file)
    : connection_(Connection::open(file, ConnectionOptions{.readOnly = true, .readsSchema = false}))
{
    sqlite3_intck* check = nullptr;
    if (const int code = sqlite3_intck_open(connection_->handle(), "main", &check); code != SQLITE_OK)
        throw DatabaseError(code, "The integrity check of '" + file.string() + "' could not start");
    check_.reset(check);
}

// Defined here, where Connection is a complete type, as its unique_ptr needs. Members are
// destroyed in reverse order, so the check closes before the connection it runs on.
IncrementalIntegrityCheck::~IncrementalIntegrityCheck() = default;

bool IncrementalIntegrityCheck::step(std::chrono::nanoseconds budget, std::chrono::steady_clock::duration longest)
{
    const auto spent = threadProcessorTime() + budget;
    const auto deadline = std::chrono::steady_clock::now() + longest;
    // Both limits are looked at between steps only, so a single long step can overrun them.
    const auto sliceLasts = [&] { return threadProcessorTime() < spent && std::chrono::steady_clock::now() < deadline; };
    int code = SQLITE_OK;
    while (code == SQLITE_OK && sliceLasts()) {
        code = sqlite3_intck_step(check_.get());
        if (code != SQLITE_OK)
            break;
        // Once the list is full the stepping goes on, but further messages are dropped.
        if (const char* message = sqlite3_intck_message(check_.get()); message && problems_.size() < keptProblems)
            problems_.emplace_back(message);
    }
    if (code == SQLITE_OK)
        code = sqlite3_intck_unlock(check_.get());
    if (code == SQLITE_OK)
        return true;
    // SQLITE_DONE arrives here as well as failures; for a finished check sqlite3_intck_error
    // answers SQLITE_OK.
    const char* message = nullptr;
    const int error = sqlite3_intck_error(check_.get(), &message);
    if (error == SQLITE_OK)
        return false;
    // The check reports damage as findings; an error that is damage all the same counts as one.
    const DatabaseError failure(error, std::string("The integrity check failed: ") + (message ? message : "unknown error"));
    if (!failure.isCorruption())
        throw failure;
    // Added whatever the length of the list, so the reason the check ended is kept even after
    // sixteen findings.
    problems_.emplace_back(failure.message());
    return false;
}

} // namespace tavlo
