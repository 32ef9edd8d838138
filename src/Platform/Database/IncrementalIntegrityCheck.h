// SQLite's incremental integrity check of one database file, a slice at a time.
//
// Unlike PRAGMA quick_check, which reads the whole file in one read transaction (seconds at a
// million clips, the write-ahead log kept from starting over all the while), the check goes object
// by object and row by row, and lets go of its read transaction between slices; each slice opens a
// new one where the last stopped. It finds the damage an application meets (a page that is no
// b-tree page, an index that lost rows of its table, a tree that points outside the file), not
// every kind PRAGMA integrity_check reports. Runs on a read-only connection of its own, on the
// caller's thread; one thread at a time.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct sqlite3_intck;

namespace tavlo {

class Connection;

class IncrementalIntegrityCheck {
public:
    // Throws DatabaseError when the file cannot be opened.
    explicit IncrementalIntegrityCheck(const std::filesystem::path& file);
    ~IncrementalIntegrityCheck();
    IncrementalIntegrityCheck(const IncrementalIntegrityCheck&) = delete;
    IncrementalIntegrityCheck& operator=(const IncrementalIntegrityCheck&) = delete;

    // Checks until this thread has spent `budget` of its processor time on it, or `longest` has
    // passed on the wall clock, then ends its read transaction: a slice does the same work on a
    // busy machine as on an idle one, and a thread the machine starves still lets go of its
    // snapshot in time. False once the whole file is checked. Throws DatabaseError for a failure
    // that is no finding (the file went away).
    bool step(std::chrono::nanoseconds budget, std::chrono::steady_clock::duration longest);
    // What was found wrong so far, one line each.
    const std::vector<std::string>& problems() const { return problems_; }

private:
    struct Closer {
        void operator()(sqlite3_intck* check) const noexcept;
    };

    std::unique_ptr<Connection> connection_;
    std::unique_ptr<sqlite3_intck, Closer> check_;
    std::vector<std::string> problems_;
};

} // namespace tavlo
