/*
 * Turns DBusValue trees into libdbus message arguments and back, recursing one level for each
 * nested container. Encoding runs from appendArguments through appendValue, which writes scalars
 * itself and hands containers to appendContainer, which calls appendValue again for the children.
 * Decoding runs from readArguments to readValues, which reads a row of siblings through readValue,
 * which in turn recurses into containers. No state outlives a call: the position is held by the
 * libdbus iterators. A failed append travels up as false through every level, while reading has no
 * failure result.
 */
#include "Platform/Desktop/DBusMessageCoding.h"

#include <cassert>
#include <cstdint>

namespace tavlo {
namespace {

using Type = DBusValue::Type;

// Declared ahead because appendContainer and appendValue call each other.
bool appendValue(DBusMessageIter* iterator, const DBusValue& value);

// Writes the children of `value` through a sub-iterator. `signature` is the type of the content
// for arrays and variants, such as "s" for an array of strings, and must be null for structures
// and dictionary entries, whose types libdbus takes from the children. The storage must hold a
// vector, or std::get throws.
bool appendContainer(DBusMessageIter* iterator, int containerType, const char* signature, const DBusValue& value)
{
    DBusMessageIter child;
    if (!dbus_message_iter_open_container(iterator, containerType, signature, &child))
        return false;
    for (const auto& item : std::get<std::vector<DBusValue>>(value.storage()))
        if (!appendValue(&child, item)) {
            // An opened container must be closed or abandoned before the parent iterator is given
            // up; abandoning also releases what libdbus holds for the child.
            dbus_message_iter_abandon_container(iterator, &child);
            return false;
        }
    // Closing can run out of memory as well, so its result counts.
    return dbus_message_iter_close_container(iterator, &child);
}

// The type picks the storage alternative to read, so the two must agree as the factories of
// DBusValue pair them; std::get throws std::bad_variant_access otherwise.
bool appendValue(DBusMessageIter* iterator, const DBusValue& value)
{
    // The enumerators are the D-Bus type characters, so the same value serves as the type argument
    // of libdbus.
    const int code = static_cast<char>(value.type());
    switch (value.type()) {
    case Type::boolean: {
        // libdbus reads a whole dbus_bool_t through the pointer, which is wider than a C++ bool.
        const dbus_bool_t flag = std::get<bool>(value.storage()) ? TRUE : FALSE;
        return dbus_message_iter_append_basic(iterator, code, &flag);
    }
    case Type::byte: {
        // Integers are stored with 64 bits, while libdbus reads exactly the width of the wire
        // type, so each case narrows into a variable of that width first. Nothing checks the
        // range: a byte built from 300 goes out as 44.
        const auto byte = static_cast<std::uint8_t>(std::get<std::uint64_t>(value.storage()));
        return dbus_message_iter_append_basic(iterator, code, &byte);
    }
    case Type::int16: {
        const auto number = static_cast<std::int16_t>(std::get<std::int64_t>(value.storage()));
        return dbus_message_iter_append_basic(iterator, code, &number);
    }
    case Type::uint16: {
        const auto number = static_cast<std::uint16_t>(std::get<std::uint64_t>(value.storage()));
        return dbus_message_iter_append_basic(iterator, code, &number);
    }
    case Type::int32: {
        const auto number = static_cast<std::int32_t>(std::get<std::int64_t>(value.storage()));
        return dbus_message_iter_append_basic(iterator, code, &number);
    }
    case Type::uint32:
    case Type::unixFd: {
        const auto number = static_cast<std::uint32_t>(std::get<std::uint64_t>(value.storage()));
        return dbus_message_iter_append_basic(iterator, code, &number);
    }
    case Type::int64: {
        const dbus_int64_t number = std::get<std::int64_t>(value.storage());
        return dbus_message_iter_append_basic(iterator, code, &number);
    }
    case Type::uint64: {
        const dbus_uint64_t number = std::get<std::uint64_t>(value.storage());
        return dbus_message_iter_append_basic(iterator, code, &number);
    }
    case Type::double_: {
        const double number = std::get<double>(value.storage());
        return dbus_message_iter_append_basic(iterator, code, &number);
    }
    case Type::string:
    case Type::objectPath:
    case Type::signature: {
        // For text libdbus expects the address of a char pointer, not the pointer itself, and
        // copies the characters into the message.
        const char* text = std::get<std::string>(value.storage()).c_str();
        return dbus_message_iter_append_basic(iterator, code, &text);
    }
    case Type::array:
        // The element type comes from the value, not from its first element, so an empty array
        // still gets its type.
        return appendContainer(iterator, DBUS_TYPE_ARRAY, value.elementSignature().c_str(), value);
    case Type::structure:
        return appendContainer(iterator, DBUS_TYPE_STRUCT, nullptr, value);
    case Type::dictEntry:
        return appendContainer(iterator, DBUS_TYPE_DICT_ENTRY, nullptr, value);
    case Type::variant: {
        // A variant holds exactly one child, whose signature describes the content. The named
        // string keeps the characters alive while appendContainer uses the pointer.
        const std::string inner = std::get<std::vector<DBusValue>>(value.storage()).front().signature();
        return appendContainer(iterator, DBUS_TYPE_VARIANT, inner.c_str(), value);
    }
    }
    // Reached only by a type outside the enumerators, since each of them returns above.
    return false;
}

std::vector<DBusValue> readValues(DBusMessageIter* iterator);

// Decodes the value under the iterator without moving past it; readValues does the stepping. Each
// scalar is read into a variable of its exact wire width, because libdbus writes that many bytes,
// and is then widened to the 64-bit storage.
DBusValue readValue(DBusMessageIter* iterator)
{
    const int code = dbus_message_iter_get_arg_type(iterator);
    // Meaningful only in the cases below, whose codes are all enumerators of Type.
    const auto type = static_cast<Type>(code);
    switch (code) {
    case DBUS_TYPE_BOOLEAN: {
        dbus_bool_t flag = FALSE;
        dbus_message_iter_get_basic(iterator, &flag);
        return DBusValue::boolean(flag != FALSE);
    }
    case DBUS_TYPE_BYTE: {
        std::uint8_t byte = 0;
        dbus_message_iter_get_basic(iterator, &byte);
        return DBusValue::unsignedInteger(type, byte);
    }
    case DBUS_TYPE_INT16: {
        std::int16_t number = 0;
        dbus_message_iter_get_basic(iterator, &number);
        return DBusValue::integer(type, number);
    }
    case DBUS_TYPE_UINT16: {
        std::uint16_t number = 0;
        dbus_message_iter_get_basic(iterator, &number);
        return DBusValue::unsignedInteger(type, number);
    }
    case DBUS_TYPE_INT32: {
        std::int32_t number = 0;
        dbus_message_iter_get_basic(iterator, &number);
        return DBusValue::integer(type, number);
    }
    case DBUS_TYPE_UINT32:
    case DBUS_TYPE_UNIX_FD: {
        std::uint32_t number = 0;
        dbus_message_iter_get_basic(iterator, &number);
        return DBusValue::unsignedInteger(type, number);
    }
    case DBUS_TYPE_INT64: {
        dbus_int64_t number = 0;
        dbus_message_iter_get_basic(iterator, &number);
        return DBusValue::integer(type, number);
    }
    case DBUS_TYPE_UINT64: {
        dbus_uint64_t number = 0;
        dbus_message_iter_get_basic(iterator, &number);
        return DBusValue::unsignedInteger(type, number);
    }
    case DBUS_TYPE_DOUBLE: {
        double number = 0;
        dbus_message_iter_get_basic(iterator, &number);
        return DBusValue::double_(number);
    }
    case DBUS_TYPE_STRING:
    case DBUS_TYPE_OBJECT_PATH:
    case DBUS_TYPE_SIGNATURE: {
        const char* text = nullptr;
        dbus_message_iter_get_basic(iterator, &text);
        return DBusValue::text(type, text ? text : "");
    }
    case DBUS_TYPE_ARRAY: {
        // The signature covers the whole array, so dropping the leading "a" leaves the element
        // type: "a{sv}" gives "{sv}". It is taken from the iterator because an empty array has no
        // element to ask. The string belongs to the caller and is released with dbus_free, which
        // accepts null.
        char* signature = dbus_message_iter_get_signature(iterator);
        std::string elementSignature = signature ? std::string(signature).substr(1) : std::string();
        dbus_free(signature);
        DBusMessageIter child;
        dbus_message_iter_recurse(iterator, &child);
        return DBusValue::array(std::move(elementSignature), readValues(&child));
    }
    case DBUS_TYPE_STRUCT: {
        DBusMessageIter child;
        dbus_message_iter_recurse(iterator, &child);
        auto fields = readValues(&child);
        // DBusValue::structure asserts at least one field, so an empty list is replaced by a
        // single false.
        if (fields.empty())
            return DBusValue::structure({DBusValue::boolean(false)});
        return DBusValue::structure(std::move(fields));
    }
    case DBUS_TYPE_DICT_ENTRY: {
        DBusMessageIter child;
        dbus_message_iter_recurse(iterator, &child);
        auto pair = readValues(&child);
        assert(pair.size() == 2 && "libdbus validates dictionary entries");
        return DBusValue::dictEntry(std::move(pair[0]), std::move(pair[1]));
    }
    case DBUS_TYPE_VARIANT: {
        DBusMessageIter child;
        dbus_message_iter_recurse(iterator, &child);
        // A variant contains one value, so a single read without stepping is enough.
        return DBusValue::variant(readValue(&child));
    }
    default:
        // A code with no case decodes as false, so the result still has one entry for each
        // argument and later ones keep their index.
        return DBusValue::boolean(false);
    }
}

// Reads from the iterator's position to the end of its level. An empty array ends at once and
// gives an empty vector.
std::vector<DBusValue> readValues(DBusMessageIter* iterator)
{
    std::vector<DBusValue> values;
    while (dbus_message_iter_get_arg_type(iterator) != DBUS_TYPE_INVALID) {
        values.push_back(readValue(iterator));
        dbus_message_iter_next(iterator);
    }
    return values;
}

} // namespace

// Stops at the first failure and leaves the message partly filled, so the caller must discard it,
// as DBusReply::send does.
bool appendArguments(DBusMessage* message, const std::vector<DBusValue>& arguments)
{
    DBusMessageIter iterator;
    dbus_message_iter_init_append(message, &iterator);
    for (const auto& argument : arguments)
        if (!appendValue(&iterator, argument))
            return false;
    return true;
}

std::vector<DBusValue> readArguments(DBusMessage* message)
{
    DBusMessageIter iterator;
    // libdbus returns false here for a message without arguments, which is an ordinary call and
    // not an error.
    if (!dbus_message_iter_init(message, &iterator))
        return {};
    return readValues(&iterator);
}

} // namespace tavlo
