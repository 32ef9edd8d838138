// Where test programs find the files of the source tree: fixtures, goldens, helper scripts.
//
// The tree's folder is compiled into SourceTree.cpp alone. Every other object of the test build is
// then free of absolute paths, so a build of another clone of the same commit reuses them all from
// the compiler cache.
#pragma once

#include <filesystem>
#include <string>

namespace tavlo::testing {

// The repository's root folder.
const std::filesystem::path& sourceTree();

// tests/fixtures.
const std::filesystem::path& fixturesFolder();

// The bytes of tests/fixtures/<relativePath>; a missing fixture throws with its path, so a test
// never runs on empty input by mistake.
std::string readFixture(const std::filesystem::path& relativePath);

} // namespace tavlo::testing
