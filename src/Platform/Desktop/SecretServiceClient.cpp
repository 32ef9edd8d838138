#include "Platform/Desktop/SecretServiceClient.h"

#include <libsecret/secret.h>

#include <cassert>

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

struct ObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPointer = std::unique_ptr<T, ObjectUnref>;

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

SecretServiceClient::Answer answerFor(GError* error)
{
    using Status = SecretServiceClient::Status;
    assert(error);
    std::string message = error->message ? error->message : "unknown error";
    if (error->domain == SECRET_ERROR && error->code == SECRET_ERROR_IS_LOCKED)
        return {Status::locked, std::move(message)};
    if (error->domain == G_DBUS_ERROR &&
        (error->code == G_DBUS_ERROR_SERVICE_UNKNOWN || error->code == G_DBUS_ERROR_NAME_HAS_NO_OWNER))
        return {Status::unavailable, std::move(message)};
    if (error->domain == G_IO_ERROR && error->code == G_IO_ERROR_NOT_FOUND)
        return {Status::unavailable, std::move(message)};
    return {Status::failed, std::move(message)};
}

} // namespace

void SecretServiceClient::ServiceUnref::operator()(void* service) const { g_object_unref(service); }

SecretServiceClient::SecretServiceClient() = default;

SecretServiceClient::~SecretServiceClient() = default;

void* SecretServiceClient::service(Answer& failure)
{
    if (service_)
        return service_.get();
    GError* rawError = nullptr;
    // A service object of our own (not libsecret's shared default), with the session for
    // transferring secrets negotiated at once, so a missing service is known here.
    SecretService* opened =
        secret_service_open_sync(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_OPEN_SESSION, nullptr, &rawError);
    if (!opened) {
        ErrorPointer error(rawError);
        failure = error ? answerFor(error.get()) : Answer{Status::failed, "the Secret Service did not open"};
        return nullptr;
    }
    service_.reset(opened);
    return service_.get();
}

SecretServiceClient::Lookup SecretServiceClient::lookup(const Attributes& attributes)
{
    Lookup result;
    auto* opened = static_cast<SecretService*>(service(result.answer));
    if (!opened)
        return result;
    HashTablePointer table = attributeTable(attributes);
    GError* rawError = nullptr;
    ItemList items(secret_service_search_sync(opened, &keySchema, table.get(),
                                              static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_LOAD_SECRETS),
                                              nullptr, &rawError));
    if (rawError) {
        ErrorPointer error(rawError);
        result.answer = answerFor(error.get());
        return result;
    }
    if (!items) {
        // Nothing found; a locked default collection may hide items from the search, so only an
        // unlocked one proves the item absent.
        GObjectPointer<SecretCollection> collection(
            secret_collection_for_alias_sync(opened, "default", SECRET_COLLECTION_NONE, nullptr,
                                             &rawError));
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

SecretServiceClient::Answer SecretServiceClient::store(const Attributes& attributes, const std::string& label,
                                                       const std::vector<std::uint8_t>& secret)
{
    Answer answer;
    auto* opened = static_cast<SecretService*>(service(answer));
    if (!opened)
        return answer;
    HashTablePointer table = attributeTable(attributes);
    ValuePointer value(secret_value_new(reinterpret_cast<const gchar*>(secret.data()),
                                        static_cast<gssize>(secret.size()), "application/octet-stream"));
    GError* rawError = nullptr;
    if (!secret_service_store_sync(opened, &keySchema, table.get(), SECRET_COLLECTION_DEFAULT,
                                   label.c_str(), value.get(), nullptr, &rawError)) {
        ErrorPointer error(rawError);
        return error ? answerFor(error.get()) : Answer{Status::failed, "the keyring refused the item"};
    }
    return {Status::success, {}};
}

SecretServiceClient::Answer SecretServiceClient::clear(const Attributes& attributes)
{
    Answer answer;
    auto* opened = static_cast<SecretService*>(service(answer));
    if (!opened)
        return answer;
    HashTablePointer table = attributeTable(attributes);
    GError* rawError = nullptr;
    secret_service_clear_sync(opened, &keySchema, table.get(), nullptr, &rawError);
    if (rawError) {
        ErrorPointer error(rawError);
        return answerFor(error.get());
    }
    return {Status::success, {}};
}

} // namespace tavlo
