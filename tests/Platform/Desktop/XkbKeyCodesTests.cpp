// The key table shared by grabs and the synthesiser: positions, and the keys of modifier bits.
#include "Platform/Desktop/XkbKeyCodes.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// Checks the key table in both directions and the expansion of modifier bits into keys. Codes
// without a counterpart must come back as nullopt, and the keys of a bit mask in one fixed order.
TEST(XkbKeyCodesTest, TheControlPositionsAreSuperSoCommandAndControlNeverMerge)
{
    EXPECT_EQ(XkbKeyCodes::evdevCode(0x37), XkbKeyCodes::leftControl) << "command";
    EXPECT_EQ(XkbKeyCodes::evdevCode(0x3B), XkbKeyCodes::leftSuper) << "control";
    EXPECT_EQ(XkbKeyCodes::evdevCode(0x3E), 126u) << "right control on the right Super";
    EXPECT_EQ(XkbKeyCodes::evdevCode(0x3F), std::nullopt) << "fn has no Linux key";
    EXPECT_EQ(XkbKeyCodes::evdevCode(200), std::nullopt);

    EXPECT_EQ(XkbKeyCodes::virtualKeyCode(47), 9u) << "V";
    // The reverse of the control line above: left Super leads back to 0x3B, so this pair survives
    // a round trip.
    EXPECT_EQ(XkbKeyCodes::virtualKeyCode(XkbKeyCodes::leftSuper), 0x3Bu);
    EXPECT_EQ(XkbKeyCodes::virtualKeyCode(0), std::nullopt);
    EXPECT_EQ(XkbKeyCodes::virtualKeyCode(250), std::nullopt);
}

TEST(XkbKeyCodesTest, ModifierBitsStandOnTheirKeysInPressingOrder)
{
    using Keys = std::vector<std::uint32_t>;
    EXPECT_EQ(XkbKeyCodes::modifierKeys(0), Keys{});
    EXPECT_EQ(XkbKeyCodes::modifierKeys(0x100), Keys{XkbKeyCodes::leftControl});
    EXPECT_EQ(XkbKeyCodes::modifierKeys(0x1000 | 0x100), (Keys{XkbKeyCodes::leftControl, XkbKeyCodes::leftSuper}));
    // 0x1B00 is 0x1000, 0x800, 0x200 and 0x100 together; the added 0x400 must not lengthen the
    // list.
    EXPECT_EQ(XkbKeyCodes::modifierKeys(0x1B00 | 0x400),
              (Keys{XkbKeyCodes::leftControl, XkbKeyCodes::leftSuper, XkbKeyCodes::leftShift, XkbKeyCodes::leftAlt}))
        << "bits outside the four (caps lock 1024) stand on no key";
}

} // namespace
} // namespace tavlo
