// Hashing of Template and TemplateInput.
#include "TavloDomain/Template.h"

#include "TavloDomain/HashCombiner.h"

std::size_t std::hash<tavlo::TemplateInput>::operator()(const tavlo::TemplateInput& input) const noexcept
{
    return tavlo::HashCombiner().add(input.name).add(input.options).add(input.defaultValue).value();
}

std::size_t std::hash<tavlo::Template>::operator()(const tavlo::Template& parsed) const noexcept
{
    return tavlo::HashCombiner().add(parsed.nodes).add(parsed.inputs).value();
}
