/*
 * Runs FTS5's own unicode61 tokenizer on text that belongs to no table. The constructor opens an
 * in-memory connection, obtains the FTS5 interface through it and creates one tokenizer instance;
 * tokenize then hands that instance a text and passes each token on to the caller's function. The
 * connection stays open for as long as the instance lives, and a mutex lets one text through at a
 * time.
 */
#include "TavloStorage/FullTextTokenizer.h"

#include "Platform/Database/DatabaseError.h"

#include <sqlite3.h>

#include <array>

namespace tavlo {

namespace {

// The tokenizer arguments of clip_search.
constexpr std::array<const char*, 2> tokenizerArguments{"remove_diacritics", "2"};

[[noreturn]] void fail(const std::string& what)
{
    throw DatabaseError(SQLITE_ERROR, "The full-text tokenizer could not be made: " + what);
}

} // namespace

struct FullTextTokenizer::State {
    // A private in-memory connection: the tokenizer belongs to its FTS5 module.
    sqlite3* handle = nullptr;
    fts5_tokenizer methods{};
    Fts5Tokenizer* tokenizer = nullptr;

    // The tokenizer goes first, while the connection that owns its module is still open. This also
    // runs when the constructor throws halfway: a null tokenizer is skipped, and closing a null
    // handle does nothing.
    ~State()
    {
        if (tokenizer)
            methods.xDelete(tokenizer);
        sqlite3_close_v2(handle);
    }
};

FullTextTokenizer::FullTextTokenizer() : state_(std::make_unique<State>())
{
    if (sqlite3_open_v2(":memory:", &state_->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        fail("no in-memory database");
    fts5_api* api = nullptr;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(state_->handle, "SELECT fts5(?1)", -1, &statement, nullptr) != SQLITE_OK)
        fail("SQLite has no FTS5");
    // Stepping the statement makes fts5() write the interface's address into `api`. The pointer
    // type name must match exactly, or `api` stays null, which is why `api` is checked and not the
    // result of the step.
    sqlite3_bind_pointer(statement, 1, static_cast<void*>(&api), "fts5_api_ptr", nullptr);
    sqlite3_step(statement);
    sqlite3_finalize(statement);
    if (!api)
        fail("SQLite has no FTS5 interface");
    void* userData = nullptr;
    if (api->xFindTokenizer(api, "unicode61", &userData, &state_->methods) != SQLITE_OK)
        fail("FTS5 has no unicode61 tokenizer");
    const char* arguments[] = {tokenizerArguments[0], tokenizerArguments[1]};
    if (state_->methods.xCreate(userData, arguments, static_cast<int>(tokenizerArguments.size()), &state_->tokenizer) != SQLITE_OK)
        fail("unicode61 refused its arguments");
}

// Defaulted here and not in the header, because unique_ptr needs the complete State to delete it.
FullTextTokenizer::~FullTextTokenizer() = default;

void FullTextTokenizer::tokenize(std::string_view text, const std::function<void(std::string_view)>& token) const
{
    if (text.empty())
        return;
    // Held while `token` runs too, so `token` must not call tokenize on the same object.
    std::lock_guard turn(tokenizing_);
    auto callback = [](void* context, int, const char* bytes, int length, int, int) -> int {
        (*static_cast<const std::function<void(std::string_view)>*>(context))(std::string_view(bytes, static_cast<std::size_t>(length)));
        // Any other result would make FTS5 stop before the remaining tokens.
        return SQLITE_OK;
    };
    state_->methods.xTokenize(state_->tokenizer, const_cast<std::function<void(std::string_view)>*>(&token), FTS5_TOKENIZE_DOCUMENT,
                              text.data(), static_cast<int>(text.size()), callback);
}

} // namespace tavlo
