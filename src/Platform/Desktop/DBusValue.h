// One D-Bus value with its wire type: the arguments we send and the replies we read.
//
// Values are built with the typed factories (so the signature of a call is explicit at the call
// site) and read with the lenient accessors, which look through variants and answer nothing for
// a value of another type; a peer that replies with an unexpected type is treated as one that
// replied nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tavlo {

class DBusValue {
public:
    // The D-Bus type codes; structures and dictionary entries use their opening character.
    enum class Type : char {
        boolean = 'b',
        byte = 'y',
        int16 = 'n',
        uint16 = 'q',
        int32 = 'i',
        uint32 = 'u',
        int64 = 'x',
        uint64 = 't',
        double_ = 'd',
        string = 's',
        objectPath = 'o',
        signature = 'g',
        unixFd = 'h',
        array = 'a',
        structure = '(',
        dictEntry = '{',
        variant = 'v',
    };

    static DBusValue boolean(bool value);
    static DBusValue int32(std::int32_t value);
    static DBusValue uint32(std::uint32_t value);
    static DBusValue int64(std::int64_t value);
    static DBusValue uint64(std::uint64_t value);
    static DBusValue double_(double value);
    static DBusValue string(std::string value);
    static DBusValue objectPath(std::string value);
    static DBusValue variant(DBusValue inner);
    static DBusValue structure(std::vector<DBusValue> fields);
    static DBusValue dictEntry(DBusValue key, DBusValue value);
    // An array whose elements all have `elementSignature` (needed when it is empty).
    static DBusValue array(std::string elementSignature, std::vector<DBusValue> elements);
    // Any scalar of the given basic type, as decoded from a message.
    static DBusValue integer(Type type, std::int64_t value);
    static DBusValue unsignedInteger(Type type, std::uint64_t value);
    static DBusValue text(Type type, std::string value);

    Type type() const { return type_; }
    // The full D-Bus signature of this value ("s", "a{sv}", "(so)", ...).
    std::string signature() const;

    // Readers; each looks through variants and gives nothing for another type.
    std::optional<bool> asBool() const;
    // Any integer type whose value fits.
    std::optional<std::int64_t> asInteger() const;
    std::optional<double> asDouble() const;
    // Strings, object paths and signatures.
    const std::string* asString() const;
    // Elements of an array, fields of a structure, key and value of a dictionary entry; empty
    // for everything else.
    const std::vector<DBusValue>& items() const;
    // The field at `index` of a structure (or item of an array), or null.
    const DBusValue* item(std::size_t index) const;
    // In an array of dictionary entries with text keys: the value stored under `key`, or null.
    const DBusValue* find(std::string_view key) const;

    // Exact, raw access for encoding; integers keep their signedness.
    const std::variant<bool, std::int64_t, std::uint64_t, double, std::string, std::vector<DBusValue>>& storage() const { return storage_; }
    const std::string& elementSignature() const { return elementSignature_; }
    // The value inside any variants around it.
    const DBusValue& unwrapped() const;

private:
    using Storage = std::variant<bool, std::int64_t, std::uint64_t, double, std::string, std::vector<DBusValue>>;
    DBusValue(Type type, Storage storage, std::string elementSignature = {});

    Type type_;
    Storage storage_;
    std::string elementSignature_;
};

} // namespace tavlo
