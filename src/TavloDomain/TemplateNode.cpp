// Hashing of TemplateNode and of the date offsets it carries.
#include "TavloDomain/TemplateNode.h"

#include "TavloDomain/HashCombiner.h"

#include <type_traits>

std::size_t std::hash<tavlo::DateComponents>::operator()(const tavlo::DateComponents& components) const noexcept
{
    return tavlo::HashCombiner()
        .add(components.year)
        .add(components.month)
        .add(components.day)
        .add(components.hour)
        .add(components.minute)
        .add(components.second)
        .value();
}

std::size_t std::hash<tavlo::TemplateNode>::operator()(const tavlo::TemplateNode& node) const noexcept
{
    using tavlo::TemplateNode;
    tavlo::HashCombiner combiner;
    combiner.add(node.node.index());
    std::visit(
        [&combiner](const auto& payload) {
            using Payload = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<Payload, TemplateNode::Literal>)
                combiner.add(payload.text);
            else if constexpr (std::is_same_v<Payload, TemplateNode::Date>)
                combiner.add(payload.format).add(payload.offset);
            else if constexpr (std::is_same_v<Payload, TemplateNode::Clipboard>)
                combiner.add(payload.index);
            else if constexpr (std::is_same_v<Payload, TemplateNode::Input>)
                combiner.add(payload.name);
            else if constexpr (std::is_same_v<Payload, TemplateNode::Choice>)
                combiner.add(payload.name).add(payload.options);
            else
                static_assert(std::is_same_v<Payload, TemplateNode::Cursor>);
        },
        node.node);
    return combiner.value();
}
