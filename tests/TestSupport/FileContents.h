// Whole files as text: what a file holds, and a file made to hold exactly a text.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace tavlo::testing {

// Empty when the file cannot be read.
inline std::string contentsOf(const std::filesystem::path& file)
{
    std::ifstream input(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(input), {});
}

// Replaces whatever the file held.
inline void writeContents(const std::filesystem::path& file, std::string_view contents)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << contents;
}

} // namespace tavlo::testing
