#include "Platform/Desktop/DesktopGrabProbe.h"

#include "Platform/Desktop/X11Error.h"
#include "Platform/Desktop/X11KeyGrabber.h"
#include "Platform/Desktop/XkbKeyCodes.h"

namespace tavlo {

DesktopGrabProbe::DesktopGrabProbe(std::shared_ptr<KeyGrabbing> grabs, IsOurs isOurs, XkbKeymap::Reader keymap)
    : grabs_(std::move(grabs)), isOurs_(std::move(isOurs)), keymap_(std::move(keymap))
{
    grabs_->setListener({});
}

std::shared_ptr<DesktopGrabProbe> DesktopGrabProbe::onDisplay(const std::string& displayName, IsOurs isOurs)
{
    std::shared_ptr<KeyGrabbing> grabs;
    try {
        grabs = std::make_shared<X11KeyGrabber>(displayName, "tavlo-grab-probe");
    } catch (const X11Error&) {
        return nullptr;
    }
    return std::make_shared<DesktopGrabProbe>(std::move(grabs), std::move(isOurs), XkbKeymap::serverReader(displayName));
}

bool DesktopGrabProbe::isHeld(std::uint32_t keyCode, std::uint32_t modifiers) const
{
    if (isOurs_ && isOurs_(keyCode, modifiers))
        return false;
    if (keymap_) {
        const std::optional<std::uint32_t> evdev = XkbKeyCodes::evdevCode(keyCode);
        if (const auto keymap = keymap_(); keymap && evdev && keymap->keymap->isServerAction(*evdev, keymap->group, modifiers))
            return true;
    }
    const KeyGrabbing::Result result = grabs_->grab(keyCode, modifiers, KeyGrabbing::Mode::shortcut);
    if (result.outcome == KeyGrabbing::Outcome::granted)
        grabs_->ungrab(result.handle);
    return result.outcome == KeyGrabbing::Outcome::taken;
}

} // namespace tavlo
