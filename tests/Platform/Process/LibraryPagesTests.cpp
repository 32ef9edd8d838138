// Paging out the resident pages of named libraries, with files of this test standing in for
// them: one mapped read-only as code is, the same mapped privately writable with a changed byte
// as a library's data is, and another file that is not named.
#include "Platform/Process/LibraryPages.h"

#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <string_view>
#include <vector>

namespace tavlo {
namespace {

const std::size_t pageSize = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
constexpr std::size_t fileSize = 4 << 20;

// A file of `fileSize` bytes flushed to its device, so that its cached pages are clean, mapped
// read-only with every page read once.
class MappedFile {
public:
    MappedFile(const std::filesystem::path& path, int protection) : descriptor_(::open(path.c_str(), O_RDWR | O_CREAT, 0600))
    {
        std::vector<char> bytes(fileSize);
        for (std::size_t index = 0; index < fileSize; ++index)
            bytes[index] = static_cast<char>(index % 251);
        EXPECT_EQ(::pwrite(descriptor_, bytes.data(), fileSize, 0), static_cast<ssize_t>(fileSize));
        EXPECT_EQ(::fsync(descriptor_), 0);
        pages_ = static_cast<char*>(::mmap(nullptr, fileSize, protection, MAP_PRIVATE, descriptor_, 0));
        EXPECT_NE(pages_, MAP_FAILED);
        for (std::size_t offset = 0; offset < fileSize; offset += pageSize)
            sum_ += pages_[offset];
    }
    ~MappedFile()
    {
        ::munmap(pages_, fileSize);
        ::close(descriptor_);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    char* pages() const { return pages_; }
    // How many of its pages are in memory.
    std::size_t residentPages() const
    {
        std::vector<unsigned char> resident(fileSize / pageSize);
        EXPECT_EQ(::mincore(pages_, fileSize, resident.data()), 0);
        std::size_t count = 0;
        for (const unsigned char page : resident)
            count += page & 1;
        return count;
    }

private:
    int descriptor_;
    char* pages_ = nullptr;
    long sum_ = 0;
};

TEST(LibraryPages, OnlyReadOnlyMappingsOfTheNamedFilesArePagedOutAndTheirContentStays)
{
    testing::TemporaryDirectory folder;
    const MappedFile code(folder / "libpicture.so.1", PROT_READ);
    const MappedFile data(folder / "libpicture-data.so.1", PROT_READ | PROT_WRITE);
    data.pages()[0] = 'X';
    const MappedFile other(folder / "libpanel.so.1", PROT_READ);
    ASSERT_EQ(code.residentPages(), fileSize / pageSize);
    ASSERT_EQ(other.residentPages(), fileSize / pageSize);

    constexpr std::array<std::string_view, 1> named{"libpicture"};
    EXPECT_EQ(LibraryPages::pageOut(named), fileSize) << "the read-only mapping alone";

    EXPECT_LT(code.residentPages(), fileSize / pageSize / 2);
    EXPECT_EQ(other.residentPages(), fileSize / pageSize);
    EXPECT_EQ(data.pages()[0], 'X');
    for (const std::size_t offset : {std::size_t{0}, fileSize / 2 + 7, fileSize - 1})
        EXPECT_EQ(code.pages()[offset], static_cast<char>(offset % 251)) << offset;
}

} // namespace
} // namespace tavlo
