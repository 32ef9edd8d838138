/*
 * Implements the tree as small nodes that hold a kind, a flag and a shared pointer to an immutable
 * payload. The factories are what pair a kind with its payload, and the accessors, printing,
 * equality and hashing all rely on that pairing. Printing, comparing and hashing walk the tree
 * recursively in stored order, so members in another order make a different value.
 */
#include "TavloPreviews/JSONNode.h"

#include "TavloDomain/HashCombiner.h"

#include <cassert>
#include <variant>

namespace tavlo::previews {

// Defined here because the variant needs JSONMember complete, and that type itself contains a
// JSONNode; the shared pointer in the class can do with the declaration. Strings and numbers use
// the same alternative, so only the kind tells "1" from 1.
struct JSONNode::Payload {
    std::variant<std::vector<JSONMember>, std::vector<JSONNode>, std::string> value;
};

JSONNode JSONNode::object(std::vector<JSONMember> members)
{
    return JSONNode(Kind::object, std::make_shared<const Payload>(Payload{std::move(members)}), false);
}

JSONNode JSONNode::array(std::vector<JSONNode> elements)
{
    return JSONNode(Kind::array, std::make_shared<const Payload>(Payload{std::move(elements)}), false);
}

JSONNode JSONNode::string(std::string value)
{
    return JSONNode(Kind::string, std::make_shared<const Payload>(Payload{std::move(value)}), false);
}

JSONNode JSONNode::number(std::string literal)
{
    return JSONNode(Kind::number, std::make_shared<const Payload>(Payload{std::move(literal)}), false);
}

JSONNode JSONNode::boolean(bool value)
{
    // Booleans and null carry no payload at all, so check the kind before calling an accessor that
    // reads one.
    return JSONNode(Kind::bool_, nullptr, value);
}

JSONNode JSONNode::null()
{
    return JSONNode(Kind::null, nullptr, false);
}

const std::vector<JSONMember>& JSONNode::members() const
{
    assert(kind_ == Kind::object);
    return std::get<std::vector<JSONMember>>(payload_->value);
}

const std::vector<JSONNode>& JSONNode::elements() const
{
    assert(kind_ == Kind::array);
    return std::get<std::vector<JSONNode>>(payload_->value);
}

const std::string& JSONNode::text() const
{
    assert(kind_ == Kind::string || kind_ == Kind::number);
    return std::get<std::string>(payload_->value);
}

// Returns a new list each time. The nodes in it share their payloads with this tree, but the keys
// and the vector are copied, so keep the result rather than calling this in a loop.
std::optional<std::vector<JSONMember>> JSONNode::children() const
{
    if (kind_ == Kind::object)
        return members();
    // No list marks a leaf, while an empty list marks an empty container; callers use the
    // difference to decide on a chevron.
    if (kind_ != Kind::array)
        return std::nullopt;
    std::vector<JSONMember> children;
    children.reserve(elements().size());
    for (std::size_t index = 0; index < elements().size(); ++index)
        children.push_back(JSONMember{std::to_string(index), elements()[index]});
    return children;
}

namespace {

void appendIndent(std::string& output, int level)
{
    // The level must not be negative, as the cast would make it a huge count. Level 3 writes 6
    // spaces.
    output.append(static_cast<std::size_t>(level) * 2, ' ');
}

} // namespace

std::string JSONNode::prettyPrinted(int level) const
{
    std::string output;
    appendPrettyPrinted(output, level);
    return output;
}

// Writes no indent before the node itself, because the caller has already placed it after a key or
// an indent. With {"a":[1]} at level 0, "a" is indented by 2 spaces, 1 by 4, and the closing
// brackets by 2 and 0.
void JSONNode::appendPrettyPrinted(std::string& output, int level) const
{
    switch (kind_) {
    case Kind::object:
        // Without this case an empty object would be spread over lines with nothing between the
        // braces.
        if (members().empty()) {
            output += "{}";
            return;
        }
        output += "{\n";
        for (std::size_t index = 0; index < members().size(); ++index) {
            if (index > 0)
                output += ",\n";
            appendIndent(output, level + 1);
            appendQuoted(output, members()[index].key);
            output += ": ";
            members()[index].value.appendPrettyPrinted(output, level + 1);
        }
        output += '\n';
        appendIndent(output, level);
        output += '}';
        return;
    case Kind::array:
        if (elements().empty()) {
            output += "[]";
            return;
        }
        output += "[\n";
        for (std::size_t index = 0; index < elements().size(); ++index) {
            if (index > 0)
                output += ",\n";
            appendIndent(output, level + 1);
            elements()[index].appendPrettyPrinted(output, level + 1);
        }
        output += '\n';
        appendIndent(output, level);
        output += ']';
        return;
    case Kind::string:
        appendQuoted(output, text());
        return;
    case Kind::number:
        output += text();
        return;
    case Kind::bool_:
        output += flag_ ? "true" : "false";
        return;
    case Kind::null:
        output += "null";
        return;
    }
}

std::string JSONNode::quoted(std::string_view text)
{
    std::string output;
    appendQuoted(output, text);
    return output;
}

// Only ASCII bytes are ever escaped, so the text is walked byte by byte: every byte of a
// multi-byte character is at least 0x80 and is copied as it is, which writes the same as walking
// scalars would.
void JSONNode::appendQuoted(std::string& output, std::string_view text)
{
    static constexpr char hexDigits[] = "0123456789abcdef";
    output.reserve(output.size() + text.size() + 2);
    output += '"';
    for (const char byte : text) {
        // The unsigned copy matters where char is signed: a byte from 0x80 up would be negative
        // there and pass the control test below.
        const auto value = static_cast<unsigned char>(byte);
        switch (byte) {
        case '\t':
            output += "\\t";
            continue;
        case '\n':
            output += "\\n";
            continue;
        case '\r':
            output += "\\r";
            continue;
        case '"':
            output += "\\\"";
            continue;
        case '\\':
            output += "\\\\";
            continue;
        default:
            break;
        }
        if (value < 0x20) {
            output += "\\u00";
            output += hexDigits[value >> 4];
            output += hexDigits[value & 0xF];
            continue;
        }
        output += byte;
    }
    output += '"';
}

bool operator==(const JSONNode& left, const JSONNode& right)
{
    if (left.kind_ != right.kind_)
        return false;
    switch (left.kind_) {
    case JSONNode::Kind::object:
        // Nodes copied from each other share a payload, so the pointer test settles them without
        // walking the subtree. Different pointers prove nothing, and the contents are then
        // compared.
        return left.payload_ == right.payload_ || left.members() == right.members();
    case JSONNode::Kind::array:
        return left.payload_ == right.payload_ || left.elements() == right.elements();
    case JSONNode::Kind::string:
    case JSONNode::Kind::number:
        return left.text() == right.text();
    case JSONNode::Kind::bool_:
        return left.flag_ == right.flag_;
    case JSONNode::Kind::null:
        return true;
    }
    return false;
}

namespace {

// Feeds in just what equality compares, so equal nodes get equal hashes; a change to one needs the
// same change in the other.
void addToHash(HashCombiner& hash, const JSONNode& node)
{
    hash.add(node.kind());
    switch (node.kind()) {
    case JSONNode::Kind::object:
        hash.add(node.members().size());
        for (const JSONMember& member : node.members()) {
            hash.add(member.key);
            addToHash(hash, member.value);
        }
        return;
    case JSONNode::Kind::array:
        // The count marks where a container ends. Without it [[1],2] and [[1,2]] would feed the
        // same sequence: array, array, 1, 2.
        hash.add(node.elements().size());
        for (const JSONNode& element : node.elements())
            addToHash(hash, element);
        return;
    case JSONNode::Kind::string:
    case JSONNode::Kind::number:
        hash.add(node.text());
        return;
    case JSONNode::Kind::bool_:
        hash.add(node.boolValue());
        return;
    case JSONNode::Kind::null:
        return;
    }
}

} // namespace

std::size_t hashValue(const JSONNode& node)
{
    HashCombiner hash;
    addToHash(hash, node);
    return hash.value();
}

} // namespace tavlo::previews
