// Construction, access and equality of source-preserving JSON values.
#include "TavloTransforms/JSONValue.h"

#include "TavloTransforms/JSONStringEscaping.h"

#include <cassert>

namespace tavlo {

namespace {

std::string quoted(std::string_view text)
{
    return '"' + escapeJSONString(text) + '"';
}

} // namespace

JSONValue JSONValue::object(Members members)
{
    JSONValue value(Kind::object);
    value.members_ = std::make_shared<const Members>(std::move(members));
    return value;
}

JSONValue JSONValue::array(Elements elements)
{
    JSONValue value(Kind::array);
    value.elements_ = std::make_shared<const Elements>(std::move(elements));
    return value;
}

JSONValue JSONValue::string(std::string literal)
{
    JSONValue value(Kind::string);
    value.text_ = std::make_shared<const std::string>(std::move(literal));
    return value;
}

JSONValue JSONValue::stringOf(std::string_view text)
{
    return string(quoted(text));
}

JSONValue JSONValue::number(std::string text)
{
    JSONValue value(Kind::number);
    value.text_ = std::make_shared<const std::string>(std::move(text));
    return value;
}

JSONValue JSONValue::boolean(bool truth)
{
    JSONValue value(Kind::boolean);
    value.boolean_ = truth;
    return value;
}

JSONValue JSONValue::null()
{
    return JSONValue(Kind::null);
}

const JSONValue::Members& JSONValue::members() const
{
    assert(kind_ == Kind::object);
    return *members_;
}

const JSONValue::Elements& JSONValue::elements() const
{
    assert(kind_ == Kind::array);
    return *elements_;
}

const std::string& JSONValue::sourceText() const
{
    assert(kind_ == Kind::string || kind_ == Kind::number);
    return *text_;
}

bool JSONValue::booleanValue() const
{
    assert(kind_ == Kind::boolean);
    return boolean_;
}

bool JSONValue::operator==(const JSONValue& other) const
{
    if (kind_ != other.kind_)
        return false;
    switch (kind_) {
    case Kind::object:
        return members() == other.members();
    case Kind::array:
        return elements() == other.elements();
    case Kind::string:
    case Kind::number:
        return sourceText() == other.sourceText();
    case Kind::boolean:
        return booleanValue() == other.booleanValue();
    case Kind::null:
        return true;
    }
    return false;
}

JSONMember JSONMember::named(std::string_view key, JSONValue value)
{
    return {std::string(key), quoted(key), std::move(value)};
}

} // namespace tavlo
