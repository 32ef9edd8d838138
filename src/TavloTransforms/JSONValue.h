// A JSON value as it was written: strings and numbers keep their exact source text, objects keep
// every member in source order (duplicates included), so reading and printing a document changes
// nothing but its white space.
//
// This is the source-preserving toolkit of the text transforms; the domain's records use the
// nlohmann-based coding of TavloDomain/JSONCoding.h instead. Values are immutable and share their
// payloads, so copying a tree is cheap.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

struct JSONMember;

class JSONValue {
public:
    enum class Kind { object, array, string, number, boolean, null };
    using Members = std::vector<JSONMember>;
    using Elements = std::vector<JSONValue>;

    static JSONValue object(Members members);
    static JSONValue array(Elements elements);
    // `literal` is the string as written, from its opening to its closing double quote, escapes
    // unresolved.
    static JSONValue string(std::string literal);
    // A string value holding the text, written as a literal: quoted, with escapeJSONString.
    static JSONValue stringOf(std::string_view text);
    // `text` is the number as written: sign, digits, fraction, exponent.
    static JSONValue number(std::string text);
    static JSONValue boolean(bool value);
    static JSONValue null();

    Kind kind() const { return kind_; }
    // Each accessor belongs to the kinds named beside it; asking another kind is a programming error.
    const Members& members() const; // object
    const Elements& elements() const; // array
    const std::string& sourceText() const; // string (the literal), number
    bool booleanValue() const; // boolean

    // Same kind and equal payloads: strings and numbers compare their source text (1.0 is not 1),
    // objects their members in order, arrays their elements in order.
    bool operator==(const JSONValue& other) const;

private:
    explicit JSONValue(Kind kind) : kind_(kind) { }

    Kind kind_;
    bool boolean_ = false;
    std::shared_ptr<const std::string> text_;
    std::shared_ptr<const Members> members_;
    std::shared_ptr<const Elements> elements_;
};

struct JSONMember {
    std::string key; // unescaped, without quotes: for lookups
    std::string rawKey; // the key literal as written, quotes included: what the printer writes
    JSONValue value;

    // A member built by code: its raw key is the key escaped and quoted.
    static JSONMember named(std::string_view key, JSONValue value);

    bool operator==(const JSONMember&) const = default;
};

} // namespace tavlo
