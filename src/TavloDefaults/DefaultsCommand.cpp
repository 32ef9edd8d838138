// One run of tavlo-defaults.
#include "TavloDefaults/DefaultsCommand.h"

#include "TavloSettings/TypedPropertyListJSON.h"
#include "TavloSupport/TavloPaths.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

namespace tavlo {
namespace {

constexpr const char* usage = "usage: tavlo-defaults read com.pemtar.Tavlo [key]\n"
                              "       tavlo-defaults write com.pemtar.Tavlo key [-int|-integer|-float|-bool|-boolean|-string] value\n"
                              "       tavlo-defaults delete com.pemtar.Tavlo key\n";

// The character passes as unsigned because std::tolower is undefined for negative values, which
// bytes above 127 can be where char is signed.
std::string lowercased(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// A decimal 64-bit integer that must use up the whole text: "42" and "-7" are read, while "",
// "42x", " 42", "+42" and 9223372036854775808, one above the largest value, are refused.
std::optional<PropertyListValue> integerValue(const std::string& text)
{
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return PropertyListValue(number);
}

// A decimal number ("7", "-0.25", "1.5e3"); hexadecimal forms, white space, "inf" and "nan" are
// refused, whatever the locale.
std::optional<PropertyListValue> realValue(const std::string& text)
{
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, std::chars_format::general);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number))
        return std::nullopt;
    return PropertyListValue(number);
}

// Case does not matter, so "YES" is true. Other numbers, such as "2", are no boolean.
std::optional<PropertyListValue> booleanValue(const std::string& text)
{
    const auto word = lowercased(text);
    if (word == "true" || word == "yes" || word == "1")
        return PropertyListValue(true);
    if (word == "false" || word == "no" || word == "0")
        return PropertyListValue(false);
    return std::nullopt;
}

// Accepts any text, the empty one included; it returns an optional only to fit the signature the
// option readers share.
std::optional<PropertyListValue> stringValue(const std::string& text)
{
    return PropertyListValue(text);
}

using ValueParser = std::optional<PropertyListValue> (*)(const std::string&);

// The reader of the values of a type option; none for a word that is no type option.
ValueParser valueParser(const std::string& flag)
{
    if (flag == "-int" || flag == "-integer")
        return integerValue;
    if (flag == "-float")
        return realValue;
    if (flag == "-bool" || flag == "-boolean")
        return booleanValue;
    if (flag == "-string")
        return stringValue;
    return nullptr;
}

// The value the arguments after the key stand for; none with a message when they are wrong.
std::optional<PropertyListValue> typedValue(const std::vector<std::string>& rest, std::ostream& errors)
{
    // The caller must pass at least one argument; write makes sure of it by requiring four
    // arguments before it cuts off the first three.
    const auto& first = rest[0];
    const ValueParser parse = valueParser(first);
    if (rest.size() == 1) {
        // A type option alone is a value left out, not the text of the option.
        if (parse) {
            errors << "tavlo-defaults: " << first << " needs a value after it\n";
            return std::nullopt;
        }
        // The type is not guessed from the look of the value: 42 without an option is stored as
        // the text "42", not as an integer.
        return PropertyListValue(first);
    }
    // Words are not joined: a value of several words must arrive as one quoted argument.
    if (rest.size() != 2) {
        errors << usage;
        return std::nullopt;
    }
    if (!parse) {
        errors << "tavlo-defaults: unknown type option " << first << "\n" << usage;
        return std::nullopt;
    }
    const auto& text = rest[1];
    std::optional<PropertyListValue> value = parse(text);
    if (!value)
        errors << "tavlo-defaults: \"" << text << "\" is not a value for " << first << "\n";
    return value;
}

// Tries the plain types in turn and prints them bare, so the text "42" and the integer 42 look the
// same. What is left, such as lists or a real that is not finite, is printed as JSON indented by
// two.
std::string printable(const PropertyListValue& value)
{
    if (const auto* text = value.string())
        return *text;
    if (const auto* integer = value.integer())
        return std::to_string(*integer);
    if (const auto* boolean = value.boolean())
        return *boolean ? "true" : "false";
    if (const auto* real = value.real(); real && std::isfinite(*real)) {
        // The shortest form that reads back as the same double has at most 24 characters, so 32
        // are enough and the error code needs no look. A real 1.0 prints as "1".
        std::array<char, 32> digits{};
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), *real).ptr;
        return std::string(digits.data(), end);
    }
    return TypedPropertyListJSON::encode(value).dump(2);
}

} // namespace

