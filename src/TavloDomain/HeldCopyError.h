// An ingest the library could not take now (its disk full, its file read-only, the library
// damaged), whose copy was kept in memory to be stored, in order, once the library takes copies
// again; a copy still held when the process ends is lost. Whoever asked for the copy to be stored
// learns that it is neither stored nor lost, so that it is not asked for again.
#pragma once

#include <exception>

namespace tavlo {

class HeldCopyError final : public std::exception {
public:
    // `cause` is the library's own failure.
    explicit HeldCopyError(std::exception_ptr cause) : cause_(std::move(cause)) { }

    const std::exception_ptr& cause() const { return cause_; }
    const char* what() const noexcept override { return "The library cannot take the copy now; it is held in memory until it can"; }

private:
    std::exception_ptr cause_;
};

} // namespace tavlo
