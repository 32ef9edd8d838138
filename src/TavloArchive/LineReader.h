// Reads a file one line at a time without ever holding more than one line and one buffer of it,
// so a file of any size, or a line of any length, costs bounded memory.
//
// Lines end at line feeds; empty pieces (a leading or trailing line feed, two in a row) are
// skipped, nothing else is trimmed (a carriage return before the line feed stays), and a last
// line without a line feed counts as a line.
#pragma once

#include "Platform/Files/FileDescriptor.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tavlo {

class LineReader {
public:
    enum class Result {
        line, // the next line is in `line`
        oversized, // a line longer than the limit was skipped without being kept
        end,
        readError, // reading failed; the reader stays failed
    };

    LineReader(FileDescriptor file, std::size_t maximumLineBytes);

    Result next(std::string& line);

private:
    // Reads the next chunk of the file; false at its end or on a read error (failed_ set).
    bool refill();

    FileDescriptor file_;
    std::size_t maximumLineBytes_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool failed_ = false;
};

} // namespace tavlo
