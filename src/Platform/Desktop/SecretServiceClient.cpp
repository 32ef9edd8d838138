#include "Platform/Desktop/SecretServiceClient.h"

#include "Platform/Desktop/GObjectPointer.h"

#include <libsecret/secret.h>

#include <cassert>
#include <functional>
#include <mutex>
#include <set>
#include <string_view>
#include <utility>

namespace tavlo {
namespace {

// Our items match on their attributes alone, so other tools (secret-tool) find them too.
const SecretSchema keySchema = {
    "com.pemtar.Tavlo.Key",
    SECRET_SCHEMA_DONT_MATCH_NAME,
    {
        {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
        {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
        {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
    },
};

struct ErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
using ErrorPointer = std::unique_ptr<GError, ErrorFree>;

struct HashTableUnref {
    void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};
using HashTablePointer = std::unique_ptr<GHashTable, HashTableUnref>;

struct ItemListFree {
    void operator()(GList* list) const { g_list_free_full(list, g_object_unref); }
};
using ItemList = std::unique_ptr<GList, ItemListFree>;

struct ValueUnref {
    void operator()(SecretValue* value) const { secret_value_unref(value); }
};
using ValuePointer = std::unique_ptr<SecretValue, ValueUnref>;

// The table borrows the attribute texts; it must not outlive them.
HashTablePointer attributeTable(const SecretServiceClient::Attributes& attributes)
{
    HashTablePointer table(g_hash_table_new(g_str_hash, g_str_equal));
    for (const auto& [name, value] : attributes)
        g_hash_table_insert(table.get(), const_cast<char*>(name.c_str()), const_cast<char*>(value.c_str()));
    return table;
}

// The keyring no longer knows the session we opened: it was restarted, or closed it.
bool isLostSession(GError* error)
{
    if (g_dbus_error_is_remote_error(error)) {
        gchar* name = g_dbus_error_get_remote_error(error);
        const bool noSession = name && std::string_view(name) == "org.freedesktop.Secret.Error.NoSession";
        g_free(name);
        if (noSession)
            return true;
    }
    // GNOME Keyring's own words, for a reply whose error name was lost on the way.
    const std::string_view message = error->message ? error->message : "";
    return message.find("session") != std::string_view::npos && message.find("does not exist") != std::string_view::npos;
}

SecretServiceClient::Answer plainAnswerFor(GError* error)
{
    using Status = SecretServiceClient::Status;
    assert(error);
    std::string message = error->message ? error->message : "unknown error";
    if (error->domain == SECRET_ERROR && error->code == SECRET_ERROR_IS_LOCKED)
        return {Status::locked, std::move(message)};
    if (error->domain == G_DBUS_ERROR && (error->code == G_DBUS_ERROR_SERVICE_UNKNOWN || error->code == G_DBUS_ERROR_NAME_HAS_NO_OWNER))
        return {Status::unavailable, std::move(message)};
    if (error->domain == G_IO_ERROR && error->code == G_IO_ERROR_NOT_FOUND)
        return {Status::unavailable, std::move(message)};
    return {Status::failed, std::move(message)};
}

// Starts an asynchronous call with a cancellable, its callback and the callback's data.
using CallStart = std::function<void(GCancellable*, GAsyncReadyCallback, gpointer)>;

struct ResultUnref {
    void operator()(GAsyncResult* result) const { g_object_unref(result); }
};
using ResultPointer = std::unique_ptr<GAsyncResult, ResultUnref>;

// The calls of every client still waiting, so that quitting can end them.
struct PendingCalls {
    std::mutex mutex;
    std::set<GCancellable*> waiting;
    bool abandoned = false;
};

PendingCalls& pendingCalls()
{
    static PendingCalls* calls = new PendingCalls; // never destroyed: threads may still call at exit
    return *calls;
}

// One asynchronous call: its result once it ended, and whether the limit cancelled it. Shared
// with the call's callback, which may come after the waiter gave up.
struct CallState {
    GObjectPointer<GCancellable> cancellable{g_cancellable_new()};
    GAsyncResult* result = nullptr;
    bool timedOut = false;

    ~CallState()
    {
        if (result)
            g_object_unref(result);
    }
};

void callEnded(GObject*, GAsyncResult* result, gpointer data)
{
    auto* holder = static_cast<std::shared_ptr<CallState>*>(data);
    (*holder)->result = G_ASYNC_RESULT(g_object_ref(result));
    delete holder;
}

gboolean limitReached(gpointer data)
{
    auto* state = static_cast<CallState*>(data);
    state->timedOut = true;
    g_cancellable_cancel(state->cancellable.get());
    return G_SOURCE_REMOVE;
}

// How long a cancelled call may take to wind up (libsecret dismisses a pending prompt).
constexpr guint windUpMilliseconds = 500;

} // namespace

// The client's own main context, where its calls run and end; one call at a time.
struct SecretServiceClient::Calls {
    explicit Calls(Duration limit) : limit(limit), context(g_main_context_new()) { }
    ~Calls()
    {
        // D-Bus hands the clean-up of released proxies' subscriptions to the context they were
        // made in, as idle callbacks: run them before the context goes.
        std::lock_guard serial(mutex);
        g_main_context_push_thread_default(context);
        while (g_main_context_iteration(context, FALSE)) { }
        g_main_context_pop_thread_default(context);
        g_main_context_unref(context);
    }

    // Starts the call and waits for its end within the limit; its result, or null with `failure`
    // filled in when it did not end in time or the process is quitting.
    GAsyncResult* run(const CallStart& start, Answer& failure)
    {
        std::lock_guard serial(mutex);
        auto state = std::make_shared<CallState>();
        {
            PendingCalls& pending = pendingCalls();
            std::lock_guard lock(pending.mutex);
            if (pending.abandoned) {
                failure = {Status::notAnswered, "Tavlo is quitting"};
                return nullptr;
            }
            pending.waiting.insert(state->cancellable.get());
        }
        g_main_context_push_thread_default(context);
        start(state->cancellable.get(), callEnded, new std::shared_ptr<CallState>(state));
        GSource* timer = g_timeout_source_new(static_cast<guint>(limit.wholeMilliseconds()));
        g_source_set_callback(timer, limitReached, state.get(), nullptr);
        g_source_attach(timer, context);
        while (!state->result && !g_cancellable_is_cancelled(state->cancellable.get()))
            g_main_context_iteration(context, TRUE);
        g_source_destroy(timer);
        g_source_unref(timer);
        if (!state->result) {
            // Cancelled: give the call a moment to end, and leave it to end later if it will not.
            GSource* windUp = g_timeout_source_new(windUpMilliseconds);
            bool over = false;
            g_source_set_callback(
                windUp,
                [](gpointer flag) {
                    *static_cast<bool*>(flag) = true;
                    return G_SOURCE_REMOVE;
                },
                &over, nullptr);
            g_source_attach(windUp, context);
            while (!state->result && !over)
                g_main_context_iteration(context, TRUE);
            g_source_destroy(windUp);
            g_source_unref(windUp);
        }
        g_main_context_pop_thread_default(context);
        {
            PendingCalls& pending = pendingCalls();
            std::lock_guard lock(pending.mutex);
            pending.waiting.erase(state->cancellable.get());
        }
        if (g_cancellable_is_cancelled(state->cancellable.get())) {
            failure = state->timedOut
                ? Answer{Status::notAnswered, "the keyring did not answer within " + std::to_string(limit.wholeMilliseconds()) + " ms"}
                : Answer{Status::notAnswered, "Tavlo is quitting"};
            return nullptr;
        }
        return static_cast<GAsyncResult*>(g_object_ref(state->result));
    }

    const Duration limit;
    GMainContext* const context;
    std::mutex mutex;
};

void SecretServiceClient::ServiceUnref::operator()(void* service) const
{
    g_object_unref(service);
}

SecretServiceClient::SecretServiceClient(Duration callLimit) : calls_(std::make_unique<Calls>(callLimit))
{
}

SecretServiceClient::~SecretServiceClient() = default;

void SecretServiceClient::abandonPendingCalls()
{
    PendingCalls& pending = pendingCalls();
    std::lock_guard lock(pending.mutex);
    pending.abandoned = true;
    for (GCancellable* cancellable : pending.waiting)
        g_cancellable_cancel(cancellable);
}

SecretServiceClient::Answer SecretServiceClient::answerFor(void* error)
{
    auto* failure = static_cast<GError*>(error);
    sessionLost_ = sessionLost_ || isLostSession(failure);
    return plainAnswerFor(failure);
}

bool SecretServiceClient::reopensLostSession()
{
    if (!std::exchange(sessionLost_, false))
        return false;
    service_.reset();
    return true;
}

void* SecretServiceClient::service(Answer& failure)
{
    if (service_)
        return service_.get();
    // A service object of our own (not libsecret's shared default), with the session for
    // transferring secrets negotiated at once, so a missing service is known here.
    ResultPointer opening(calls_->run(
        [](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
            secret_service_open(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_OPEN_SESSION, cancellable, done, data);
        },
        failure));
    if (!opening)
        return nullptr;
    GError* rawError = nullptr;
    SecretService* opened = secret_service_open_finish(opening.get(), &rawError);
    if (!opened) {
        ErrorPointer error(rawError);
        failure = error ? plainAnswerFor(error.get()) : Answer{Status::failed, "the Secret Service did not open"};
        return nullptr;
    }
    service_.reset(opened);
    return service_.get();
}

SecretServiceClient::Lookup SecretServiceClient::lookup(const Attributes& attributes)
{
    Lookup result = lookupOnce(attributes);
    if (reopensLostSession())
        result = lookupOnce(attributes);
    return result;
}

SecretServiceClient::Answer SecretServiceClient::store(const Attributes& attributes, const std::string& label,
                                                       const std::vector<std::uint8_t>& secret)
{
    Answer answer = storeOnce(attributes, label, secret);
    if (reopensLostSession())
        answer = storeOnce(attributes, label, secret);
    return answer;
}

SecretServiceClient::Answer SecretServiceClient::clear(const Attributes& attributes)
{
    Answer answer = clearOnce(attributes);
    if (reopensLostSession())
        answer = clearOnce(attributes);
    return answer;
}

SecretServiceClient::Lookup SecretServiceClient::lookupOnce(const Attributes& attributes)
{
    Lookup result;
    auto* opened = static_cast<SecretService*>(service(result.answer));
    if (!opened)
        return result;
    HashTablePointer table = attributeTable(attributes);
    ResultPointer searching(calls_->run(
        [&](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
            secret_service_search(opened, &keySchema, table.get(),
                                  static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_LOAD_SECRETS), cancellable, done, data);
        },
        result.answer));
    if (!searching)
        return result;
    GError* rawError = nullptr;
    ItemList items(secret_service_search_finish(opened, searching.get(), &rawError));
    if (rawError) {
        ErrorPointer error(rawError);
        result.answer = answerFor(error.get());
        return result;
    }
    if (!items) {
        // Nothing found; a locked default collection may hide items from the search, so only an
        // unlocked one proves the item absent.
        ResultPointer finding(calls_->run(
            [&](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
                secret_collection_for_alias(opened, "default", SECRET_COLLECTION_NONE, cancellable, done, data);
            },
            result.answer));
        if (!finding)
            return result;
        GObjectPointer<SecretCollection> collection(secret_collection_for_alias_finish(finding.get(), &rawError));
        if (rawError) {
            ErrorPointer error(rawError);
            result.answer = answerFor(error.get());
            return result;
        }
        if (collection && secret_collection_get_locked(collection.get())) {
            result.answer = {Status::locked, "the default keyring is locked"};
            return result;
        }
        result.answer = {Status::notFound, {}};
        return result;
    }
    auto* item = static_cast<SecretItem*>(items->data);
    if (secret_item_get_locked(item)) {
        result.answer = {Status::locked, "the keyring item is locked"};
        return result;
    }
    ValuePointer value(secret_item_get_secret(item));
    if (!value) {
        result.answer = {Status::failed, "the keyring item gave no secret"};
        return result;
    }
    gsize length = 0;
    const gchar* bytes = secret_value_get(value.get(), &length);
    result.secret.assign(bytes, bytes + length);
    result.answer = {Status::success, {}};
    return result;
}

SecretServiceClient::Answer SecretServiceClient::storeOnce(const Attributes& attributes, const std::string& label,
                                                           const std::vector<std::uint8_t>& secret)
{
    Answer answer;
    auto* opened = static_cast<SecretService*>(service(answer));
    if (!opened)
        return answer;
    // Only an unlocked default keyring takes the item: storing anywhere else makes the keyring
    // ask the user to create or unlock one, in a window that holds the keyboard while a copy (the
    // first sensitive one) waits, and that copy is given up long before the user could answer.
    GError* rawError = nullptr;
    ResultPointer finding(
        calls_->run([&](GCancellable* cancellable, GAsyncReadyCallback done,
                        gpointer data) { secret_collection_for_alias(opened, "default", SECRET_COLLECTION_NONE, cancellable, done, data); },
                    answer));
    if (!finding)
        return answer;
    GObjectPointer<SecretCollection> collection(secret_collection_for_alias_finish(finding.get(), &rawError));
    if (rawError) {
        ErrorPointer error(rawError);
        return answerFor(error.get());
    }
    if (!collection)
        return {Status::locked, "the keyring has no default collection; create one in the desktop's password manager"};
    if (secret_collection_get_locked(collection.get()))
        return {Status::locked, "the default keyring is locked"};

    HashTablePointer table = attributeTable(attributes);
    ValuePointer value(
        secret_value_new(reinterpret_cast<const gchar*>(secret.data()), static_cast<gssize>(secret.size()), "application/octet-stream"));
    ResultPointer storing(calls_->run(
        [&](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
            secret_service_store(opened, &keySchema, table.get(), SECRET_COLLECTION_DEFAULT, label.c_str(), value.get(), cancellable, done,
                                 data);
        },
        answer));
    if (!storing)
        return answer;
    if (!secret_service_store_finish(opened, storing.get(), &rawError)) {
        ErrorPointer error(rawError);
        return error ? answerFor(error.get()) : Answer{Status::failed, "the keyring refused the item"};
    }
    return {Status::success, {}};
}

SecretServiceClient::Answer SecretServiceClient::clearOnce(const Attributes& attributes)
{
    Answer answer;
    auto* opened = static_cast<SecretService*>(service(answer));
    if (!opened)
        return answer;
    HashTablePointer table = attributeTable(attributes);
    ResultPointer clearing(
        calls_->run([&](GCancellable* cancellable, GAsyncReadyCallback done,
                        gpointer data) { secret_service_clear(opened, &keySchema, table.get(), cancellable, done, data); },
                    answer));
    if (!clearing)
        return answer;
    GError* rawError = nullptr;
    secret_service_clear_finish(opened, clearing.get(), &rawError);
    if (rawError) {
        ErrorPointer error(rawError);
        return answerFor(error.get());
    }
    return {Status::success, {}};
}

} // namespace tavlo
