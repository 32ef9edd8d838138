/*
 * Gives a request's bytes as one span, backed by a private read-only mapping or, when mapping
 * fails, by a buffer the object owns. The span is valid only as long as the object lives.
 */
#include "TavloMediaHelper/MappedInput.h"

#include "Platform/MediaProtocol/WireFormat.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavlo {

MappedInput::MappedInput(const FileDescriptor& input)
{
    struct stat status { };
    if (::fstat(input.get(), &status) != 0 || !S_ISREG(status.st_mode))
        throw MalformedMessage("A request's input is no file");
    length_ = static_cast<std::size_t>(status.st_size);
    // mmap refuses a length of 0, so an empty file keeps the empty span and no mapping.
    if (length_ == 0)
        return;
    mapping_ = ::mmap(nullptr, length_, PROT_READ, MAP_PRIVATE, input.get(), 0);
    if (mapping_ != MAP_FAILED) {
        bytes_ = std::span(static_cast<const std::uint8_t*>(mapping_), length_);
        return;
    }
    // MAP_FAILED is not null; without this reset the destructor would unmap an address that was
    // never mapped.
    mapping_ = nullptr;
    // Reading starts at the descriptor's current offset, which mmap ignores, so it is first set
    // back to the start. If the seek or the read fails, the span is empty and nothing is thrown.
    if (::lseek(input.get(), 0, SEEK_SET) == 0) {
        if (std::optional<std::vector<std::uint8_t>> read = readAll(input.get(), length_))
            read_ = std::move(*read);
    }
    bytes_ = read_;
}

MappedInput::~MappedInput()
{
    if (mapping_ != nullptr)
        ::munmap(mapping_, length_);
}

} // namespace tavlo
