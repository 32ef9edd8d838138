// The previews' JSON tree: what the JSON card, outline and detail draw, and what token claims are
// read from.
//
// It is apart from the transforms' JSON on purpose: a number keeps the text it was written with
// (1.0 and 1 stay different, nothing is ever rounded), an object keeps every member in document
// order, duplicate keys included, and equality is structural in that order. Payloads are shared
// and immutable, so copying a node is one reference.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo::previews {

struct JSONMember;

class JSONNode {
public:
    enum class Kind { object, array, string, number, bool_, null };

    static JSONNode object(std::vector<JSONMember> members);
    static JSONNode array(std::vector<JSONNode> elements);
    static JSONNode string(std::string value);
    // `literal` is the number exactly as the source wrote it.
    static JSONNode number(std::string literal);
    static JSONNode boolean(bool value);
    static JSONNode null();

    Kind kind() const { return kind_; }
    // The payload of the case; asking a node of another case is a programming error.
    const std::vector<JSONMember>& members() const;
    const std::vector<JSONNode>& elements() const;
    // The decoded value of a string, the source text of a number.
    const std::string& text() const;
    bool boolValue() const { return flag_; }

    // What an outline shows below the node: an object's members, an array's elements keyed "0",
    // "1", ...; none for a leaf. An empty container gives an empty list.
    std::optional<std::vector<JSONMember>> children() const;

    // The node as JSON text indented by two spaces a level, for a node standing at `level`.
    // No line feed follows the last closing bracket.
    std::string prettyPrinted(int level) const;
    void appendPrettyPrinted(std::string& output, int level) const;

    // The JSON string literal of a text: tab, line feed, carriage return, quotation mark and
    // backslash escaped by letter, the other controls as \u00xx, everything else as it is.
    static std::string quoted(std::string_view text);
    static void appendQuoted(std::string& output, std::string_view text);

    friend bool operator==(const JSONNode& left, const JSONNode& right);

private:
    struct Payload;
    JSONNode(Kind kind, std::shared_ptr<const Payload> payload, bool flag) : kind_(kind), flag_(flag), payload_(std::move(payload)) { }

    Kind kind_;
    bool flag_ = false;
    std::shared_ptr<const Payload> payload_;
};

struct JSONMember {
    std::string key;
    JSONNode value;

    friend bool operator==(const JSONMember&, const JSONMember&) = default;
};

std::size_t hashValue(const JSONNode& node);

} // namespace tavlo::previews

template <> struct std::hash<tavlo::previews::JSONNode> {
    std::size_t operator()(const tavlo::previews::JSONNode& node) const noexcept { return tavlo::previews::hashValue(node); }
};
