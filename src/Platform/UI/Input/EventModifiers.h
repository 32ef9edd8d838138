// The modifier keys held during a key press or a click, named as this desktop names them. Ctrl is
// the primary modifier, on which the stored shortcuts' command bit lands (KeyCombo::Modifiers keeps
// the stored masks: command is Ctrl, option Alt, control Super).
#pragma once

#include <cstdint>

namespace tavlo::ui {

class EventModifiers {
public:
    enum Flag : std::uint8_t { ctrl = 1, alt = 2, super = 4, shift = 8 };

    constexpr EventModifiers() = default;
    constexpr EventModifiers(Flag flag) : raw_(flag) { }
    static constexpr EventModifiers fromRaw(std::uint8_t raw) { return EventModifiers(static_cast<std::uint8_t>(raw & 15)); }

    constexpr std::uint8_t raw() const { return raw_; }
    constexpr bool contains(EventModifiers other) const { return (raw_ & other.raw_) == other.raw_; }
    constexpr bool isEmpty() const { return raw_ == 0; }

    constexpr EventModifiers operator|(EventModifiers other) const { return EventModifiers(static_cast<std::uint8_t>(raw_ | other.raw_)); }
    constexpr EventModifiers without(EventModifiers other) const { return EventModifiers(static_cast<std::uint8_t>(raw_ & ~other.raw_)); }

    constexpr bool operator==(const EventModifiers&) const = default;

private:
    constexpr explicit EventModifiers(std::uint8_t raw) : raw_(raw) { }

    std::uint8_t raw_ = 0;
};

constexpr EventModifiers operator|(EventModifiers::Flag left, EventModifiers::Flag right)
{
    return EventModifiers(left) | EventModifiers(right);
}

} // namespace tavlo::ui
