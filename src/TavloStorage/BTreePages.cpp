/*
 * Walks a tree of raw SQLite pages depth first, with an explicit stack of page numbers in place of
 * recursion. A page taken from the stack is checked for range and repetition, read whole into one
 * reused buffer and sorted by its type byte: a leaf is kept, an interior page is kept and pushes
 * its children, and other types are dropped. Damage therefore shortens the result and does not
 * fail the walk.
 */
#include "TavloStorage/BTreePages.h"

#include <fstream>
#include <set>
#include <string>

namespace tavlo::BTreePages {

namespace {

// The page types of SQLite's file format.
constexpr unsigned char interiorIndex = 0x02;
constexpr unsigned char interiorTable = 0x05;
constexpr unsigned char leafIndex = 0x0A;
constexpr unsigned char leafTable = 0x0D;

// Folds the bytes most significant first: 0x01 0x02 gives 1 * 256 + 2 = 258. The unsigned cast
// keeps bytes from 0x80 up from sign-extending over the value. The caller makes sure that the
// range lies inside `bytes`.
std::int64_t bigEndian(const std::string& bytes, std::size_t offset, std::size_t length)
{
    std::int64_t value = 0;
    for (std::size_t index = 0; index < length; ++index)
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + index]);
    return value;
}

} // namespace

std::vector<std::int64_t> of(const std::filesystem::path& file, std::int64_t pageSize, std::int64_t root)
{
    std::error_code error;
    const auto fileSize = std::filesystem::file_size(file, error);
    std::ifstream input(file, std::ios::binary);
    // The minimum also keeps the division below from a zero divisor and the fixed header reads, up
    // to byte 112 on page 1, inside the buffer.
    if (error || !input || pageSize < 512)
        return {};
    // A cut-off last page does not count: 10000 bytes at 4096 a page are 2 pages.
    const std::int64_t pageCount = static_cast<std::int64_t>(fileSize) / pageSize;
    std::vector<std::int64_t> pages;
    std::set<std::int64_t> seen;
    std::vector<std::int64_t> pending{root};
    std::string bytes(static_cast<std::size_t>(pageSize), '\0');
    while (!pending.empty()) {
        const std::int64_t page = pending.back();
        pending.pop_back();
        // Inserting here means a page is read at most once, so child pointers that form a cycle
        // still end.
        if (page < 1 || page > pageCount || !seen.insert(page).second)
            continue;
        input.seekg((page - 1) * pageSize);
        if (!input.read(bytes.data(), pageSize))
            continue;
        // Page 1 starts with the file's header.
        const std::size_t header = page == 1 ? 100 : 0;
        const auto type = static_cast<unsigned char>(bytes[header]);
        if (type == leafTable || type == leafIndex) {
            pages.push_back(page);
            continue;
        }
        if (type != interiorTable && type != interiorIndex)
            continue;
        pages.push_back(page);
        const std::int64_t cells = bigEndian(bytes, header + 3, 2);
        // An interior page's header takes 12 bytes, the last 4 of them its right-most child; the
        // cell pointers follow.
        const std::size_t pointers = header + 12;
        // A cell count whose pointers overrun the page is damage: the page stays in the result,
        // but none of its children are followed.
        if (pointers + static_cast<std::size_t>(cells) * 2 > bytes.size())
            continue;
        pending.push_back(bigEndian(bytes, header + 8, 4));
        for (std::int64_t cell = 0; cell < cells; ++cell) {
            const auto offset = static_cast<std::size_t>(bigEndian(bytes, pointers + static_cast<std::size_t>(cell) * 2, 2));
            if (offset + 4 <= bytes.size())
                pending.push_back(bigEndian(bytes, offset, 4));
        }
    }
    return pages;
}

} // namespace tavlo::BTreePages
