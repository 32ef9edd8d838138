// Independent material for the secret detectors' tests: Debian's own Python, where the reference
// packages (python3-mnemonic, python3-stdnum) install their modules, files those packages ship,
// and the texts that byte ranges cover.
#pragma once

#include "TavloDetection/ByteRange.h"
#include "TestSupport/RunProcess.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo::testing {

inline const std::filesystem::path debianPython = "/usr/bin/python3";
inline const std::filesystem::path debianPythonModules = "/usr/lib/python3/dist-packages";

// The standard output of a Python script run by Debian's interpreter.
inline std::string debianPythonOutput(const std::string& script)
{
    return standardOutputOf({debianPython.string(), "-c", script});
}

inline std::string fileContents(const std::filesystem::path& file)
{
    std::ifstream input(file, std::ios::binary);
    std::ostringstream contents;
    contents << input.rdbuf();
    return contents.str();
}

// The texts the ranges cover, in order.
inline std::vector<std::string> coveredTexts(std::string_view text, const std::vector<ByteRange>& ranges)
{
    std::vector<std::string> texts;
    for (const ByteRange& range : ranges)
        texts.emplace_back(text.substr(range.lower, range.length()));
    return texts;
}

} // namespace tavlo::testing
