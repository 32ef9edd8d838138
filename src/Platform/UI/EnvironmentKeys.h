// The environment values of the view layer itself: the desktop's appearance and accessibility
// settings, the layout direction and locale, and the attributes of text, which every text below
// the view that writes them inherits.
//
// The application writes the desktop's values at the root of each window; views write the text
// attributes (`View::font`, `View::lineLimit`, ...) or any key with `View::environment`.
#pragma once

#include "Platform/Text/MessageLanguage.h"
#include "Platform/UI/Drawing/Color.h"
#include "Platform/UI/Drawing/ColorScheme.h"
#include "Platform/UI/Drawing/ColorSchemeContrast.h"
#include "Platform/UI/EnvironmentKey.h"
#include "Platform/UI/Text/Font.h"
#include "Platform/UI/Layout/LayoutDirection.h"
#include "Platform/UI/Drawing/ShapeStyle.h"
#include "Platform/UI/Text/TextAlignment.h"
#include "Platform/UI/Text/TruncationMode.h"

#include <memory>
#include <optional>

namespace tavlo::ui {
class TextMeasurer;
class TextRenderer;
} // namespace tavlo::ui

namespace tavlo::ui::env {

inline const EnvironmentKey<ColorScheme> colorScheme{"colorScheme", ColorScheme::light};
inline const EnvironmentKey<ColorSchemeContrast> colorSchemeContrast{"colorSchemeContrast", ColorSchemeContrast::standard};
inline const EnvironmentKey<bool> reduceTransparency{"reduceTransparency", false};
inline const EnvironmentKey<bool> reduceMotion{"reduceMotion", false};
inline const EnvironmentKey<bool> differentiateWithoutColor{"differentiateWithoutColor", false};
// Device pixels per point of the screen the view is drawn on.
inline const EnvironmentKey<double> displayScale{"displayScale", 1.0};
inline const EnvironmentKey<LayoutDirection> layoutDirection{"layoutDirection", LayoutDirection::leftToRight};
// Views word their texts in it; the locale of messages (MessageLanguage.h) unless written above.
inline const EnvironmentKey<Locale> locale{"locale", MadeAtFirstRead<Locale>{&MessageLanguage::locale}};
inline const EnvironmentKey<bool> isEnabled{"isEnabled", true};
// The colours controls take; none means the desktop's own.
inline const EnvironmentKey<std::optional<Color>> tint{"tint", std::nullopt};
inline const EnvironmentKey<std::optional<Color>> accentColor{"accentColor", std::nullopt};

// What text, symbols and unstyled shapes are drawn in; none means the primary label colour of the
// colour scheme.
inline const EnvironmentKey<std::optional<ShapeStyle>> foregroundStyle{"foregroundStyle", std::nullopt};
// Called for every text drawn below (TextRenderer.h); none draws text plainly.
inline const EnvironmentKey<std::shared_ptr<const TextRenderer>> textRenderer{"textRenderer", nullptr};
// The measurer the tree sets text with (the view tree writes it at its root), for views whose
// look depends on a face's own metrics, such as spacing lines to a fixed height.
inline const EnvironmentKey<const TextMeasurer*> textMeasurer{"textMeasurer", nullptr};

// Text attributes.
inline const EnvironmentKey<Font> font{"font", Font{}};
// Extra space after every character, in points.
inline const EnvironmentKey<double> tracking{"tracking", 0.0};
// Extra space between lines, in points.
inline const EnvironmentKey<double> lineSpacing{"lineSpacing", 0.0};
// The most lines a text takes; none means as many as it needs.
inline const EnvironmentKey<std::optional<int>> lineLimit{"lineLimit", std::nullopt};
inline const EnvironmentKey<TruncationMode> truncationMode{"truncationMode", TruncationMode::tail};
// How far a text may shrink its font (1 = not at all) before it is truncated.
inline const EnvironmentKey<double> minimumScaleFactor{"minimumScaleFactor", 1.0};
inline const EnvironmentKey<TextAlignment> multilineTextAlignment{"multilineTextAlignment", TextAlignment::leading};

} // namespace tavlo::ui::env
