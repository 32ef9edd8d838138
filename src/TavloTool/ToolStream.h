// One of the tool's standard output streams: text and bytes gathered and written to a file
// descriptor.
//
// The tool uses no std::ostream or std::istream: the first stream a process makes builds the C++
// runtime's classic locale and its thirty facets, a tenth of a millisecond of every call, for text
// the tool only copies. Writing stops at the first failure (a closed pipe, a full disk), as a
// failed standard stream of the C++ runtime would, and the exit status stays the answer's.
#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tavlo {

class ToolStream {
public:
    explicit ToolStream(int descriptor) : descriptor_(descriptor) { }
    ToolStream(const ToolStream&) = delete;
    ToolStream& operator=(const ToolStream&) = delete;
    ~ToolStream() { flush(); }

    ToolStream& operator<<(std::string_view text);
    ToolStream& operator<<(char character) { return *this << std::string_view(&character, 1); }

    template <std::integral Number>
    requires(!std::same_as<Number, char> && !std::same_as<Number, bool>) ToolStream& operator<<(Number number)
    {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        return *this << std::string_view(digits, static_cast<std::size_t>(end - digits));
    }

    void write(std::span<const std::uint8_t> bytes);
    void flush();

private:
    static constexpr std::size_t gatheredBytes = 64 * 1024;

    int descriptor_;
    std::string pending_;
    bool failed_ = false;
};

} // namespace tavlo
