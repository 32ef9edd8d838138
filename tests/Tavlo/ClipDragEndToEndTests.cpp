// Dragging clips out of the running application, as a user does it with the mouse: a library of a
// copied text and a copied HTML fragment; under Openbox, Ctrl+Alt+V opens the panel and xdotool
// presses on a row, moves in steps and releases over another application (tests/Tavlo/DropPeer/DropPeer.cpp),
// which records what the drop gave it: UTF-8 text (and the HTML for the fragment), Copy as the
// only action, and no type of this program. A row dropped on the drop rail's Pin is pinned in the
// library. The peer's own text dragged over a manual pinboard's rows is refused and changes nothing.
// The peer lies partly behind the palette: a row over its uncovered part is outside the panel, which
// draws back to its lip, and the drop lands on the peer.
#include "AppSession/AppSession.h"
#include "TavloStorage/Clips/ClipTesting.h"
#include "TavloStorage/OrganizationRepository.h"
#include "TestSupport/BuiltPrograms.h"
#include "TestSupport/FileContents.h"
#include "TestSupport/FolderWatch.h"

#include "Platform/Concurrency/Spawn.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string_view>

namespace tavlo {
namespace {

namespace fs = std::filesystem;

using ClipDragEndToEnd = testing::AppSession;
using Point = testing::AppSession::Point;

TEST_F(ClipDragEndToEnd, RowsDraggedOutGiveAnotherApplicationTextAndHtmlAsCopiesOverTheLipTheRailPinsAndItsTextIsRefused)
{
    testing::LibraryFixture library;
    {
        ClipRepository clips(library.database, library.blobs, library.time, library.sealer);
        syncWait(clips.ingest(testing::textCopy("pin this row")));
        const ClipID plain = syncWait(clips.ingest(testing::textCopy("plain words to drag"))).summary.id;
        OrganizationRepository organization(library.database, library.blobs, library.time);
        const Pinboard ideas{PinboardID(UUID::random()), "Ideas", std::nullopt, std::nullopt, 1, std::nullopt, PinboardSort::manual};
        syncWait(organization.savePinboard(ideas));
        syncWait(organization.addClips({plain}, ideas.id, std::nullopt));
        CapturedClip html =
            testing::itemsCopy({PasteboardItemSnapshot{{{"public.html", testing::bytes("<b>bold words</b>")},
                                                        {std::string(testing::plainTextType), testing::bytes("bold words")}}}},
                               ContentKind::richText);
        html.plainText = "bold words";
        syncWait(clips.ingest(html));
    }
    library.close();
    data = library.folder.path();
    startDesktop();
    const fs::path record = folder / "dropped.txt";
    testing::AppProcess peer(testing::programs::dropPeer().string(), {record.string()}, environment, folder.path());
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    ASSERT_TRUE(usePalette()) << app->errorOutput();

    // Press on the row and move in steps to the peer; the drag starts after 2 points, and
    // whenever it starts, the desktop tells the peer of it only at a move: the pointer nudges over
    // the peer until the peer reports the drag over it, and once more, so the peer's answer has
    // reached the application before the release.
    const fs::path over = record.string() + ".over";
    // What the peer heard of drags and what the application said, for a drag that went astray.
    const auto astray = [&] {
        return "\nthe peer's XDND messages:\n" + testing::contentsOf(record.string() + ".xdnd") + app->errorOutput();
    };
    const auto positionsOver = [&] { return std::ranges::count(testing::contentsOf(over), '\n'); };
    const auto drag = [&](Point from, Point to) {
        fs::remove(over);
        ASSERT_TRUE(server.movePointerTo(from.x, from.y));
        ASSERT_EQ(xdotool({"mousedown", "1"}), 0);
        for (int step = 1; step <= 12; ++step)
            ASSERT_TRUE(server.movePointerTo(from.x + (to.x - from.x) * step / 12, from.y + (to.y - from.y) * step / 12));
        int nudge = 0;
        const auto nudged = [&](std::ptrdiff_t beyond) {
            ++nudge;
            server.movePointerTo(to.x + nudge % 2, to.y);
            return positionsOver() > beyond;
        };
        ASSERT_TRUE(waitUntil([&] { return nudged(0); })) << "the drag never reached the peer" << astray();
        const std::ptrdiff_t reported = positionsOver();
        ASSERT_TRUE(waitUntil([&] { return nudged(reported); })) << astray();
        ASSERT_EQ(xdotool({"mouseup", "1"}), 0);
    };
    // The peer is waited for until it is shown, not merely made: under load it was mapped only
    // after the panel opened, the window manager gave it the focus, and the panel, losing it,
    // closed before the press, so no drag began. The drop lands inside the peer away from the
    // centred palette, whose right edge (820 points wide) comes close to the peer's centre.
    struct Box {
        int x = 0, y = 0, width = 0, height = 0;
        bool contains(Point point) const { return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height; }
    };
    const auto geometryOf = [&](std::uint32_t window) {
        std::istringstream lines(server.runClient({"xdotool", "getwindowgeometry", "--shell", std::to_string(window)}).output);
        Box box;
        for (std::string line; std::getline(lines, line);) {
            const auto valueOf = [&](std::string_view key) {
                return line.starts_with(key) ? std::optional(std::stoi(line.substr(key.size()))) : std::nullopt;
            };
            box.x = valueOf("X=").value_or(box.x);
            box.y = valueOf("Y=").value_or(box.y);
            box.width = valueOf("WIDTH=").value_or(box.width);
            box.height = valueOf("HEIGHT=").value_or(box.height);
        }
        return box;
    };
    // xdotool's window walk fails when a window goes away under it: such a failure is asked again.
    std::uint32_t peerWindow = 0;
    ASSERT_TRUE(waitUntil([&] {
        const testing::ProcessResult found = server.runClient({"xdotool", "search", "--onlyvisible", "--name", "^Drop Peer$"});
        peerWindow = static_cast<std::uint32_t>(std::strtoul(found.output.c_str(), nullptr, 10));
        return found.exitCode == 0 && peerWindow != 0;
    })) << "the peer never showed";
    const Box peerBox = geometryOf(peerWindow);
    const Point dropPoint{peerBox.x + peerBox.width - 40, peerBox.y + peerBox.height / 2};
    // The list fills in after the panel shows, and on a loaded machine after its first frame: a
    // row is asked for again until the accessibility bus has it.
    const auto rowNamed = [&](const std::string& prefix) {
        std::string row;
        waitUntil([&] { return (row = element("prefix", prefix)).find("not found") == std::string::npos; });
        return row;
    };
    const auto dropped = [&] {
        return testing::waitInFolder(folder.path(), [&] { return testing::contentsOf(record).find("html ") != std::string::npos; });
    };

    ASSERT_TRUE(showPanel());
    const std::optional<std::uint32_t> panel = waitForPanel();
    ASSERT_TRUE(panel);
    const Box panelBox = geometryOf(*panel);
    ASSERT_FALSE(panelBox.contains(dropPoint)) << "the drop point " << dropPoint.x << "," << dropPoint.y << " lies in the panel";
    const bool peerPartlyBehind = peerBox.x < panelBox.x + panelBox.width && panelBox.x < peerBox.x + peerBox.width
        && peerBox.y < panelBox.y + panelBox.height && panelBox.y < peerBox.y + peerBox.height;
    ASSERT_TRUE(peerPartlyBehind) << "the peer must lie partly behind the panel, as a target behind its lip";
    const std::string plainRow = rowNamed("plain words to drag");
    ASSERT_EQ(plainRow.find("not found"), std::string::npos) << plainRow << app->errorOutput();
    drag(pointOf(plainRow), dropPoint);
    ASSERT_TRUE(dropped()) << app->errorOutput();
    const std::string plain = testing::contentsOf(record);
    EXPECT_NE(plain.find("format text/plain;charset=utf-8\n"), std::string::npos) << plain;
    EXPECT_NE(plain.find("text plain words to drag\n"), std::string::npos) << plain;
    EXPECT_NE(plain.find("actions 1\n"), std::string::npos) << "Copy alone: " << plain;
    EXPECT_EQ(plain.find("com.pemtar"), std::string::npos) << plain;
    fs::remove(record);

    ASSERT_TRUE(showPanel());
    const std::string htmlRow = rowNamed("bold words");
    ASSERT_EQ(htmlRow.find("not found"), std::string::npos) << htmlRow;
    drag(pointOf(htmlRow), dropPoint);
    ASSERT_TRUE(dropped()) << app->errorOutput();
    const std::string fragment = testing::contentsOf(record);
    EXPECT_NE(fragment.find("format text/html\n"), std::string::npos) << fragment << app->errorOutput();
    EXPECT_NE(fragment.find("html <b>bold words</b>\n"), std::string::npos) << fragment;
    EXPECT_NE(fragment.find("text bold words\n"), std::string::npos) << fragment;
    EXPECT_EQ(fragment.find("com.pemtar"), std::string::npos) << fragment;

    // Released as soon as the pointer is over Pin, as a quick hand does: under load the release
    // reaches the application long after the server saw it, and the drop must still land.
    ASSERT_TRUE(showPanel());
    const std::string pinRowFound = rowNamed("pin this row");
    ASSERT_EQ(pinRowFound.find("not found"), std::string::npos) << pinRowFound;
    const Point pinRow = pointOf(pinRowFound);
    ASSERT_TRUE(server.movePointerTo(pinRow.x, pinRow.y));
    ASSERT_EQ(xdotool({"mousedown", "1"}), 0);
    ASSERT_TRUE(server.movePointerTo(pinRow.x + 6, pinRow.y + 6));
    const std::string pin = element("centre", "Pin");
    ASSERT_EQ(pin.find("not found"), std::string::npos) << pin;
    const Point pinTarget = pointOf(pin);
    for (int step = 1; step <= 8; ++step)
        ASSERT_TRUE(server.movePointerTo(pinRow.x + (pinTarget.x - pinRow.x) * step / 8, pinRow.y + (pinTarget.y - pinRow.y) * step / 8));
    ASSERT_EQ(xdotool({"mouseup", "1"}), 0);
    const std::string pinned = "SELECT count(*) FROM clip WHERE is_pinned = 1;";
    EXPECT_TRUE(waitForQuery(pinned, "1\n")) << query(pinned) << app->errorOutput();

    // The peer's text over the rows of "Ideas": the panel answers the desktop's drag (the peer
    // hears its status) and refuses it; the release leaves the library as it was.
    ASSERT_TRUE(showPanel());
    const std::string ideasTab = element("centre", "Ideas, pinboard");
    ASSERT_EQ(ideasTab.find("not found"), std::string::npos) << ideasTab;
    clickAt(ideasTab);
    const std::string ideasRow = rowNamed("plain words to drag");
    ASSERT_EQ(ideasRow.find("not found"), std::string::npos) << ideasRow;
    const std::string stored = "SELECT (SELECT count(*) FROM clip) || ' ' || (SELECT count(*) FROM pinboard_clip);";
    const std::string before = query(stored);
    const fs::path xdnd = record.string() + ".xdnd";
    const auto statusHeard = [&] { return testing::contentsOf(xdnd).find("XdndStatus") != std::string::npos; };
    dragTo(dropPoint, pointOf(ideasRow),
           {.started = [&] { fs::remove(xdnd); },
            .atDrop =
                [&] {
                    ASSERT_TRUE(waitUntil([&] {
                        xdotool({"mousemove_relative", "--", "1", "0"});
                        return statusHeard();
                    })) << "the panel never answered the drag"
                        << astray();
                }});
    const fs::path dragged = record.string() + ".dragged";
    ASSERT_TRUE(testing::waitInFolder(folder.path(), [&] { return fs::exists(dragged); })) << app->errorOutput();
    EXPECT_EQ(testing::contentsOf(dragged), "refused\n");
    EXPECT_EQ(query(stored), before) << "a refused drop changes nothing";
    EXPECT_TRUE(panelShown()) << "the panel stays open under another application's drag";

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

} // namespace
} // namespace tavlo
