/*
 * Picks one of three layouts and wraps whichever it builds in a detail well. The number of file
 * references is tested first, then the descriptor's symbol, so the order of the early returns
 * decides which layout wins when several conditions hold. The locale and the current time are read
 * once from the context and passed down, which keeps all the facts in one pass consistent. The
 * path and single-file layouts share one helper for the meta line, while the list formats its own
 * sizes.
 */
#include "TavloPreviews/FileDetail.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPreviews/CachedIcon.h"
#include "TavloPreviews/ClipPreviewCache.h"
#include "TavloPreviews/DescriptorTextPieces.h"
#include "TavloPreviews/DetailWell.h"
#include "TavloPreviews/PreviewNow.h"
#include "TavloPreviews/PreviewsStrings.h"
#include "TavloPreviews/ThumbnailImage.h"

#include "Platform/Text/ByteCountText.h"
#include "Platform/Text/Locale.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/LazyVStack.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

#include <limits>

namespace tavlo {

namespace {

using Kind = TavloSymbol::Kind;

constexpr double infinity = std::numeric_limits<double>::infinity();

// Builds one list row: icon, name, a gap, and the byte size. Reachability is judged per file here,
// so a list can mix normal and dimmed names.
ui::View fileRow(const FileReference& file, const Locale& locale)
{
    const std::string name = descriptorText::fileNameOf(file.url);
    // The icon key asks for 32, twice the 16 at which the row shows it. A file without a known
    // size gets an empty text, so the row keeps the same children. The hairline is an overlay and
    // therefore adds nothing to the fixed row height.
    return ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = FileDetail::rowSpacing},
                      {
                          CachedIcon{ClipPreviewCache::IconKey::fileType(descriptorText::pathExtension(name), 32), FileDetail::rowIconSize},
                          ui::Text(name)
                              .modifier(tavloFont(TavloFont::body))
                              .foregroundStyle(file.isReachable ? TavloColor::textPrimary() : TavloColor::textSecondary())
                              .lineLimit(1)
                              .truncationMode(ui::TruncationMode::middle),
                          ui::Spacer(FileDetail::rowSpacing),
                          ui::Text(file.byteSize ? byteCountText(*file.byteSize, locale) : std::string())
                              .modifier(tavloFont(TavloFont::meta))
                              .foregroundStyle(TavloColor::textSecondary()),
                      })
        .frame(ui::FixedFrame{.height = FileDetail::rowHeight})
        .overlay(ui::Rectangle().fill(TavloColor::lineHairline()).frame(ui::FixedFrame{.height = 1}), ui::Alignment::bottom);
}

// Falls back to an empty text when the descriptor has no meta line, so callers can place the
// result without checking.
ui::View metaText(const ClipDescriptor& descriptor, const Locale& locale, Timestamp now)
{
    return ui::Text(descriptor.metaLine(locale, now).value_or(std::string()))
        .modifier(tavloFont(TavloFont::meta))
        .foregroundStyle(TavloColor::textSecondary());
}

} // namespace

ui::View FileDetail::body(ui::Context& context) const
{
    const Locale locale = context.environment(ui::env::locale);
    const Timestamp now = previewNow(context);
    // Gives `files` an existing list to refer to when there is no detail. A temporary empty vector
    // in the conditional would turn its result into a copy of the whole list.
    static const std::vector<FileReference> noFiles;
    const std::vector<FileReference>& files = descriptor.detail() ? descriptor.detail()->fileReferences : noFiles;
    const Kind kind = descriptor.symbol();

    // Comes before the tests on `kind`, so several files are listed whatever the symbol says, even
    // for a missing file; the rows then show which ones are unreachable.
    if (files.size() >= 2) {
        std::vector<ui::View> rows;
        rows.reserve(files.size());
        for (const FileReference& file : files)
            rows.push_back(fileRow(file, locale));
        // The estimate equals the fixed height that `fileRow` sets, and spacing is zero, so 100
        // rows are estimated at 3200. Change the row height through the shared constant to keep
        // the two in step.
        return ui::LazyVStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 0, .estimatedRowHeight = rowHeight},
                              std::move(rows))
            .modifier(DetailWell{.isPadded = true, .tracksVisibleRows = true});
    }
    // The path is taken from the clip's first line, not from a file reference, so this layout
    // works with an empty `files`. Forcing left to right keeps the order of path components under
    // a right-to-left interface.
    if (kind == Kind::filePath || kind == Kind::folder) {
        return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = spacing},
                          {
                              ui::Text(std::string(descriptor.facts().firstLine()))
                                  .modifier(tavloFont(TavloFont::mono))
                                  .foregroundStyle(TavloColor::textPrimary())
                                  .textSelection(true)
                                  .environment(ui::env::layoutDirection, ui::LayoutDirection::leftToRight),
                              metaText(descriptor, locale, now),
                          })
            .modifier(DetailWell{.isPadded = true});
    }
    // Reached with zero or one file reference; the name comes from the descriptor, so neither case
    // needs to index `files`.
    const bool missing = kind == Kind::missingFile;
    const std::string name = descriptor.fileName();
    ui::View placeholder = CachedIcon{ClipPreviewCache::IconKey::fileType(descriptorText::pathExtension(name), 128), placeholderIconSize};
    // For a missing file the notice replaces the meta line instead of joining it.
    ui::View note = missing ? ui::Text(PreviewsStrings::fileMissing(locale))
                                  .modifier(tavloFont(TavloFont::meta))
                                  .foregroundStyle(TavloColor::statusProblemInk())
                            : metaText(descriptor, locale, now);
    // Saturation and opacity are set in both states, with 1 as the neutral value, so the same
    // chain of modifiers serves present and missing files. They touch the picture but not the name
    // below it.
    return ui::VStack({.alignment = ui::HorizontalAlignment::center, .spacing = spacing},
                      {
                          ui::View(ThumbnailImage{descriptor.summary(), ThumbnailSize::preview, ui::ImageSizing::fit, placeholder})
                              .frame(ui::FrameLimits{.maxHeight = pictureMaxHeight})
                              .saturation(missing ? 0 : 1)
                              .opacity(missing ? missingOpacity : 1)
                              .testTag(missing ? "FileDetail.greyed" : "FileDetail.picture"),
                          ui::Text(name)
                              .modifier(tavloFont(TavloFont::bodyEmphasis))
                              .foregroundStyle(TavloColor::textPrimary())
                              .multilineTextAlignment(ui::TextAlignment::center)
                              .textSelection(true),
                          note,
                      })
        .frame(ui::FrameLimits{.maxWidth = infinity})
        .modifier(DetailWell{.isPadded = true});
}

} // namespace tavlo
