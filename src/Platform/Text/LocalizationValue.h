// The built-in text of a localised string: literal pieces and placeholders for its arguments, as a
// format whose specifiers translations must keep ("From %@", "%lld of %lld").
//
//     LocalizationValue({"From ", LocalizationValue::text(deviceName)})
//     LocalizationValue({LocalizationValue::count(position), " of ", LocalizationValue::count(total)})
//
// A text argument is "%@", a count "%lld"; a "%" of a literal piece is written "%%". The format is
// also the English text, with the arguments filled in, when no translation is used.
//
// An English form may leave out the count that a translation needs: "This clip is locked." stands
// for one clip, yet a translation that names the number, or picks its plural variant by it, still
// needs the 1. Such a count is added with addUnshownCount(); it follows the shown arguments.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tavlo {

class LocalizationValue {
public:
    using Argument = std::variant<std::string, std::int64_t>;

    // A literal piece, or a placeholder with its argument.
    class Piece {
    public:
        Piece(const char* literal) : value_(std::string_view(literal)) { }
        Piece(std::string_view literal) : value_(literal) { }
        Piece(Argument argument) : value_(std::move(argument)) { }

    private:
        std::variant<std::string_view, Argument> value_;
        friend class LocalizationValue;
    };

    static Argument text(std::string_view value) { return Argument(std::in_place_type<std::string>, value); }
    static Argument count(std::int64_t value) { return Argument(value); }

    LocalizationValue(const char* literal) : LocalizationValue({Piece(literal)}) { }
    LocalizationValue(std::string_view literal) : LocalizationValue({Piece(literal)}) { }
    LocalizationValue(std::initializer_list<Piece> pieces);
    // A value given by its format, in the form format() returns ("Delete %lld Clips", "%lld%%"), and
    // the arguments of its placeholders in order.
    static LocalizationValue formatted(std::string_view format, std::vector<Argument> arguments);

    void addUnshownCount(std::int64_t count);

    const std::string& format() const { return format_; }
    // The arguments of the format's placeholders, then the unshown ones.
    const std::vector<Argument>& arguments() const { return arguments_; }
    // How many of the arguments the format shows: the first ones.
    std::size_t shownArgumentCount() const { return shownArgumentCount_; }

private:
    LocalizationValue() = default;

    std::string format_;
    std::vector<Argument> arguments_;
    std::size_t shownArgumentCount_ = 0;
};

} // namespace tavlo
