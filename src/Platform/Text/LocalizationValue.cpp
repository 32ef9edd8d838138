// Building the format of a localisation value from its pieces.
#include "Platform/Text/LocalizationValue.h"

namespace tavlo {

LocalizationValue::LocalizationValue(std::initializer_list<Piece> pieces)
{
    for (const Piece& piece : pieces) {
        if (const auto* literal = std::get_if<std::string_view>(&piece.value_)) {
            // Doubling keeps a literal percent sign from being read as a specifier: "100%" is
            // stored as "100%%".
            for (char character : *literal)
                format_ += character == '%' ? std::string_view("%%") : std::string_view(&character, 1);
            continue;
        }
        const Argument& argument = std::get<Argument>(piece.value_);
        format_ += std::holds_alternative<std::string>(argument) ? "%@" : "%lld";
        arguments_.push_back(argument);
    }
    // Unshown counts can only be added after construction, so here every argument has its
    // placeholder.
    shownArgumentCount_ = arguments_.size();
}

LocalizationValue LocalizationValue::formatted(std::string_view format, std::vector<Argument> arguments)
{
    LocalizationValue value;
    value.format_ = format;
    value.arguments_ = std::move(arguments);
    value.shownArgumentCount_ = value.arguments_.size();
    return value;
}

void LocalizationValue::addUnshownCount(std::int64_t count)
{
    // shownArgumentCount_ stays as it was, which is how LocalizedStringResource::resolve() knows
    // that a text may leave this count out.
    arguments_.emplace_back(count);
}

} // namespace tavlo
