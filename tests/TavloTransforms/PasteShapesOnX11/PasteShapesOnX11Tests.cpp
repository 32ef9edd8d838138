// Clipboard captures served by another X client (xclip) on a private Xvfb, read through the
// pasteboard service, rendered in the Markdown and plain-text shapes by the transform engine and
// written back: another client reads the shape's text, and the own-write marks are there.
#include "Platform/Concurrency/Spawn.h"
#include "TavloSystem/OwnWriteMarker.h"
#include "TavloSystem/SystemPasteboard.h"
#include "TavloTransforms/LinkCleaningRules.h"
#include "TavloTransforms/TransformEngine.h"
#include "TestSupport/Bytes.h"
#include "TestSupport/SourceTree.h"
#include "TestSupport/XvfbServer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace tavlo {
namespace {

using namespace std::chrono_literals;

std::string fixture(const std::string& path)
{
    return testing::readFixture(path);
}

using testing::text;

TEST(PasteShapesOnX11Tests, CapturesAreRenderedAndWrittenBack)
{
    // expectedParts are looked up one by one as substrings of the rendered text, so neither their
    // order nor the text around them is checked.
    struct Case {
        const char* fixture;
        const char* target;
        ContentKind kind;
        PasteShape shape;
        std::vector<std::string> expectedParts;
    };
    const Case cases[] = {
        {"clipboard-html/chromium.html",
         "text/html",
         ContentKind::richText,
         PasteShape::markdown,
         {"# Haftalık Rapor", "**önemli**", "*acil*", "- Çay ve şeker", "1. Birinci adım", "| Şehir | Stadt |"}},
        {"clipboard-html/chromium.html",
         "text/html",
         ContentKind::richText,
         PasteShape::plainText,
         {"Haftalık Rapor\n\nBu hafta önemli ve acil", "• Çay ve şeker"}},
        {"clipboard-rtf/libreoffice.rtf",
         "text/rtf",
         ContentKind::richText,
         PasteShape::markdown,
         {"# Haftalık Rapor", "**önemli**", "[bağlantıya](https://example.com/rapor?yıl=2024)"}},
        {"clipboard-rtf/libreoffice.rtf",
         "text/rtf",
         ContentKind::richText,
         PasteShape::plainText,
         {"Haftalık Rapor\n\nBu hafta önemli ve acil", "İstanbul\tKöln"}},
    };
    testing::XvfbServer server;
    // The board and the xclip calls below must name the same selection, SECONDARY, on the same
    // private display; otherwise neither side would see the other's copy.
    SystemPasteboard board("SECONDARY", server.displayName());
    const TransformEngine engine(LinkCleaningRules::bundled(), std::nullopt, "UTC");
    const ReadPolicy policy{32 << 20, 64 << 20, {}, Duration::seconds(60)};
    for (const Case& entry : cases) {
        SCOPED_TRACE(std::string(entry.fixture) + " as " + entry.target);
        // Taken before xclip starts, because the new owner may take the selection at any moment
        // afterwards. A count read later could already include the copy, and the loop below would
        // then wait for a second change until its deadline.
        const std::int64_t before = syncWait(board.changeCount());
        ASSERT_EQ(server.runClient({"xclip", "-selection", "secondary", "-t", entry.target, "-i"}, fixture(entry.fixture)).exitCode, 0);
        // xclip's forked owner takes the selection a moment later; the count moves when it has.
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        // Polls until the count passes the earlier value. The deadline assertion sits inside the
        // loop, so a copy that never arrives ends the test after 60 seconds instead of hanging it.
        while (syncWait(board.changeCount()) <= before) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the copy never arrived";
            std::this_thread::yield();
        }

        const PasteboardSnapshot snapshot = syncWait(board.read(policy));
        const PasteboardPayload copied{snapshot.items};
        const std::vector<PasteShape> shapes = engine.availableShapes(entry.kind, copied);
        ASSERT_NE(std::find(shapes.begin(), shapes.end(), entry.shape), shapes.end());
        const PasteboardPayload rendered = engine.renderShape(copied, entry.shape, {});
        // at(0) throws when the payload has no item or no representation, which GoogleTest reports
        // as a failure of the test.
        const std::string shapeText = text(rendered.items.at(0).representations.at(0).data);
        for (const std::string& part : entry.expectedParts)
            EXPECT_NE(shapeText.find(part), std::string::npos) << part << " missing from " << shapeText;

        syncWait(board.write(rendered, OwnWriteMarker::standard));
        // xclip is given no target here and so asks for text. The whole output must equal the
        // rendered text, unlike the substring checks above.
        EXPECT_EQ(server.runClient({"xclip", "-o", "-selection", "secondary"}).output, shapeText);
        const std::string targets = server.runClient({"xclip", "-o", "-selection", "secondary", "-t", "TARGETS"}).output;
        // xclip prints one target per line. The newline in the mark keeps a longer name that
        // merely begins with the mark from matching.
        for (const char* mark : {"com.pemtar.Tavlo.own\n", "org.nspasteboard.source\n"})
            EXPECT_NE(targets.find(mark), std::string::npos) << mark << " missing from " << targets;
    }
}

} // namespace
} // namespace tavlo
