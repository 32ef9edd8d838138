/*
 * Shows the code and, for a clip that expires, a countdown worked out afresh at each evaluation of
 * the body. The arithmetic sits in countdown, which takes the time as an argument and reads no
 * clock; body supplies the time and limits the share for the ring.
 */
#include "TavloPreviews/OneTimeCodeCard.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloCountdownRing.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloPreviews/CardFrame.h"
#include "TavloPreviews/PreviewNow.h"

#include "Platform/Text/DurationText.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tavlo {

namespace {

constexpr double codeSpacing = 8;
constexpr double codeCountdownSpacing = 4;

} // namespace

std::optional<OneTimeCodeCard::Countdown> OneTimeCodeCard::countdown(const ClipSummary& summary, Timestamp now, const Locale& locale)
{
    if (!summary.expiresAt)
        return std::nullopt;
    const double expiry = summary.expiresAt->date();
    const double lifetime = expiry - summary.createdAt.date();
    // Past the expiry this stays at 0, so the text never counts below zero.
    const double remaining = std::max(expiry - now.date(), 0.0);
    // The floor of one second avoids dividing by zero or a negative lifetime. Created at 0,
    // expiring at 30 and seen at 10.5, a clip has 19.5 seconds left: a share of 0.65 and a text of
    // 20 seconds.
    const double share = remaining / std::max(lifetime, 1.0);
    return Countdown{share, minuteSecondText(static_cast<std::int64_t>(std::ceil(remaining)), locale)};
}

ui::View OneTimeCodeCard::body(ui::Context& context) const
{
    std::vector<ui::View> rows{
        ui::Text(descriptor.groupedCode())
            .modifier(tavloFont(metrics.isCompact ? TavloFont::otpCompact : TavloFont::otp))
            .foregroundStyle(TavloColor::textPrimary().resolve(context))
            .lineLimit(1)
            .minimumScaleFactor(shrinkFactor)
            .environment(ui::env::layoutDirection, ui::LayoutDirection::leftToRight),
    };
    // The share passes 1 when the time now lies before the clip's creation, hence the clamp.
    if (auto left = countdown(descriptor.summary(), previewNow(context), context.environment(ui::env::locale))) {
        rows.push_back(ui::HStack(
            {.spacing = codeCountdownSpacing},
            {
                TavloCountdownRing(std::clamp(left->share, 0.0, 1.0), ringDiameter, ringLineWidth),
                ui::Text(left->text).modifier(tavloFont(TavloFont::meta)).foregroundStyle(TavloColor::textSecondary().resolve(context)),
            }));
    }
    return ui::VStack({.spacing = codeSpacing}, std::move(rows)).modifier(cardFrame(metrics, ui::Alignment::center));
}

} // namespace tavlo