DefaultsCommand::DefaultsCommand(std::vector<std::string> arguments) : arguments_(std::move(arguments))
{
}

// Checks the argument count and the domain before it opens the settings, then hands over to the
// verb, which checks its own count. The status is 0 on success, 64 when the command line is
// malformed and 1 when a well-formed request cannot be met.
int DefaultsCommand::run(std::ostream& output, std::ostream& errors) const
{
    if (arguments_.size() < 2) {
        errors << usage;
        return usageFailure;
    }
    // A foreign domain counts as a request that cannot be met, so the status is 1 and the usage
    // text is not printed.
    if (arguments_[1] != TavloPaths::bundleIdentifier) {
        errors << "tavlo-defaults: only the domain " << TavloPaths::bundleIdentifier << " is served, not " << arguments_[1] << "\n";
        return failure;
    }
    UserDefaults defaults(UserDefaults::domainFolder(TavloPaths::bundleIdentifier));
    const auto& verb = arguments_[0];
    if (verb == "read")
        return read(defaults, output, errors);
    if (verb == "write")
        return write(defaults, errors);
    if (verb == "delete")
        return remove(defaults, errors);
    errors << usage;
    return usageFailure;
}

int DefaultsCommand::read(UserDefaults& defaults, std::ostream& output, std::ostream& errors) const
{
    // Without a key an empty domain is no error: nothing is printed and the status is 0.
    if (arguments_.size() == 2) {
        for (const auto& [key, value] : defaults.dictionaryRepresentation())
            output << key << " = " << printable(value) << "\n";
        return 0;
    }
    if (arguments_.size() != 3) {
        errors << usage;
        return usageFailure;
    }
    // A missing key is reported on the error stream alone, so a script that captures the output
    // gets nothing rather than a message.
    const auto value = defaults.object(arguments_[2]);
    if (!value) {
        errors << "tavlo-defaults: " << arguments_[2] << " is not set in " << arguments_[1] << "\n";
        return failure;
    }
    output << printable(*value) << "\n";
    return 0;
}

// The value is parsed in full before the settings are touched, so a refused value leaves the
// stored one as it was.
int DefaultsCommand::write(UserDefaults& defaults, std::ostream& errors) const
{
    if (arguments_.size() < 4) {
        errors << usage;
        return usageFailure;
    }
    // Skips verb, domain and key: in "write com.pemtar.Tavlo key -int 5" the rest is "-int" and
    // "5".
    const auto value = typedValue({arguments_.begin() + 3, arguments_.end()}, errors);
    if (!value)
        return usageFailure;
    defaults.set(*value, arguments_[2]);
    // Reading the key back decides whether the write took: a missing value counts as a failure
    // just as a different one does.
    if (defaults.object(arguments_[2]) != value) {
        errors << "tavlo-defaults: could not save " << arguments_[2] << " in " << defaults.file().string() << "\n";
        return failure;
    }
    return 0;
}

// Deleting a key that is not set fails, so of two deletions in a row the first returns 0 and the
// second 1.
int DefaultsCommand::remove(UserDefaults& defaults, std::ostream& errors) const
{
    if (arguments_.size() != 3) {
        errors << usage;
        return usageFailure;
    }
    if (!defaults.object(arguments_[2])) {
        errors << "tavlo-defaults: " << arguments_[2] << " is not set in " << arguments_[1] << "\n";
        return failure;
    }
    defaults.removeObject(arguments_[2]);
    // As after a write, the key is looked up again, and one that is still there means the deletion
    // did not take.
    if (defaults.object(arguments_[2])) {
        errors << "tavlo-defaults: could not delete " << arguments_[2] << " from " << defaults.file().string() << "\n";
        return failure;
    }
    return 0;
}

} // namespace tavlo
