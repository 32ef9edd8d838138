// The request and response documents of the command-line channel: both directions of every case,
// the exact wire forms both ends rely on, the bodies that must be refused, and hostile bytes.
#include "DomainFakes/SampleSummaries.h"
#include "TavloDomain/JSONDecodingError.h"
#include "TavloIPC/UnixSocket.h"
#include "TestSupport/RandomBytes.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

namespace tavlo {
namespace {

using testing::clip;
using testing::summary;

// The span borrows the text's memory and copies nothing, so the text must outlive every use of the
// result. A temporary string passed within one call expression lasts long enough; a span stored
// from one would dangle.
std::span<const std::uint8_t> bytesOf(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The body of a value's frame, as text.
template <typename Value> std::string bodyOf(const Value& value)
{
    // The first four bytes of a frame are the header with the body's length. Cutting them off
    // leaves the JSON alone, which is what the decoders take and what the expected strings below
    // are compared with.
    const std::vector<std::uint8_t> frame = UnixSocket::encodeFrame(value);
    return std::string(frame.begin() + 4, frame.end());
}

// Takes a body without its frame header and reads it as the receiving end would. Failures come out
// as IPCError, which the refusal tests below catch.
IPCRequest decodedRequest(std::string_view body)
{
    return UnixSocket::decodeRequest(bytesOf(body));
}

// A board with a rule, a fractional sort order and no symbol name, so a nested optional that is
// absent also makes the trip. The test for values without a JSON form starts from this same board
// and spoils one field.
Pinboard smartBoard()
{
    return Pinboard{.id = PinboardID(testing::numberedUUID(7)),
                    .name = "Work",
                    .colorToken = "blue",
                    .symbolName = std::nullopt,
                    .sortOrder = 1.5,
                    .rule = SmartRule::kind(ContentKind::link),
                    .sort = PinboardSort::lastCopied};
}

// Samples covering each request case at least once, with optional fields both set and unset. The
// round-trip test counts the distinct cases found here against the list of case names, so a new
// request case needs an entry here. The hostile-bytes test also uses these bodies as its seeds.
std::vector<IPCRequest> everyRequest()
{
    using R = IPCRequest;
    // Some values are picked for what encoding could lose: the pushed text has non-ASCII letters
    // and a newline, which JSON must escape, and the queue list has an empty string between two
    // others that must keep its place.
    return {
        {R::Ping{}},
        {R::Paste{.clip = clip(1), .index = std::nullopt, .shape = PasteShape::markdown, .transforms = {{"case.upper"}, {"trim:x"}}}},
        {R::Paste{.clip = std::nullopt, .index = 2, .shape = std::nullopt, .transforms = {}}},
        {R::Push{"héllo\nwörld"}},
        {R::Pop{}},
        {R::QueueAdd{{"a", "", "c"}}},
        {R::QueueNext{}},
        {R::QueueClear{}},
        {R::Pause{90}},
        {R::Pause{std::nullopt}},
        {R::Resume{}},
        {R::OpenPanel{"type:link"}},
        {R::OpenPanel{std::nullopt}},
        {R::Delete{{clip(1), clip(2)}}},
        {R::ClearHistory{}},
        {R::History{{.text = "invoice", .limit = 20, .board = "Work", .since = Timestamp(1'700'000'000'000)}}},
        {R::History{{.text = std::nullopt, .limit = 5, .board = std::nullopt, .since = std::nullopt}}},
        {R::Clip{.index = 3, .id = std::nullopt}},
        {R::Clip{.index = std::nullopt, .id = clip(9)}},
        {R::Content{clip(4)}},
        {R::Content{.clip = clip(4), .streams = true}},
        {R::Pinboards{}},
        {R::Doctor{}},
        {R::Shortcut{"skipInQueue"}},
    };
}

// Samples covering each response case. The wire-form test picks entries 4 and 6 by position, the
// PNG bytes and the streamed clip, so new samples belong at the end; inserting one earlier would
// shift those checks onto other values.
std::vector<IPCResponse> everyResponse()
{
    using R = IPCResponse;
    // This summary gets its optional fields filled in, while the one sent beside it has an empty
    // preview and none of these additions, so a single list carries both extremes.
    ClipSummary full = summary(1, "preview");
    full.title = "Title";
    full.primaryFacet = Facet{FacetKind::link, "https://example.com"};
    full.sourceApp = AppIdentity{"org.gnome.TextEditor", "Text Editor"};
    full.sensitivity = Sensitivity::oneTimeCode;
    full.expiresAt = Timestamp(5);
    return {
        {R::Ok{}},
        {R::Text{"popped text"}},
        {R::Error{"automation.not_found", "Tavlo could not find that item."}},
        {R::Clips{{full, summary(2, "")}}},
        {R::Content{
            {.types = {"public.png"}, .text = std::nullopt, .data = std::vector<std::uint8_t>{0, 127, 255}, .dataType = "public.png"}}},
        {R::Content{{.types = {"public.utf8-plain-text", "public.html"}, .text = "hello", .data = std::nullopt, .dataType = std::nullopt}}},
        {R::Content{{.types = {"public.utf8-plain-text"}, .streamed = IPCClipContent::Streamed{.byteCount = 50'000'000, .isText = true}}}},
        {R::Pinboards{{IPCPinboard{smartBoard(), 1203}}}},
    };
}

TEST(IPCMessages, EveryRequestAndResponseReadsBackEqualAtTheOtherEnd)
{
    // Holds the variant index of each sample. Duplicates collapse: the two Paste samples add one
    // entry between them.
    std::set<std::size_t> requestCases;
    for (const IPCRequest& request : everyRequest()) {
        SCOPED_TRACE(bodyOf(request));
        EXPECT_EQ(decodedRequest(bodyOf(request)), request);
        requestCases.insert(request.value.index());
    }
    // Equal sizes mean that no case was left without a sample. When a case is added to the names
    // but not to the samples, this fails even though each comparison above passed.
    EXPECT_EQ(requestCases.size(), IPCRequest::caseNames.size());

    std::set<std::size_t> responseCases;
    for (const IPCResponse& response : everyResponse()) {
        SCOPED_TRACE(bodyOf(response));
        const std::string body = bodyOf(response);
        EXPECT_EQ(UnixSocket::decodeResponse(bytesOf(body)), response);
        responseCases.insert(response.value.index());
    }
    EXPECT_EQ(responseCases.size(), IPCResponse::caseNames.size());
}

// Compares whole strings, so key order and the lack of spaces count too; the keys of each object
// stand in alphabetical order. A payload without a label travels under "_0", a labelled one under
// its own name.
TEST(IPCMessages, WireFormsLeaveOutAbsentValuesAndKeepTheirLabels)
{
    using R = IPCRequest;
    struct Case {
        IPCRequest request;
        std::string body;
    };
    // Absent optionals lose their key, but an empty list is still written: the Paste row has no
    // clip key yet keeps "transforms":[]. The reader needs that, as it refuses a paste without
    // transforms. The streams key shows up in the row that sets it to true and is missing from the
    // row that leaves it alone.
    const Case cases[] = {
        {{R::History{{.text = std::nullopt, .limit = 10, .board = std::nullopt, .since = Timestamp(1'700'000'000'000)}}},
         R"({"history":{"_0":{"limit":10,"since":1700000000000}}})"},
        {{R::Paste{.clip = std::nullopt, .index = 2, .shape = PasteShape::plainText, .transforms = {}}},
         R"({"paste":{"index":2,"shape":"plainText","transforms":[]}})"},
        {{R::Pause{std::nullopt}}, R"({"pause":{}})"},
        {{R::QueueAdd{{"a"}}}, R"({"queueAdd":{"_0":["a"]}})"},
        {{R::Content{clip(1)}}, R"({"content":{"_0":{"uuid":"A0000000-0000-0000-0000-000000000001"}}})"},
        {{R::Content{.clip = clip(1), .streams = true}},
         R"({"content":{"_0":{"uuid":"A0000000-0000-0000-0000-000000000001"},"streams":true}})"},
        {{R::Ping{}}, R"({"ping":{}})"},
    };
    for (const Case& testCase : cases)
        EXPECT_EQ(bodyOf(testCase.request), testCase.body);

    EXPECT_EQ(bodyOf(IPCResponse{IPCResponse::Ok{}}), R"({"ok":{}})");
    // Pins the code and the message together, since both travel in the body.
    EXPECT_EQ(
        bodyOf(IPCResponse::malformedRequest()),
        R"({"error":{"code":"ipc.malformed_request","message":"The request was not understood. Check that the tavlo tool matches the app version."}})");
    // Bytes travel as numbers, and only without text; a clip without items has only its types.
    EXPECT_EQ(bodyOf(everyResponse()[4]), R"({"content":{"_0":{"data":[0,127,255],"dataType":"public.png","types":["public.png"]}}})");
    // An empty list of types is written as [] and not dropped, unlike the absent text and data
    // beside it.
    EXPECT_EQ(bodyOf(IPCResponse{IPCResponse::Content{{.types = {}}}}), R"({"content":{"_0":{"types":[]}}})");
    EXPECT_EQ(bodyOf(everyResponse()[6]),
              R"({"content":{"_0":{"streamed":{"byteCount":50000000,"isText":true},"types":["public.utf8-plain-text"]}}})");
    // A summary on the wire never carries a thumbnail key it does not have.
    EXPECT_EQ(bodyOf(IPCResponse{IPCResponse::Clips{{summary(1, "x")}}}).find("thumbnailKey"), std::string::npos);
}

// Tolerance in reading lets the two ends differ a little: extra keys are skipped both beside the
// case and inside its payload, and an explicit null counts as a missing key for an optional field.
TEST(IPCMessages, ReadersIgnoreWhatTheyDoNotKnowAndTakeNullForAbsent)
{
    using R = IPCRequest;
    struct Case {
        const char* body;
        IPCRequest expected;
    };
    // The last two rows concern values, not keys. Lowercase hex digits give the same clip as the
    // uppercase form that is written, and 2.0 is accepted as the index 2 because it has no
    // fraction; 1.5 is refused in the next test. The empty clip row shows that the reader does not
    // insist on an index or an id.
    const Case cases[] = {
        {R"({"ping":{},"version":3})", {R::Ping{}}},
        {R"({"pop":{"force":true}})", {R::Pop{}}},
        {R"({"pause":{"seconds":null}})", {R::Pause{std::nullopt}}},
        {R"({"clip":{}})", {R::Clip{}}},
        {R"({"history":{"_0":{"limit":5}}})", {R::History{{.limit = 5}}}},
        {R"({"paste":{"transforms":[],"index":2}})", {R::Paste{.index = 2}}},
        {R"({"content":{"_0":{"uuid":"a0000000-0000-0000-0000-000000000001"}}})", {R::Content{clip(1)}}},
        {R"({"paste":{"index":2.0,"shape":null,"transforms":[]}})", {R::Paste{.index = 2}}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.body);
        EXPECT_EQ(decodedRequest(testCase.body), testCase.expected);
    }
}

TEST(IPCMessages, BodiesThatAreNoRequestAreMalformed)
{
    // Roughly in order: no case or more than one, a payload that is not an object, a missing
    // required key, and values of the wrong type or range. 1e30 is a whole number but far too
    // large for an index, "PlainText" differs from the accepted name only in case, and the second
    // UUID is one digit short. The last body is not valid UTF-8.
    const char* bodies[] = {
        "",
        "[]",
        R"("ping")",
        "{}",
        R"({"version":1})",
        R"({"ping":{},"pop":{}})",
        R"({"pop":null})",
        R"({"pop":true})",
        R"({"pop":[]})",
        R"({"paste":{"index":2}})",
        R"({"paste":{"index":"2","transforms":[]}})",
        R"({"paste":{"index":1e30,"transforms":[]}})",
        R"({"paste":{"index":1.5,"transforms":[]}})",
        R"({"paste":{"shape":"PlainText","transforms":[]}})",
        R"({"paste":{"shape":"plain","transforms":[]}})",
        R"({"history":{"_0":{}}})",
        R"({"history":{"_0":{"limit":null}}})",
        R"({"push":{"text":5}})",
        R"({"delete":{"clips":[{"uuid":"not-a-uuid"}]}})",
        R"({"content":{"_0":{"uuid":"A0000000-0000-0000-0000-00000000000"}}})",
        R"({"queueAdd":{"_0":"a"}})",
        R"({"ping":{})",
        "\xff\xfe{}",
    };
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        try {
            decodedRequest(body);
            // Reached only when decoding returned normally. It records a failure without throwing,
            // so the handler below cannot swallow it.
            ADD_FAILURE() << "decoded";
        } catch (const IPCError& error) {
            // The type alone is not enough: the error must equal the malformed-message one,
            // whatever was wrong with the body. An exception of another type passes this handler
            // by and fails the test.
            EXPECT_EQ(error, IPCError::malformedMessage());
        }
    }

    // The failure to pick a case is the toolkit's type mismatch, in its words.
    try {
        // Calls the JSON layer directly, because decodeRequest reports this same body only as
        // malformed, as the loop above shows, and the kind and wording would be lost.
        decodeJSON<IPCRequest>(parseJSONText(R"({"ping":{},"pop":{}})"));
        ADD_FAILURE() << "decoded";
    } catch (const JSONDecodingError& error) {
        EXPECT_EQ(error.kind(), JSONDecodingError::Kind::typeMismatch);
        EXPECT_EQ(error.description(), "Invalid number of keys found, expected one.");
    }
}

TEST(IPCMessages, ResponsesOutsideTheFormAreMalformedButUnknownErrorCodesAreNot)
{
    // 256 and -1 lie just outside what a byte holds, so the reader must refuse them and not wrap
    // them to 0 and 255. The other bodies have a negative byte count, an error without its
    // message, and a board with only a name.
    for (const char* body : {R"({"content":{"_0":{"types":[],"data":[256]}}})", R"({"content":{"_0":{"types":[],"data":[-1]}}})",
                             R"({"content":{"_0":{"types":[],"streamed":{"byteCount":-1,"isText":true}}}})", R"({"error":{"code":"x"}})",
                             R"({"pinboards":{"_0":[{"board":{"name":"x"},"clipCount":1}]}})"}) {
        SCOPED_TRACE(body);
        EXPECT_THROW(UnixSocket::decodeResponse(bytesOf(body)), IPCError);
    }
    // The code differs from a known one only by its capitals. It is kept as plain text, so the
    // response still decodes; only turning it into the enumeration gives nothing. An older tool
    // can therefore still show the message of a code it does not know.
    const IPCResponse unknown = UnixSocket::decodeResponse(bytesOf(R"({"error":{"code":"automation.NOT_FOUND","message":"m"}})"));
    const auto& error = std::get<IPCResponse::Error>(unknown.value);
    EXPECT_EQ(error.code, "automation.NOT_FOUND");
    EXPECT_EQ(fromRawValue<IPCErrorCode>(error.code), std::nullopt);
}

TEST(IPCMessages, ErrorCodesAreTheStableStrings)
{
    const std::pair<IPCErrorCode, const char*> codes[] = {
        {IPCErrorCode::notFound, "automation.not_found"},
        {IPCErrorCode::sensitiveClip, "automation.sensitive_clip"},
        {IPCErrorCode::noText, "automation.no_text"},
        {IPCErrorCode::invalidArgument, "automation.invalid_argument"},
        {IPCErrorCode::permissionRequired, "automation.permission_required"},
        {IPCErrorCode::disabled, "automation.disabled"},
        {IPCErrorCode::locked, "automation.locked"},
        {IPCErrorCode::failed, "automation.failed"},
        {IPCErrorCode::storageFull, "automation.storage_full"},
        {IPCErrorCode::libraryNeedsRepair, "automation.library_needs_repair"},
        {IPCErrorCode::libraryUnwritable, "automation.library_unwritable"},
        {IPCErrorCode::copyHeld, "automation.copy_held"},
        {IPCErrorCode::malformedRequest, "ipc.malformed_request"},
        {IPCErrorCode::responseTooLarge, "ipc.response_too_large"},
    };
    // Makes the table complete: a code added to the enumeration fails here until its string is
    // written down above. It stops the test before the loop, which could only check the rows
    // present.
    ASSERT_EQ(std::size(codes), allCases<IPCErrorCode>().size());
    // Checks both directions, so two codes cannot share a string unnoticed.
    for (const auto& [code, text] : codes) {
        EXPECT_EQ(rawValue(code), text);
        EXPECT_EQ(fromRawValue<IPCErrorCode>(text), code);
    }
}

TEST(IPCMessages, AValueWithoutAJSONFormFailsToEncode)
{
    Pinboard board = smartBoard();
    // JSON has no number for NaN. The same board encodes in the round-trip test, so the sort order
    // is the only cause for the failure expected next.
    board.sortOrder = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(UnixSocket::encodeFrame(IPCResponse{IPCResponse::Pinboards{{IPCPinboard{board, 0}}}}), IPCError);
}

// Random bytes and valid bodies with bytes flipped, cut or spliced: each reads as a request or
// fails as malformed, and nothing else happens.
TEST(IPCMessages, HostileBodiesNeverGetPastTheReader)
{
    // A fixed seed makes the run repeat the same sequence, so a body that fails can be met again.
    std::mt19937 generator(20240611);
    std::vector<std::string> seeds;
    for (const IPCRequest& request : everyRequest())
        seeds.push_back(bodyOf(request));
    // Takes its body by value, so the seeds stay valid for later rounds.
    auto mutated = [&](std::string body) {
        std::uniform_int_distribution<int> choice(0, 3);
        // Makes one to four changes, and stops early once an erase has emptied the body, since a
        // position is drawn modulo its size and zero would be undefined.
        for (int step = 0, steps = 1 + static_cast<int>(generator() % 4); step < steps && !body.empty(); ++step) {
            const std::size_t at = generator() % body.size();
            switch (choice(generator)) {
            case 0:
                body[at] = static_cast<char>(generator());
                break;
            case 1:
                // The count may reach past the end; erase then removes only what is left. Erasing
                // 8 bytes at position 10 of a 12-byte body takes 2.
                body.erase(at, 1 + generator() % 8);
                break;
            case 2:
                // Splices in the first 0 to 23 bytes of some seed, often an opening with unclosed
                // braces.
                body.insert(at, seeds[generator() % seeds.size()].substr(0, generator() % 24));
                break;
            default:
                // Inserts one to three copies of a single character that matters to JSON's
                // structure.
                body.insert(at, std::string(1 + generator() % 3, "{}[]\":,0"[generator() % 8]));
                break;
            }
        }
        return body;
    };
    int decoded = 0;
    for (int round = 0; round < 20000; ++round) {
        // Every fifth round, 4,000 of the 20,000, uses up to 63 random bytes, seeded by the round
        // number; the others mutate a valid body.
        const std::string body = round % 5 == 0 ? testing::randomBytes(generator() % 64, static_cast<std::uint32_t>(round))
                                                : mutated(seeds[generator() % seeds.size()]);
        try {
            decodedRequest(body);
            ++decoded;
        } catch (const IPCError& error) {
            // Stops at the first wrong error and prints the body that caused it.
            ASSERT_EQ(error, IPCError::malformedMessage()) << body;
        }
    }
    // Without this, a reader that refused everything would pass the loop.
    EXPECT_GT(decoded, 0) << "some mutations still read as requests";
    // Nesting far beyond any request is refused without exhausting the stack.
    EXPECT_THROW(decodedRequest(std::string(100000, '[')), IPCError);
    // Here the run of braces sits inside the payload of a known case, not at the top level.
    EXPECT_THROW(decodedRequest(R"({"history":{"_0":)" + std::string(5000, '{')), IPCError);
}

} // namespace
} // namespace tavlo
