#include "Platform/Desktop/X11GrabModifiers.h"

#include "Platform/Desktop/XkbKeyCodes.h"

#include <algorithm>

namespace tavlo {

namespace {

// Where the modifier keys sit in the usual keymaps: Shift, Control, Mod1 (Alt), Mod4 (Super).
std::uint16_t usualMask(std::uint32_t evdevCode)
{
    switch (evdevCode) {
    case XkbKeyCodes::leftShift:
        return 1 << 0;
    case XkbKeyCodes::leftControl:
        return 1 << 2;
    case XkbKeyCodes::leftAlt:
        return 1 << 3;
    default:
        return 1 << 6;
    }
}

std::uint16_t maskOfKeys(const std::map<std::uint32_t, int>& rowOfKey, const std::vector<std::uint32_t>& keys)
{
    for (const std::uint32_t key : keys) {
        if (const auto found = rowOfKey.find(key); found != rowOfKey.end())
            return static_cast<std::uint16_t>(1u << found->second);
    }
    return 0;
}

} // namespace

X11GrabModifiers X11GrabModifiers::make(const std::map<std::uint32_t, int>& rowOfKey, const std::vector<std::uint32_t>& numLockKeys,
                                        const std::vector<std::uint32_t>& scrollLockKeys)
{
    X11GrabModifiers modifiers;
    for (const XkbKeyCodes::ModifierKey& key : XkbKeyCodes::modifiers) {
        const auto found = rowOfKey.find(key.evdevCode);
        const auto mask = found != rowOfKey.end() ? static_cast<std::uint16_t>(1u << found->second) : usualMask(key.evdevCode);
        modifiers.maskOfBit_[key.designBit] = mask;
        modifiers.relevant_ |= mask;
    }

    std::vector<std::uint16_t> lockBits{lockMask};
    for (const std::uint16_t bit : {maskOfKeys(rowOfKey, numLockKeys), maskOfKeys(rowOfKey, scrollLockKeys)}) {
        if (bit != 0 && (bit & modifiers.relevant_) == 0 && std::find(lockBits.begin(), lockBits.end(), bit) == lockBits.end())
            lockBits.push_back(bit);
    }
    for (std::uint32_t subset = 0; subset < (1u << lockBits.size()); ++subset) {
        std::uint16_t variant = 0;
        for (std::size_t index = 0; index < lockBits.size(); ++index) {
            if ((subset & (1u << index)) != 0)
                variant |= lockBits[index];
        }
        modifiers.lockVariants_.push_back(variant);
    }
    return modifiers;
}

std::uint16_t X11GrabModifiers::mask(std::uint32_t designModifiers) const
{
    std::uint16_t mask = 0;
    for (const auto& [bit, bitMask] : maskOfBit_) {
        if ((designModifiers & bit) != 0)
            mask |= bitMask;
    }
    return mask;
}

std::uint32_t X11GrabModifiers::designModifiers(std::uint16_t state) const
{
    std::uint32_t modifiers = 0;
    for (const auto& [bit, bitMask] : maskOfBit_) {
        if ((state & bitMask) != 0)
            modifiers |= bit;
    }
    return modifiers;
}

} // namespace tavlo
