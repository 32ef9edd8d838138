/*
 * Locates the source tree from a path fixed at compile time and reads fixtures beneath it.
 */
#include "TestSupport/SourceTree.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tavlo::testing {

const std::filesystem::path& sourceTree()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::filesystem::path root(TAVLO_SOURCE_TREE);
    return root;
}

const std::filesystem::path& fixturesFolder()
{
    static const std::filesystem::path folder = sourceTree() / "tests" / "fixtures";
    return folder;
}

std::string readFixture(const std::filesystem::path& relativePath)
{
    const std::filesystem::path path = fixturesFolder() / relativePath;
    std::ifstream file(path, std::ios::binary);
    // An empty fixture comes back as an empty string; one that cannot be opened throws.
    if (!file)
        throw std::runtime_error("Missing test fixture " + path.string());
    return {std::istreambuf_iterator<char>(file), {}};
}

} // namespace tavlo::testing
