// The X modifier masks of grabs, from the server's modifier map.
#include "Platform/Desktop/X11GrabModifiers.h"
#include "Platform/Desktop/XkbKeyCodes.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// The lock keys are given as evdev codes, like 58 for Caps Lock in the rows below.
constexpr std::uint32_t numLock = 69;
constexpr std::uint32_t scrollLock = 70;
constexpr std::uint32_t command = 0x100, shift = 0x200, option = 0x800, control = 0x1000;

// The modifier map of the usual evdev keymap: Num Lock on Mod2.
std::map<std::uint32_t, int> usualRows()
{
    // The numbers are rows of the modifier map, and row n stands for the mask 1 << n: Control in
    // row 2 gives 4, Super in row 6 gives 64.
    return {{XkbKeyCodes::leftShift, 0}, {58, 1},      {XkbKeyCodes::leftControl, 2},
            {XkbKeyCodes::leftAlt, 3},   {numLock, 4}, {XkbKeyCodes::leftSuper, 6}};
}

TEST(X11GrabModifiersTest, DesignBitsTakeTheRowsOfTheirKeysAndEveryLockCombinationIsGrabbed)
{
    const X11GrabModifiers usual = X11GrabModifiers::make(usualRows(), {numLock}, {scrollLock});
    // The command bit follows the Ctrl key and the control bit the Super key, hence 4 here and 64
    // in the next line.
    EXPECT_EQ(usual.mask(command), 4);
    EXPECT_EQ(usual.mask(control | option | shift), 64 | 8 | 1);
    EXPECT_EQ(usual.mask(0x400), 0) << "caps lock is no modifier of a combination";
    EXPECT_EQ(usual.relevantMask(), 4 | 64 | 8 | 1);
    // Caps Lock (2) and Num Lock (16) may each be on or off, which makes four masks.
    EXPECT_EQ(usual.lockVariants(), (std::vector<std::uint16_t>{0, 2, 16, 18})) << "Scroll Lock holds no bit";
    EXPECT_EQ(usual.designModifiers(4 | 16 | 2 | (1 << 13)), command) << "lock and group bits are ignored";

    std::map<std::uint32_t, int> withScrollLock = usualRows();
    // Row 5 adds a third lock bit, 32, and so doubles the variants to eight.
    withScrollLock[scrollLock] = 5;
    EXPECT_EQ(X11GrabModifiers::make(withScrollLock, {numLock}, {scrollLock}).lockVariants().size(), 8u);

    std::map<std::uint32_t, int> superOnMod3 = usualRows();
    superOnMod3[XkbKeyCodes::leftSuper] = 5;
    superOnMod3[numLock] = 3; // a Num Lock sharing Alt's bit would hide Alt
    const X11GrabModifiers odd = X11GrabModifiers::make(superOnMod3, {numLock}, {});
    // Super now sits in row 5, so control gives 1 << 5, which is 32.
    EXPECT_EQ(odd.mask(control), 32);
    EXPECT_EQ(odd.lockVariants(), (std::vector<std::uint16_t>{0, 2}));

    // With an empty map no key has a row, and the masks fall back to fixed ones.
    const X11GrabModifiers bare = X11GrabModifiers::make({}, {}, {});
    EXPECT_EQ(bare.mask(command | control | option | shift), 4 | 64 | 8 | 1) << "the usual masks";
}

} // namespace
} // namespace tavlo
