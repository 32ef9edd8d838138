// Letting go of the program file's mapped code: the pages go, and everything the loader relocated
// or the program wrote stays as it was.
#include "Platform/Process/ResidentCode.h"

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// The addresses are a half-open range. Both stay zero if the mapping is not found, which the test
// notices because begin is then not below end.
struct ProgramCode {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
    std::size_t residentKiB = 0;
};

// The program file's executable mapping and its resident size, as /proc/self/smaps tells it.
ProgramCode programCode()
{
    // readlink does not end the text with a zero, so the length it returns marks where the path
    // stops.
    char executable[4096] = {};
    const ssize_t length = ::readlink("/proc/self/exe", executable, sizeof executable - 1);
    std::ifstream smaps("/proc/self/smaps");
    ProgramCode code;
    bool inCode = false;
    for (std::string line; std::getline(smaps, line);) {
        std::istringstream fields(line);
        std::string range, permissions, offset, device, inode, path;
        fields >> range >> permissions >> offset >> device >> inode >> path;
        // Headings and detail lines are split the same way. A heading has a dash in its range and
        // four letters of permissions, such as r-xp; in a line like "Rss: 120 kB" the number lands
        // in the permissions field.
        if (range.find('-') != std::string::npos && !permissions.empty() && permissions.size() == 4) {
            // Decided anew at each heading, so that the sizes of the mappings that follow are not
            // added to the program's code.
            inCode = permissions == "r-xp" && path == std::string(executable, static_cast<std::size_t>(length));
            if (inCode) {
                code.begin = std::stoull(range.substr(0, range.find('-')), nullptr, 16);
                code.end = std::stoull(range.substr(range.find('-') + 1), nullptr, 16);
            }
        } else if (inCode && range == "Rss:") {
            code.residentKiB += std::stoull(permissions);
        }
    }
    return code;
}

// A call through this base goes by a table of function pointers, which the loader relocates in a
// position-independent program; it would crash if letting the pages go had lost them.
struct Shape {
    virtual ~Shape() = default;
    virtual std::string name() const = 0;
};

struct Circle final : Shape {
    std::string name() const override { return "circle"; }
};

// In a position-independent program, a table of pointers that the loader relocates.
const char* const relocatedNames[] = {"first", "second", "third"};
int writtenAtRun = 0;

TEST(ResidentCode, LetsGoOfTheProgramsCodePagesAndKeepsWhatWasRelocatedOrWritten)
{
    const ProgramCode mapped = programCode();
    ASSERT_LT(mapped.begin, mapped.end) << "the program's code is mapped";
    const long page = ::sysconf(_SC_PAGESIZE);
    std::uint64_t sum = 0;
    // One read in each page brings it into memory; volatile keeps the compiler from dropping the
    // reads.
    for (std::uintptr_t address = mapped.begin; address < mapped.end; address += static_cast<std::uintptr_t>(page))
        sum += *reinterpret_cast<const volatile unsigned char*>(address);
    const std::size_t allKiB = programCode().residentKiB;
    // Sizes from smaps are in KiB and addresses in bytes: a mapping of 1000 KiB needs at least 900
    // KiB resident before the release means anything.
    ASSERT_GE(allKiB * 1024, (mapped.end - mapped.begin) * 9 / 10) << "every page was touched (" << sum << ")";
    const std::unique_ptr<Shape> shape = std::make_unique<Circle>();
    // Written before the release, so that a changed page exists which must survive it.
    writtenAtRun = 42;

    const std::size_t released = ResidentCode::releaseProgramPages();

    const std::size_t afterKiB = programCode().residentKiB;
    EXPECT_GE(released, (mapped.end - mapped.begin) * 9 / 10);
    // Not zero, because the code that runs after the release, the measuring included, brings its
    // own pages back in.
    EXPECT_LT(afterKiB, allKiB / 4) << "resident before " << allKiB << " KiB, after " << afterKiB;
    EXPECT_EQ(shape->name(), "circle");
    EXPECT_STREQ(relocatedNames[1], "second");
    EXPECT_EQ(writtenAtRun, 42);
}

} // namespace
} // namespace tavlo
