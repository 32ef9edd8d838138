// Bytes that many holders read and none changes: a copy shares them rather than duplicating them.
// A large copy's bytes pass from the pasteboard read through capture, the copy held for a merge,
// the copy held for a damaged library and the entries the store writes; each holder costs a
// reference, not the copy's size. It reads like a constant span of bytes and stands in for one
// where a `ByteView` is taken; a holder that needs a vector, or bytes it can change, copies them
// into one of its own (`toVector()`).
//
// The bytes may also be a part of a larger buffer that they keep alive: the addresses of a copy of
// many files are each a line of the one list the owner sent, not a block of their own per file.
#pragma once

#include "Platform/Crypto/ByteView.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>

namespace tavlo {

class SharedBytes {
public:
    using value_type = std::uint8_t;
    using const_iterator = const std::uint8_t*;
    using iterator = const_iterator;

    SharedBytes() = default;
    SharedBytes(std::vector<std::uint8_t> bytes)
    {
        if (bytes.empty())
            return;
        auto owner = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
        size_ = owner->size();
        bytes_ = std::shared_ptr<const std::uint8_t>(owner, owner->data());
    }
    SharedBytes(std::initializer_list<std::uint8_t> bytes) : SharedBytes(std::vector<std::uint8_t>(bytes)) { }
    template <std::input_iterator Iterator> SharedBytes(Iterator first, Iterator last) : SharedBytes(std::vector<std::uint8_t>(first, last))
    {
    }

    // `part` of these bytes, sharing them rather than copying: the whole stays alive as long as
    // the part does. `part` must lie within these bytes.
    SharedBytes slice(ByteView part) const
    {
        SharedBytes sliced;
        if (part.empty())
            return sliced;
        sliced.bytes_ = std::shared_ptr<const std::uint8_t>(bytes_, part.data());
        sliced.size_ = part.size();
        return sliced;
    }

    ByteView view() const { return {data(), size_}; }
    operator ByteView() const { return view(); }
    std::vector<std::uint8_t> toVector() const { return {begin(), end()}; }

    const std::uint8_t* data() const { return bytes_.get(); }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + size_; }
    std::uint8_t operator[](std::size_t index) const { return data()[index]; }

    friend bool operator==(const SharedBytes& left, const SharedBytes& right)
    {
        return left.size_ == right.size_ && (left.bytes_ == right.bytes_ || std::equal(left.begin(), left.end(), right.begin()));
    }
    friend bool operator==(const SharedBytes& left, const std::vector<std::uint8_t>& right)
    {
        return std::equal(left.begin(), left.end(), right.begin(), right.end());
    }

private:
    // Points at the first byte; owns whatever holds them (the vector, or the larger buffer).
    std::shared_ptr<const std::uint8_t> bytes_;
    std::size_t size_ = 0;
};

} // namespace tavlo
