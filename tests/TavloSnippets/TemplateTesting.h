// Building and showing templates in tests: one short builder per node, and readable failure output
// for templates and template syntax errors.
#pragma once

#include "TavloDomain/Template.h"
#include "TavloDomain/TemplateSyntaxError.h"

#include <ostream>
#include <string>
#include <vector>

namespace tavlo {

// Prints template values in failed checks and builds the nodes and inputs that tests expect.
// GoogleTest finds each PrintTo by argument-dependent lookup, so these overloads must stay in the
// namespace of the types they print, while the builders sit in the nested testing namespace. The
// printed form resembles the builder calls, which makes a mismatch easy to compare with the
// expected value.
inline void PrintTo(const TemplateNode& node, std::ostream* output)
{
    // The final branch prints whatever matched none of the others as a cursor, so a new kind of
    // node needs its own branch here. For a date only the presence of an offset is shown, not its
    // amounts.
    if (const auto* literal = std::get_if<TemplateNode::Literal>(&node.node))
        *output << "literal(\"" << literal->text << "\")";
    else if (const auto* date = std::get_if<TemplateNode::Date>(&node.node))
        *output << "date(\"" << date->format << "\"" << (date->offset ? ", offset" : "") << ")";
    else if (const auto* clipboard = std::get_if<TemplateNode::Clipboard>(&node.node))
        *output << "clipboard(" << clipboard->index << ")";
    else if (const auto* input = std::get_if<TemplateNode::Input>(&node.node))
        *output << "input(\"" << input->name << "\")";
    else if (const auto* choice = std::get_if<TemplateNode::Choice>(&node.node)) {
        *output << "choice(\"" << choice->name << "\"";
        for (const std::string& option : choice->options)
            *output << ", \"" << option << "\"";
        *output << ")";
    } else
        *output << "cursor";
}

inline void PrintTo(const Template& parsed, std::ostream* output)
{
    *output << "nodes [";
    for (const TemplateNode& node : parsed.nodes) {
        PrintTo(node, output);
        *output << " ";
    }
    *output << "] inputs [";
    // A dash stands for a missing default, which keeps it apart from an empty one, printed as
    // nothing after the equals sign.
    for (const TemplateInput& input : parsed.inputs) {
        *output << input.name << (input.options ? "(choice)" : "") << "=" << input.defaultValue.value_or("-") << " ";
    }
    *output << "]";
}

inline void PrintTo(const TemplateSyntaxError& error, std::ostream* output)
{
    *output << TemplateSyntaxError::caseName(error.errorCase()) << "(\"" << error.text() << "\", " << error.offset() << ")";
}

namespace testing {

inline TemplateNode literal(std::string text)
{
    return {TemplateNode::Literal{std::move(text)}};
}

// The format is the encoded text, such as "@date.iso" or a bare pattern, not a format object.
inline TemplateNode date(std::string format, std::optional<DateComponents> offset = std::nullopt)
{
    return {TemplateNode::Date{std::move(format), offset}};
}

inline TemplateNode clipboard(std::int64_t index)
{
    return {TemplateNode::Clipboard{index}};
}

inline TemplateNode input(std::string name)
{
    return {TemplateNode::Input{std::move(name)}};
}

// The options may be empty here, unlike in choiceInput below, so tests can build a choice that has
// nothing to offer.
inline TemplateNode choice(std::string name, std::vector<std::string> options)
{
    return {TemplateNode::Choice{std::move(name), std::move(options)}};
}

inline TemplateNode cursor()
{
    return {TemplateNode::Cursor{}};
}

// Absent options are what mark an input as free text.
inline TemplateInput textInput(std::string name, std::optional<std::string> defaultValue = std::nullopt)
{
    return {std::move(name), std::nullopt, std::move(defaultValue)};
}

inline TemplateInput choiceInput(std::string name, std::vector<std::string> options)
{
    // The default is copied out before the options are moved; the braces below evaluate left to
    // right, so reading it there would look into a moved-from vector. The list must not be empty,
    // because front() needs an element.
    std::string first = options.front();
    return {std::move(name), std::move(options), std::move(first)};
}

} // namespace testing
} // namespace tavlo
