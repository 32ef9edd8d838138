// The tokenizer of the clip index ("unicode61 remove_diacritics 2"), taken from FTS5 itself so
// that the relevance sidecar cuts and folds text exactly as the full-text table does.
//
//     FullTextTokenizer tokenizer;
//     tokenizer.tokenize("Café au lait", [](std::string_view token) { ... }); // "cafe", "au", "lait"
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string_view>

struct sqlite3;

namespace tavlo {

class FullTextTokenizer {
public:
    // Throws DatabaseError when SQLite has no FTS5 or the tokenizer cannot be made.
    FullTextTokenizer();
    ~FullTextTokenizer();
    FullTextTokenizer(const FullTextTokenizer&) = delete;
    FullTextTokenizer& operator=(const FullTextTokenizer&) = delete;

    // Calls `token` with each token of `text`, in order, as the index stores it. Safe to call
    // from several threads (calls take turns).
    void tokenize(std::string_view text, const std::function<void(std::string_view)>& token) const;

private:
    struct State;
    std::unique_ptr<State> state_;
    mutable std::mutex tokenizing_;
};

} // namespace tavlo
