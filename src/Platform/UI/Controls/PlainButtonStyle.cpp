// The plain style: the label as it is, dimmed while pressed and faded while disabled, taking the
// pointer where it draws.
#include "Platform/UI/Controls/ButtonStyle.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"

namespace tavlo::ui {
namespace {

struct PlainButtonBody {
    ButtonConfiguration configuration;

    View body(Context& context) const
    {
        if (!context.environment(env::isEnabled))
            return configuration.label.opacity(0.45);
        return configuration.label.opacity(configuration.isPressed ? 0.6 : 1);
    }

    bool operator==(const PlainButtonBody&) const = default;
};

class PlainButtonStyle final : public ButtonStyle {
public:
    View makeBody(const ButtonConfiguration& configuration) const override { return PlainButtonBody{configuration}; }
};

} // namespace

std::shared_ptr<const ButtonStyle> plainButtonStyle()
{
    static const auto style = std::make_shared<const PlainButtonStyle>();
    return style;
}

} // namespace tavlo::ui
