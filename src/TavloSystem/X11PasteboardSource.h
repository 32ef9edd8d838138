// The pasteboard as the read procedure sees it, over an X selection.
//
// An X selection is one item. A copy of several files arrives as one text/uri-list; it is read
// as one item per file, each with its "public.file-url", the first item also holding every other
// type, which is how the rest of the program expects a copy of files to look. Each file's URL is its
// line of the list as the owner sent it, shared with the list rather than copied, so a copy of a
// large folder holds the list once and no block of its own per file. Used from the
// reader thread only; the change count comes from the service's watcher.
//
// The same reading serves a Wayland session's data-control selection, whose clients offer the
// same type names: there the transport is that selection's and the count its device's.
#pragma once

#include "Platform/Desktop/X11SelectionReader.h"
#include "Platform/Desktop/X11SelectionTypes.h"
#include "TavloSystem/PasteboardSource.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace tavlo {

class X11SelectionWatcher;

class X11PasteboardSource final : public PasteboardSource {
public:
    // Throws X11Error when the server cannot be reached.
    X11PasteboardSource(const std::string& displayName, const std::string& selectionName,
                        std::shared_ptr<const X11SelectionWatcher> watcher);
    // Reads through `transport`; `changeCount` tells the selection's count.
    X11PasteboardSource(std::unique_ptr<SelectionTransport> transport, std::function<std::int64_t()> changeCount);

    void bindTo(std::optional<OwnerBoundRead> read) override;
    // Asks the owner of `read` for what the read will ask first, for the read to take up; any
    // thread may call it while another reads.
    void askOnNotice(const OwnerBoundRead& read);
    std::int64_t changeCount() override;
    ItemTypesListing itemTypes(std::int64_t limit, Deadline deadline) override;
    RepresentationFetch fetch(std::size_t item, const std::string& type, std::int64_t limit, Deadline deadline) override;
    RepresentationCount count(std::size_t item, const std::string& type, Deadline deadline) override;
    void endRead() noexcept override;

private:
    X11SelectionReader::Targets listTargets(Deadline deadline);
    RepresentationFetch fetchFileURL(std::size_t item, std::int64_t limit) const;
    void forgetFiles() noexcept;
    // The targets of a type the item offers; none for another item or an unoffered type.
    const std::vector<std::string>* targetsOf(std::size_t item, const std::string& type) const;

    // The target the text of a bound read is asked under with the types; empty: none.
    static std::string targetAskedWithTypes(const OwnerBoundRead& read);

    const std::unique_ptr<SelectionTransport> reader_;
    std::function<std::int64_t()> changeCount_;
    std::vector<X11SelectionTypes::OfferedType> offered_;
    // The files of a file copy, fetched while listing; oversized when the list was too large.
    std::optional<RepresentationFetch> fileList_;
    // Each file's URI, a view into `fileList_`'s bytes, which the fetched URLs share.
    std::vector<std::string_view> fileURIs_;
    std::optional<OwnerBoundRead> boundRead_;
    // The answer for one target that came with the listing, until fetched.
    std::string answeredTarget_;
    std::optional<X11Transfer> answered_;
};

} // namespace tavlo
