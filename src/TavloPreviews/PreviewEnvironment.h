// The eight values through which hosts configure every preview below them (rows, cards, details,
// the shared preview parts); a view reads the nearest value written above it, or the default:
//
// - `clipPreviewMatchTerms`: the search terms whose occurrences text details mark (none).
// - `clipPreviewRevealsSensitive`: cards of sensitive and concealed clips show their content
//   instead of the masked card (false).
// - `clipThumbnailLoader`: where thumbnails come from (the loader that has none).
// - `clipPreviewCardSize`: a card width and body height in place of the density's (none).
// - `clipPreviewDensity`: the density of cards, rows and snippet previews (comfortable).
// - `clipPreviewNow`: the moment relative times are shown against (none: the current time).
// - `clipPreviewCache`: the cache of analyses, thumbnails and icons (the shared one).
// - `clipPreviewRendersStatically`: detail wells lay their whole content out, clipped, without
//   scrolling (false).
//
// Written and read like every key (`View::environment`, `EnvironmentValues::operator[]`); nothing
// validates or observes them.
#pragma once

#include "Platform/UI/EnvironmentKey.h"
#include "Platform/UI/Layout/Geometry.h"
#include "TavloPreviews/ClipCardDensity.h"
#include "TavloPreviews/ClipPreviewCache.h"
#include "TavloPreviews/ClipThumbnailLoader.h"
#include "TavloSupport/Timestamp.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo::previews::env {

inline const ui::EnvironmentKey<std::vector<std::string>> clipPreviewMatchTerms{"clipPreviewMatchTerms", {}};
inline const ui::EnvironmentKey<bool> clipPreviewRevealsSensitive{"clipPreviewRevealsSensitive", false};
inline const ui::EnvironmentKey<ClipThumbnailLoader> clipThumbnailLoader{"clipThumbnailLoader", ClipThumbnailLoader::none()};
inline const ui::EnvironmentKey<std::optional<ui::Size>> clipPreviewCardSize{"clipPreviewCardSize", std::nullopt};
inline const ui::EnvironmentKey<ClipCardDensity> clipPreviewDensity{"clipPreviewDensity", ClipCardDensity::comfortable};
inline const ui::EnvironmentKey<std::optional<Timestamp>> clipPreviewNow{"clipPreviewNow", std::nullopt};
inline const ui::EnvironmentKey<std::shared_ptr<ClipPreviewCache>> clipPreviewCache{"clipPreviewCache", ClipPreviewCache::shared()};
inline const ui::EnvironmentKey<bool> clipPreviewRendersStatically{"clipPreviewRendersStatically", false};

} // namespace tavlo::previews::env
