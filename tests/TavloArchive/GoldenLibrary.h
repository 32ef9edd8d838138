// A small library that holds one of everything a package carries: a representation of 16,385 bytes
// (a blob) shared by two clips, one of exactly 16,384 bytes (inline), an empty one, a pinned clip in
// two manual pinboards, a smart pinboard, tags, events, a sensitive clip, a file clip, snippets,
// profiles, a chain and hotkeys. Every identifier and time is fixed, so its export is the same
// bytes in every run.
#pragma once

#include "ArchiveLibrary.h"
#include "ArchiveTesting.h"

#include "Platform/Concurrency/Spawn.h"

namespace tavlo::testing {

// Fills a library through its own stores with fixed records, waiting for each write before
// starting the next. Tags and pinboards go in first, then clips, snippets, the transform chain,
// profiles and hotkeys, so a record is saved after the ones whose identifiers it carries. The
// identifiers are constants that tests can use to find a record again. Once the writes are done
// the library's clock is set to the export time, and everything() supplies export options that go
// with this content. Changing a value here changes the exported bytes.
struct GoldenLibrary {
    // Identifiers whose texts sort "0…" before "5…" before "A…", as memberships are ordered.
    static inline const UUID readingBoard = *UUID::parse("0A000000-0000-4000-8000-000000000001");
    static inline const UUID imagesBoard = *UUID::parse("50000000-0000-4000-8000-000000000002");
    static inline const UUID projectsBoard = *UUID::parse("A0000000-0000-4000-8000-000000000003");
    // The text of this identifier sorts before that of urgentTag, 7A before 7B.
    static inline const UUID workTag = *UUID::parse("7A000000-0000-4000-8000-000000000004");
    static inline const UUID urgentTag = *UUID::parse("7B000000-0000-4000-8000-000000000005");
    static inline const UUID greetingClip = numberedUUID(11);
    static inline const UUID pageClip = numberedUUID(12);
    static inline const UUID styledClip = numberedUUID(13);
    static inline const UUID secretClip = numberedUUID(14);
    static inline const UUID fileClip = numberedUUID(15);
    static inline const UUID signatureSnippet = numberedUUID(21);
    static inline const UUID addressSnippet = numberedUUID(22);
    static inline const UUID tidyChain = numberedUUID(31);

    // 2026-03-07 06:05 UTC: 09.05 in Istanbul, the exporter's zone in these tests.
    static constexpr Timestamp exportTime = Timestamp(1'772'863'500'000);
    // 2026-02-25 06:13:20 UTC in milliseconds, ten days before exportTime. The clips are spaced
    // from it in whole minutes, up to five.
    static constexpr Timestamp clipTime = Timestamp(1'772'000'000'000);

    // A page of 16,385 bytes: one byte more than stays inline.
    static std::string largePage() { return "<p>" + std::string(16378, 'x') + "</p>"; }
    // One byte less than largePage, whose length is 3 + 16,378 + 4 = 16,385, so the two texts lie
    // on either side of the inline limit.
    static std::string inlineLimitText() { return std::string(16384, 'r'); }

