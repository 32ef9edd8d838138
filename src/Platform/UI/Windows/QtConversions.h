// Our values as the Qt ones that widgets, painters and the accessibility bridge take: texts (UTF-8
// in std::string) as QString, colours as QColor.
#pragma once

#include "Platform/UI/Drawing/Color.h"

#include <QColor>
#include <QString>

#include <algorithm>
#include <string>

namespace tavlo {

inline QString qtString(const std::string& text)
{
    return QString::fromStdString(text);
}

namespace ui {

// Channels outside 0 to 1 (a blend that overshoots) are clamped; Qt would reject the colour.
inline QColor qtColor(const Color& color)
{
    auto channel = [](double value) { return static_cast<float>(std::clamp(value, 0.0, 1.0)); };
    return QColor::fromRgbF(channel(color.red), channel(color.green), channel(color.blue), channel(color.alpha));
}

} // namespace ui
} // namespace tavlo
