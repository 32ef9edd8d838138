// The X modifier masks a key grab uses, worked out from the server's modifier map.
//
// The design's modifier bits stand on their keys (XkbKeyCodes::modifiers); each key's row of the
// modifier map gives its mask (the usual masks when the key is in no row). An X grab matches the
// modifier state exactly, lock modifiers included, so a combination is grabbed once for every
// combination of Caps Lock and of the bits Num Lock and Scroll Lock hold; a lock bit that also
// serves one of the four modifiers is left out. Nothing here talks to a server.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace tavlo {

class X11GrabModifiers {
public:
    static constexpr std::uint16_t lockMask = 1 << 1;

    // `rowOfKey`: the modifier-map row (0 to 7) of every evdev key in the map; `numLockKeys` and
    // `scrollLockKeys`: the evdev keys that carry those keysyms.
    static X11GrabModifiers make(const std::map<std::uint32_t, int>& rowOfKey, const std::vector<std::uint32_t>& numLockKeys,
                                 const std::vector<std::uint32_t>& scrollLockKeys);

    // The X mask of the design modifier bits; other bits are ignored.
    std::uint16_t mask(std::uint32_t designModifiers) const;
    // The design modifier bits an X state carries; lock bits are ignored.
    std::uint32_t designModifiers(std::uint16_t state) const;
    // The union of the masks of the four modifiers: the bits a grab compares.
    std::uint16_t relevantMask() const { return relevant_; }
    // Every combination of the lock bits, none first.
    const std::vector<std::uint16_t>& lockVariants() const { return lockVariants_; }

    bool operator==(const X11GrabModifiers&) const = default;

private:
    std::map<std::uint32_t, std::uint16_t> maskOfBit_;
    std::uint16_t relevant_ = 0;
    std::vector<std::uint16_t> lockVariants_;
};

} // namespace tavlo
