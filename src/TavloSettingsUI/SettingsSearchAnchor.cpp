/*
 * Draws the fading highlight behind a findable row and finds such rows in a widget tree. An anchor
 * keeps no timer: it remembers where and when its fade began and works out the current opacity
 * from the clock whenever asked. Repeated calls of applySettingsHighlight schedule the repaints,
 * until the call reports that nothing fades any more.
 */
#include "TavloSettingsUI/SettingsSearchAnchor.h"

#include "Platform/UI/Animation/FrameClock.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloColorToken.h"
#include "TavloSettingsUI/SettingsStyle.h"

#include <QPainter>

namespace tavlo::settingsui {

namespace {

constexpr int highlightOutset = 4;
constexpr double highlightCornerRadius = 8;

} // namespace

SettingsSearchAnchor::SettingsSearchAnchor(std::string key, QWidget* parent) : QWidget(parent), key_(std::move(key))
{
    setObjectName(QString::fromStdString(key_));
    // The fill reaches beyond the row; the margin keeps it inside the anchor.
    setContentsMargins(highlightOutset, highlightOutset, highlightOutset, highlightOutset);
}

// Blends from the opacity at the start of the fade to the target. Halfway through a fade-in from
// nothing this is 0 + (0.18 - 0) * 0.5 = 0.09. Before the first change there is no clock, and the
// target applies at once.
double SettingsSearchAnchor::fillOpacity() const
{
    const double target = highlighted_ ? highlightOpacity : 0;
    if (!clock_ || fade_.isNone())
        return target;
    const double progress = fade_.progress(clock_->now() - fadeStart_);
    return fromOpacity_ + (target - fromOpacity_) * progress;
}

bool SettingsSearchAnchor::isFading() const
{
    return clock_ && !fade_.isNone() && clock_->now() - fadeStart_ < fade_.totalDuration();
}

void SettingsSearchAnchor::setHighlighted(bool highlighted, const ui::FrameClock& clock, ui::Animation fade)
{
    // An unchanged state must not restart the fade, as this is called again on each pass over the
    // anchors.
    if (highlighted == highlighted_)
        return;
    // Must be read before the fields below change, since it depends on them. A fade reversed at
    // 0.09 then starts from 0.09 instead of jumping.
    fromOpacity_ = fillOpacity();
    highlighted_ = highlighted;
    clock_ = &clock;
    fade_ = fade;
    fadeStart_ = clock.now();
    update();
}

void SettingsSearchAnchor::paintEvent(QPaintEvent*)
{
    const double opacity = fillOpacity();
    if (opacity <= 0)
        return;
    QColor fill = tokenColor(TavloColor::accent(), *this);
    // Scales the accent's own alpha, so a translucent accent stays proportionally lighter.
    fill.setAlphaF(static_cast<float>(fill.alphaF() * opacity));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), highlightCornerRadius, highlightCornerRadius);
}

// Searches the descendants only; a root that is itself an anchor is not included.
std::vector<SettingsSearchAnchor*> settingsAnchors(QWidget& root)
{
    // Without a meta-object of its own, an anchor is found by its C++ type, not qobject_cast.
    std::vector<SettingsSearchAnchor*> anchors;
    for (QWidget* widget : root.findChildren<QWidget*>())
        if (auto* anchor = dynamic_cast<SettingsSearchAnchor*>(widget))
            anchors.push_back(anchor);
    return anchors;
}

bool applySettingsHighlight(QWidget& root, const std::optional<std::string>& key, const ui::FrameClock& clock, ui::Animation fade)
{
    bool fading = false;
    for (SettingsSearchAnchor* anchor : settingsAnchors(root)) {
        anchor->setHighlighted(key && *key == anchor->key(), clock, fade);
        // Needed although setHighlighted also updates: that one returns early while a fade is
        // merely running. The pass that first reports false still schedules the last frame, which
        // draws the final opacity.
        anchor->update();
        fading = fading || anchor->isFading();
    }
    return fading;
}

SettingsSearchAnchor* findSettingsAnchor(QWidget& root, const std::string& key)
{
    for (SettingsSearchAnchor* anchor : settingsAnchors(root))
        if (anchor->key() == key)
            return anchor;
    return nullptr;
}

} // namespace tavlo::settingsui
