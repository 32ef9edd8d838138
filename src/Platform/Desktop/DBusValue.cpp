/*
 * Builds typed D-Bus values and reads them back leniently. The factories pair a type code with one
 * storage alternative: signed integers share int64, unsigned ones uint64, the text types a string
 * and all containers a vector of children. The readers first go through unwrapped(), so a value
 * inside variants reads like a bare one, and they report a mismatch as nullopt, null or an empty
 * list. Returned pointers and references point into the value and last only as long as it does.
 */
#include "Platform/Desktop/DBusValue.h"

#include <cassert>
#include <limits>

namespace tavlo {

// Nothing here checks that the storage fits the type; the factories are responsible for that.
DBusValue::DBusValue(Type type, Storage storage, std::string elementSignature)
    : type_(type), storage_(std::move(storage)), elementSignature_(std::move(elementSignature))
{
}

DBusValue DBusValue::boolean(bool value)
{
    return DBusValue(Type::boolean, value);
}
DBusValue DBusValue::int32(std::int32_t value)
{
    // Widening explicitly selects the signed alternative of the storage, which the encoder expects
    // for this type.
    return DBusValue(Type::int32, std::int64_t{value});
}
DBusValue DBusValue::uint32(std::uint32_t value)
{
    return DBusValue(Type::uint32, std::uint64_t{value});
}
DBusValue DBusValue::int64(std::int64_t value)
{
    return DBusValue(Type::int64, value);
}
DBusValue DBusValue::uint64(std::uint64_t value)
{
    return DBusValue(Type::uint64, value);
}
DBusValue DBusValue::double_(double value)
{
    return DBusValue(Type::double_, value);
}
DBusValue DBusValue::string(std::string value)
{
    return DBusValue(Type::string, std::move(value));
}
DBusValue DBusValue::objectPath(std::string value)
{
    return DBusValue(Type::objectPath, std::move(value));
}

DBusValue DBusValue::variant(DBusValue inner)
{
    return DBusValue(Type::variant, std::vector<DBusValue>{std::move(inner)});
}

DBusValue DBusValue::structure(std::vector<DBusValue> fields)
{
    // Checked only in builds with assertions; the encoder relies on it too.
    assert(!fields.empty() && "D-Bus structures have at least one field");
    return DBusValue(Type::structure, std::move(fields));
}

DBusValue DBusValue::dictEntry(DBusValue key, DBusValue value)
{
    return DBusValue(Type::dictEntry, std::vector<DBusValue>{std::move(key), std::move(value)});
}

// The element type is stored because an empty array could not tell it: with "{sv}" and no elements
// the signature is still "a{sv}".
DBusValue DBusValue::array(std::string elementSignature, std::vector<DBusValue> elements)
{
    for ([[maybe_unused]] const auto& element : elements)
        assert(element.signature() == elementSignature && "array elements share one type");
    return DBusValue(Type::array, std::move(elements), std::move(elementSignature));
}

// For int16, int32 and int64 only. Another type would be stored under the wrong alternative, and
// encoding it would throw.
DBusValue DBusValue::integer(Type type, std::int64_t value)
{
    return DBusValue(type, value);
}
// For the unsigned types and unixFd, which the encoder reads from the uint64 alternative.
DBusValue DBusValue::unsignedInteger(Type type, std::uint64_t value)
{
    return DBusValue(type, value);
}
DBusValue DBusValue::text(Type type, std::string value)
{
    return DBusValue(type, std::move(value));
}

// Recurses through structures and dictionary entries, so a structure of a string and an object
// path gives "(so)". A variant gives just "v", whatever it holds.
std::string DBusValue::signature() const
{
    switch (type_) {
    case Type::array:
        return "a" + elementSignature_;
    case Type::structure: {
        std::string result = "(";
        for (const auto& field : items())
            result += field.signature();
        return result + ")";
    }
    case Type::dictEntry:
        return "{" + items()[0].signature() + items()[1].signature() + "}";
    default:
        return std::string(1, static_cast<char>(type_));
    }
}

// Loops because variants may nest: a string inside two variants yields the string. A value that is
// no variant returns itself.
const DBusValue& DBusValue::unwrapped() const
{
    const DBusValue* value = this;
    while (value->type_ == Type::variant)
        value = &std::get<std::vector<DBusValue>>(value->storage_).front();
    return *value;
}

std::optional<bool> DBusValue::asBool() const
{
    const DBusValue& value = unwrapped();
    if (value.type_ != Type::boolean)
        return std::nullopt;
    return std::get<bool>(value.storage_);
}

// Chosen by storage, not by type code, so every integer width is accepted, while a boolean, stored
// as bool, is not.
std::optional<std::int64_t> DBusValue::asInteger() const
{
    const DBusValue& value = unwrapped();
    if (const auto* signedValue = std::get_if<std::int64_t>(&value.storage_))
        return *signedValue;
    if (const auto* unsignedValue = std::get_if<std::uint64_t>(&value.storage_)) {
        // A uint64 of 9223372036854775808 is one above the int64 maximum and gives nothing instead
        // of turning negative.
        if (*unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        return static_cast<std::int64_t>(*unsignedValue);
    }
    return std::nullopt;
}

// Integers are not converted: an int32 of 5 gives nothing here.
std::optional<double> DBusValue::asDouble() const
{
    const DBusValue& value = unwrapped();
    if (const auto* number = std::get_if<double>(&value.storage_))
        return *number;
    return std::nullopt;
}

const std::string* DBusValue::asString() const
{
    return std::get_if<std::string>(&unwrapped().storage_);
}

const std::vector<DBusValue>& DBusValue::items() const
{
    // Shared empty list, so that the returned reference stays valid for values without children.
    static const std::vector<DBusValue> none;
    const DBusValue& value = unwrapped();
    if (const auto* children = std::get_if<std::vector<DBusValue>>(&value.storage_))
        return *children;
    return none;
}

const DBusValue* DBusValue::item(std::size_t index) const
{
    const auto& children = items();
    return index < children.size() ? &children[index] : nullptr;
}

// Scans in order, so the first of duplicate keys wins. The result may still be a variant, which
// the readers look through.
const DBusValue* DBusValue::find(std::string_view key) const
{
    for (const auto& entry : items()) {
        // Any other element means that this is no dictionary, so the search ends.
        if (entry.type() != Type::dictEntry)
            return nullptr;
        const std::string* entryKey = entry.items()[0].asString();
        // A key that is not text has no string and is passed over.
        if (entryKey && *entryKey == key)
            return &entry.items()[1];
    }
    return nullptr;
}

} // namespace tavlo