    static void fill(ArchiveLibrary& library)
    {
        // Blocks until the task is done. It is generic because the stores return tasks of
        // different result types.
        const auto run = [](auto task) { return syncWait(std::move(task)); };
        // Saved before the smart pinboard, whose rule names this tag, and before the clips that
        // carry it.
        run(library.organization->saveTag(Tag{TagID(workTag), "Work", std::nullopt}));
        run(library.organization->saveTag(Tag{TagID(urgentTag), "Urgent", "red"}));
        run(library.organization->savePinboard(
            Pinboard{PinboardID(readingBoard), "Reading", "blue", "book", 1, std::nullopt, PinboardSort::manual}));
        // Carries the number 3 though it is saved second, and the next board carries 2, so the
        // order of saving differs from the order of the numbers. Its rule joins two conditions,
        // kind and tag, and both must hold.
        run(library.organization->savePinboard(
            Pinboard{PinboardID(imagesBoard), "Tagged images", std::nullopt, std::nullopt, 3,
                     SmartRule::all({SmartRule::kind(ContentKind::image), SmartRule::tag(TagID(workTag))}), PinboardSort::manual}));
        run(library.organization->savePinboard(
            Pinboard{PinboardID(projectsBoard), "Projects", std::nullopt, std::nullopt, 2, std::nullopt, PinboardSort::manual}));

        // The same identifier as the first profile saved below.
        const AppIdentity editor{"org.example.Editor", "Editor"};
        ArchivedClip greeting = textClip(greetingClip, "Hello, world", clipTime);
        greeting.title = "Greeting";
        greeting.note = "sent to https://example.com/a/b";
        greeting.provenance = Provenance{
            editor, "Draft — Editor", URL::parse("https://example.com/a/b"), std::nullopt, std::nullopt, "Built-in Display", clipTime};
        greeting.facets = {Facet{FacetKind::link, "https://example.com/a/b"}};
        greeting.isPinned = true;
        greeting.pinOrder = 1;
        // A stored value, not a tally of the history: it is 2 while the history below has one
        // copied event, so a count rebuilt from events would differ.
        greeting.copyCount = 2;
        greeting.pasteCount = 1;
        greeting.tags = {TagID(workTag)};
        // Listed with A0 before 0A, the reverse of the sorted order, so output in sorted order
        // cannot come from keeping this order. The halves in 2.5 and 1.5 would be lost if
        // positions were cut to whole numbers.
        greeting.pinboards = {{PinboardID(projectsBoard), 2.5}, {PinboardID(readingBoard), 1.5}};
        // The two events fill opposite optional fields: the copy has a window title and URL but no
        // paste shape, the paste has only the shape.
        greeting.history = {
            ClipEvent{ClipEvent::Kind::copied, clipTime, editor, "Draft — Editor", URL::parse("https://example.com/a/b"), std::nullopt},
            ClipEvent{ClipEvent::Kind::pasted, clipTime.advanced(Duration::minutes(1)), AppIdentity{"org.example.Terminal", "Terminal"},
                      std::nullopt, std::nullopt, PasteShape::plainText},
        };
        run(library.clips->importArchivedClip(greeting));

        ArchivedClip page = textClip(pageClip, "Page", clipTime.advanced(Duration::minutes(2)));
        page.kind = ContentKind::richText;
        // Appended to the item that textClip made, so that item must exist and its own
        // representation stays first.
        page.items[0].representations.push_back(PasteboardRepresentation{"public.html", bytes(largePage())});
        // Zero bytes of data is still a representation with a type, and must not be confused with
        // a missing one.
        page.items[0].representations.push_back(PasteboardRepresentation{"org.example.empty", {}});
        // Hashes a fixed label rather than the content, which keeps the value the same in each run
        // and different from the other clips' labels. Editing the page's bytes does not change it.
        page.contentHash = Digest::sha256("page");
        run(library.clips->importArchivedClip(page));

        ArchivedClip styled = textClip(styledClip, "Styled", clipTime.advanced(Duration::minutes(3)));
        styled.kind = ContentKind::richText;
        // Replaces the items, so nothing textClip put there remains. The HTML is byte for byte the
        // same as in pageClip, which is what makes the two clips share a blob.
        styled.items = {PasteboardItemSnapshot{{PasteboardRepresentation{"public.html", bytes(largePage())},
                                                PasteboardRepresentation{"public.rtf", bytes(inlineLimitText())}}}};
        styled.contentHash = Digest::sha256("styled");
        // Given as 7B then 7A, against the order of the identifier texts.
        styled.tags = {TagID(urgentTag), TagID(workTag)};
        run(library.clips->importArchivedClip(styled));

        // An export holds this clip only if sensitive clips are included, as everything() asks.
        ArchivedClip secret = textClip(secretClip, "hunter2 is the password", clipTime.advanced(Duration::minutes(4)));
        secret.sensitivity = Sensitivity::sensitive;
        secret.facets = {Facet{FacetKind::secret, "password"}};
        run(library.clips->importArchivedClip(secret));

        ArchivedClip file = textClip(fileClip, "", clipTime.advanced(Duration::minutes(5)));
        file.kind = ContentKind::file;
        // The same URL is held here as raw bytes and in fileURLs as a parsed value. Keep the two
        // equal, with the space written as %20 in both.
        file.items = {PasteboardItemSnapshot{{PasteboardRepresentation{"public.file-url", bytes("file:///home/ada/Report%20Q1.pdf")}}}};
        file.fileURLs = {*URL::parse("file:///home/ada/Report%20Q1.pdf")};
        file.contentHash = Digest::sha256("file");
        // The clip has no text of its own, so it carries no text hash.
        file.textHash = std::nullopt;
        run(library.clips->importArchivedClip(file));

        run(library.snippets->saveSnippet(Snippet{SnippetID(signatureSnippet),
                                                  "Signature",
                                                  "Best,\nAda",
                                                  "sig",
                                                  "Mail",
                                                  3,
                                                  clipTime,
                                                  std::nullopt,
                                                  {PinboardID(readingBoard)},
                                                  {TagID(workTag)},
                                                  1}));
        // The bare counterpart of the snippet above: its optional fields are empty and it belongs
        // to no pinboard or tag.
        run(library.snippets->saveSnippet(
            Snippet{SnippetID(addressSnippet), "Address", "1 Main St", std::nullopt, std::nullopt, 0, clipTime, std::nullopt, {}, {}, 2}));

        // Saved ahead of the editor profile and the runChain hotkey, which both refer to it. The
        // steps form an ordered list: whitespace is collapsed before the ends are trimmed.
        run(library.profiles->saveChain(
            TransformChain{TransformChainID(tidyChain), "Tidy", {TransformID{"text.collapseWhitespace"}, TransformID{"text.trim"}}}));
        // Sets each optional field, while the Terminal profile below leaves them all empty. 1,500
        // milliseconds is not a whole number of seconds, so rounding to seconds would show.
        run(library.profiles->saveProfile(AppProfile{"org.example.Editor",
                                                     false,
                                                     PasteShape::plainText,
                                                     TransformChainID(tidyChain),
                                                     Duration::milliseconds(1500),
                                                     Duration::seconds(90),
                                                     {CaptureContentType::text, CaptureContentType::images}}));
        run(library.profiles->saveProfile(
            AppProfile{"org.example.Terminal", true, std::nullopt, std::nullopt, std::nullopt, std::nullopt, {}}));

        using Modifiers = KeyCombo::Modifiers;
        // The one action here without an identifier; the four after it each name a saved record.
        run(library.profiles->saveHotkeyBindings(HotkeyAction(HotkeyAction::Case::togglePanel),
                                                 KeyCombo{9, Modifiers{Modifiers::command, Modifiers::option}}));
        run(library.profiles->saveHotkeyBindings(HotkeyAction::pasteClip(ClipID(greetingClip)), KeyCombo{18, Modifiers::option}));
        // Shares key 18 with the pasteClip binding and differs only in the modifier, so the key
        // alone does not tell the two apart.
        run(library.profiles->saveHotkeyBindings(HotkeyAction::openPinboard(PinboardID(readingBoard)), KeyCombo{18, Modifiers::command}));
        run(library.profiles->saveHotkeyBindings(HotkeyAction::pasteSnippet(SnippetID(signatureSnippet)), KeyCombo{1, Modifiers::control}));
        run(library.profiles->saveHotkeyBindings(HotkeyAction::runChain(TransformChainID(tidyChain)),
                                                 KeyCombo{17, Modifiers{Modifiers::command, Modifiers::shift}}));
        // Comes last, so whatever reads this clock after fill returns starts from the fixed export
        // time.
        library.time.set(exportTime);
    }

    // Turns on all five include flags, so that no part of the filled library is left out by
    // choice.
    static ExportOptions everything()
    {
        ExportOptions options;
        options.includeHistory = true;
        options.includePinboards = true;
        options.includeSnippets = true;
        options.includeImages = true;
        options.includeSensitive = true;
        // Spaces and keys out of order: the file holds these bytes exactly.
        options.settings = R"({ "showMenuBarIcon": true, "ignoredApps": ["org.example/Vault"] })";
        return options;
    }
};

} // namespace tavlo::testing
