// The plain style: the label as it is, dimmed while pressed, taking the pointer where it draws.
#include "Platform/UI/ButtonStyle.h"

namespace tavlo::ui {
namespace {

class PlainButtonStyle final : public ButtonStyle {
public:
    View makeBody(const ButtonConfiguration& configuration) const override { return configuration.label.opacity(configuration.isPressed ? 0.6 : 1); }
};

} // namespace

std::shared_ptr<const ButtonStyle> plainButtonStyle()
{
    static const auto style = std::make_shared<const PlainButtonStyle>();
    return style;
}

} // namespace tavlo::ui
