// Ownership of one libvips (GObject) reference; used inside this layer only, so that no other
// part of the program includes the library's headers.
#pragma once

#include <vips/vips.h>

#include <utility>

namespace tavlo {

template <typename Object> class VipsReference {
public:
    VipsReference() = default;
    // Takes over a reference the caller owns (null stays empty).
    explicit VipsReference(Object* object) : object_(object) { }
    VipsReference(VipsReference&& other) noexcept : object_(std::exchange(other.object_, nullptr)) { }
    VipsReference& operator=(VipsReference&& other) noexcept
    {
        if (this != &other) {
            reset();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    VipsReference(const VipsReference&) = delete;
    VipsReference& operator=(const VipsReference&) = delete;
    ~VipsReference() { reset(); }

    Object* get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }
    // For the out-parameters of the library's operations: empties this and gives its slot.
    Object** slot()
    {
        reset();
        return &object_;
    }

private:
    void reset()
    {
        if (object_ != nullptr)
            g_object_unref(std::exchange(object_, nullptr));
    }

    Object* object_ = nullptr;
};

using VipsImageReference = VipsReference<VipsImage>;

// Runs a library operation that writes a new image: the image, or empty when it failed (the
// library's error text is dropped; callers report failures in their own words).
template <typename Operation> VipsImageReference vipsResult(Operation&& operation)
{
    VipsImageReference result;
    if (operation(result.slot()) != 0) {
        vips_error_clear();
        return {};
    }
    return result;
}

} // namespace tavlo
