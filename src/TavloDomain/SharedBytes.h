// Bytes that many holders read and none changes: a copy shares them rather than duplicating them.
// A large copy's bytes pass from the pasteboard read through capture, the copy held for a merge,
// the copy held for a damaged library and the entries the store writes; each holder costs a
// reference, not the copy's size. It reads like a constant vector of bytes and stands in for one
// where a `const std::vector<std::uint8_t>&` is taken (`vector()`, without copying); a holder that
// needs bytes it can change copies them into a vector of its own.
#pragma once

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
        : bytes_(bytes.empty() ? nullptr : std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)))
    {
    }
    SharedBytes(std::initializer_list<std::uint8_t> bytes) : SharedBytes(std::vector<std::uint8_t>(bytes)) { }
    template <std::input_iterator Iterator> SharedBytes(Iterator first, Iterator last) : SharedBytes(std::vector<std::uint8_t>(first, last))
    {
    }

    const std::vector<std::uint8_t>& vector() const { return bytes_ ? *bytes_ : none(); }
    operator const std::vector<std::uint8_t>&() const { return vector(); }

    const std::uint8_t* data() const { return vector().data(); }
    std::size_t size() const { return bytes_ ? bytes_->size() : 0; }
    bool empty() const { return size() == 0; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + size(); }
    std::uint8_t operator[](std::size_t index) const { return vector()[index]; }

    friend bool operator==(const SharedBytes& left, const SharedBytes& right)
    {
        return left.bytes_ == right.bytes_ || left.vector() == right.vector();
    }
    friend bool operator==(const SharedBytes& left, const std::vector<std::uint8_t>& right) { return left.vector() == right; }

private:
    static const std::vector<std::uint8_t>& none()
    {
        static const std::vector<std::uint8_t> empty;
        return empty;
    }

    std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
};

} // namespace tavlo
