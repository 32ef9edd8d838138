// The shared JSON rules: value forms, strict reading, error paths and enumerations with values.
#include "JSONTesting.h"

#include "TavloDomain/ClipID.h"
#include "TavloDomain/ContentKind.h"
#include "TavloDomain/PinboardID.h"
#include "TavloDomain/Sensitivity.h"
#include "TavloDomain/TransformID.h"

#include <array>
#include <functional>
#include <limits>
#include <map>
#include <set>

namespace tavlo {
namespace {

using testing::decoded;
using testing::decodingError;
using testing::encoded;
using testing::expectGoldenRoundTrip;
using testing::sampleUUID;
using Kind = JSONDecodingError::Kind;

// An enumeration whose cases carry values, written the way records write theirs.
struct Shape {
    // The order of these cases has to match shapeCaseNames, because reading turns a position in
    // that array into a case.
    enum class Case { point, circle };
    Case shapeCase;
    // Only a circle uses the radius. A point leaves it at 0, so the defaulted equality, which
    // compares both fields, finds two points equal.
    std::int64_t radius = 0;

    bool operator==(const Shape&) const = default;
};

// The position of a name is what caseIndex returns. Swapping the two would make {"point":{}} read
// as a circle, which then fails for want of a value.
constexpr std::array<std::string_view, 2> shapeCaseNames{"point", "circle"};

// A point passes no value and becomes {"point":{}}, while a circle of radius 7 becomes
// {"circle":{"_0":7}}. The names written here have to be spelled as in shapeCaseNames, or the
// reader will not find the case.
void to_json(nlohmann::json& json, const Shape& shape)
{
    if (shape.shapeCase == Shape::Case::point)
        writeCase(json, "point");
    else
        writeCase(json, "circle", shape.radius);
}

// The tag parameter carries only the type, since C++ cannot choose an overload by its return type.
// The value is asked for only in the circle branch, so a point needs no "_0", whereas
// {"circle":{}} fails at the path circle._0.
Shape from_json(const nlohmann::json& json, JSONTag<Shape>)
{
    JSONCaseReader reader(json, shapeCaseNames);
    if (reader.caseIndex() == 0)
        return Shape{Shape::Case::point};
    return Shape{Shape::Case::circle, reader.value<std::int64_t>()};
}

TEST(JSONCoding, ValuesHaveTheirGoldenForms)
{
    expectGoldenRoundTrip(ClipID(sampleUUID), R"({"uuid":"017F22E2-79B0-7CC3-98C4-DC0C0C07398F"})");
    expectGoldenRoundTrip(Timestamp(1700000000123), "1700000000123");
    expectGoldenRoundTrip(Timestamp(-1), "-1");
    // A duration is a 128-bit count of attoseconds written as its upper and lower 64-bit halves.
    // Five minutes is 300 × 10^18, which is 16 × 2^64 plus 4852094820647174144.
    expectGoldenRoundTrip(Duration::minutes(5), "[16,4852094820647174144]");
    expectGoldenRoundTrip(Duration::seconds(4), "[0,4000000000000000000]");
    expectGoldenRoundTrip(Duration::zero(), "[0,0]");
    expectGoldenRoundTrip(Duration::attoseconds(Duration::Attoseconds(1) << 64), "[1,0]");
    // Only the upper half carries the sign, and the lower half is an unsigned amount added to it.
    // So -1 is -2^64 plus 18446744073709551615, and -4 seconds is -2^64 plus 14446744073709551616.
    expectGoldenRoundTrip(Duration::attoseconds(-1), "[-1,18446744073709551615]");
    expectGoldenRoundTrip(Duration::seconds(-4), "[-1,14446744073709551616]");
    expectGoldenRoundTrip(std::vector<std::uint8_t>{}, R"("")");
    // One byte needs two padding characters, two bytes need one and three need none. The
    // three-byte row is chosen to produce both "+" and "/", which pins the standard Base64
    // alphabet and not the URL one.
    expectGoldenRoundTrip(std::vector<std::uint8_t>{'f'}, R"("Zg==")");
    expectGoldenRoundTrip(std::vector<std::uint8_t>{'f', 'o'}, R"("Zm8=")");
    expectGoldenRoundTrip(std::vector<std::uint8_t>{0xFB, 0xFF, 0xBF}, R"("+/+/")");
    expectGoldenRoundTrip(ContentKind::richText, R"("richText")");
    expectGoldenRoundTrip(Sensitivity::concealed, "2");
    expectGoldenRoundTrip(TransformID{""}, R"("")");
    expectGoldenRoundTrip(TransformID{"case.upper"}, R"("case.upper")");
    expectGoldenRoundTrip(*URL::parse("https://example.com/a?b=1#c"), R"("https://example.com/a?b=1#c")");
    expectGoldenRoundTrip(std::map<ContentKind, Duration>{}, "[]");
    // A map keyed by an enumeration is a flat array of alternating keys and values, not a JSON
    // object, so one entry gives two elements.
    expectGoldenRoundTrip(std::map<ContentKind, Duration>{{ContentKind::image, Duration::seconds(4)}},
                          R"(["image",[0,4000000000000000000]])");
    // A std::set iterates in the order of its elements, so the output does not depend on the order
    // of insertion.
    expectGoldenRoundTrip(std::set<ContentKind>{ContentKind::link, ContentKind::pdf}, R"(["link","pdf"])");
    expectGoldenRoundTrip(Shape{Shape::Case::point}, R"({"point":{}})");
    expectGoldenRoundTrip(Shape{Shape::Case::circle, 7}, R"({"circle":{"_0":7}})");
}

TEST(JSONCoding, DigestIsBase64UnderBytesAndKeepsAnyLength)
{
    Digest digest = Digest::sha256(std::string_view("abc"));
    nlohmann::json json = encoded(digest);
    ASSERT_EQ(json.size(), 1u);
    // SHA-256 gives 32 bytes, and Base64 turns each started group of three into four characters:
    // 11 groups make 44.
    EXPECT_EQ(json.at("bytes").get<std::string>().size(), 44u);
    EXPECT_EQ(decodeJSON<Digest>(json), digest);

    // Sixteen bytes are half a SHA-256 digest, yet they are accepted, so reading does not enforce
    // a length. The hex string then has two digits per byte, 32 in all.
    Digest sixteen = decoded<Digest>(R"({"bytes":"AAAAAAAAAAAAAAAAAAAAAA=="})");
    EXPECT_EQ(sixteen.size(), 16u);
    EXPECT_EQ(sixteen.hexString(), std::string(32, '0'));
}

TEST(JSONCoding, IdentifiersReadEitherCaseAndIgnoreExtraMembers)
{
    ClipID clip = decoded<ClipID>(R"({"uuid":"017f22e2-79b0-7cc3-98c4-dc0c0c07398f","note":1})");
    EXPECT_EQ(clip, ClipID(sampleUUID));
    // The lower-case input comes back in upper case, so encoding writes one form whatever was
    // read.
    EXPECT_EQ(encoded(clip)["uuid"], "017F22E2-79B0-7CC3-98C4-DC0C0C07398F");
    // The type at the place of use gives the meaning; the forms are identical.
    EXPECT_EQ(encoded(clip), encoded(PinboardID(sampleUUID)));
}

TEST(JSONCoding, EnumerationsWithRawValuesConvertThroughPlainAssignmentToo)
{
    // Plain assignment goes through the library's own conversion and not through encodeJSON.
    // nlohmann::json writes an enumeration as its integer by default, so "image" appears only if
    // the project's conversion is picked up here too.
    nlohmann::json kind = ContentKind::image;
    nlohmann::json grade = Sensitivity::oneTimeCode;
    EXPECT_EQ(kind, "image");
    EXPECT_EQ(grade, 3);
}

TEST(JSONCoding, WritingANonFiniteNumberFails)
{
    // JSON has no form for infinity or NaN, and nlohmann::json would print either as null. Failing
    // during encoding keeps such a number from turning silently into a missing value.
    EXPECT_THROW(encoded(std::numeric_limits<double>::infinity()), JSONEncodingError);
    EXPECT_THROW(encoded(std::numeric_limits<double>::quiet_NaN()), JSONEncodingError);
    EXPECT_EQ(encoded(0.5), 0.5);
}

TEST(JSONCoding, ReadingIsStrictAndNamesThePathOfTheFailure)
{
    struct Case {
        const char* name;
        // Each row decodes a different type, so the call is wrapped in a function that hides the
        // type and returns just the error.
        std::function<std::optional<JSONDecodingError>()> decode;
        Kind kind;
        // Member names are joined by dots and array positions stand in brackets, as in "[1].uuid".
        // The path is empty when the outermost value itself is at fault.
        std::string path;
    };
    const std::string aUUID = R"({"uuid":"017F22E2-79B0-7CC3-98C4-DC0C0C07398F"})";
    // A wrong JSON type is typeMismatch, and a right type with an unusable value is dataCorrupted.
    // An absent member is keyNotFound and a null one valueNotFound, though null as the whole text
    // is a typeMismatch. 9007199254740993 is 2^53 + 1, which a double rounds to 9007199254740992,
    // so it is refused and not read as its neighbour. A map's path counts positions in the flat
    // array: "image" is at 0, so its faulty duration is at "[1]".
    const Case cases[] = {
        {"boolean from a number", [] { return decodingError<bool>("1"); }, Kind::typeMismatch, ""},
        {"integer with a fraction", [] { return decodingError<std::int64_t>("1.5"); }, Kind::dataCorrupted, ""},
        {"integer beyond 64 bits", [] { return decodingError<std::int64_t>("9223372036854775808"); }, Kind::dataCorrupted, ""},
        {"integer below 64 bits", [] { return decodingError<std::int64_t>("-9223372036854775809"); }, Kind::dataCorrupted, ""},
        {"timestamp below 64 bits", [] { return decodingError<Timestamp>("-9223372036854775809"); }, Kind::dataCorrupted, ""},
        {"unsigned beyond 64 bits", [] { return decodingError<std::uint64_t>("18446744073709551616"); }, Kind::dataCorrupted, ""},
        {"float integer that a double rounds", [] { return decodingError<std::int64_t>("9007199254740993.0"); }, Kind::dataCorrupted, ""},
        {"duration half below 64 bits", [] { return decodingError<Duration>("[-9223372036854775809,0]"); }, Kind::dataCorrupted, "[0]"},
        {"integer beyond 32 bits", [] { return decodingError<std::int32_t>("2147483648"); }, Kind::dataCorrupted, ""},
        {"unsigned from a negative", [] { return decodingError<std::uint64_t>("-1"); }, Kind::dataCorrupted, ""},
        {"integer from a string", [] { return decodingError<std::int64_t>(R"("1")"); }, Kind::typeMismatch, ""},
        {"timestamp from an object", [] { return decodingError<Timestamp>(R"({"milliseconds":1})"); }, Kind::typeMismatch, ""},
        {"timestamp with a fraction", [] { return decodingError<Timestamp>("1.25"); }, Kind::dataCorrupted, ""},
        {"text from null", [] { return decodingError<std::string>("null"); }, Kind::typeMismatch, ""},
        {"Base64 with a line break", [] { return decodingError<std::vector<std::uint8_t>>(R"("Zm9v\nYmFy")"); }, Kind::dataCorrupted, ""},
        {"Base64 without padding", [] { return decodingError<std::vector<std::uint8_t>>(R"("Zg")"); }, Kind::dataCorrupted, ""},
        {"URL with a space", [] { return decodingError<URL>(R"("https://exa mple.com")"); }, Kind::dataCorrupted, ""},
        {"raw text of no case", [] { return decodingError<ContentKind>(R"("Image")"); }, Kind::dataCorrupted, ""},
        {"raw integer of no case", [] { return decodingError<Sensitivity>("4"); }, Kind::dataCorrupted, ""},
        {"duration of one integer", [] { return decodingError<Duration>("[1]"); }, Kind::dataCorrupted, ""},
        {"duration with a negative lower half", [] { return decodingError<Duration>("[0,-1]"); }, Kind::dataCorrupted, "[1]"},
        {"identifier without uuid", [] { return decodingError<ClipID>(R"({"id":"x"})"); }, Kind::keyNotFound, "uuid"},
        {"identifier of 35 characters", [] { return decodingError<ClipID>(R"({"uuid":"017F22E2-79B0-7CC3-98C4-DC0C0C07398"})"); },
         Kind::dataCorrupted, "uuid"},
        {"identifier in braces", [] { return decodingError<ClipID>(R"({"uuid":"{017F22E2-79B0-7CC3-98C4-DC0C0C07398F}"})"); },
         Kind::dataCorrupted, "uuid"},
        {"identifier with null uuid", [] { return decodingError<ClipID>(R"({"uuid":null})"); }, Kind::valueNotFound, "uuid"},
        {"second element of a list", [aUUID] { return decodingError<std::vector<ClipID>>("[" + aUUID + ",{}]"); }, Kind::keyNotFound,
         "[1].uuid"},
        {"map with an odd count", [] { return decodingError<std::map<ContentKind, Duration>>(R"(["image"])"); }, Kind::dataCorrupted, ""},
        {"map value", [] { return decodingError<std::map<ContentKind, Duration>>(R"(["image",[0],"pdf",[0,0]])"); }, Kind::dataCorrupted,
         "[1]"},
        {"case value missing", [] { return decodingError<Shape>(R"({"circle":{}})"); }, Kind::keyNotFound, "circle._0"},
        {"case without value given true", [] { return decodingError<Shape>(R"({"point":true})"); }, Kind::typeMismatch, "point"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        auto error = testCase.decode();
        // The lines below dereference the error, so a row that decodes without one has to end the
        // test here.
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), testCase.kind) << error->what();
        EXPECT_EQ(error->codingPath(), testCase.path) << error->what();
    }
}

TEST(JSONCoding, WholeNumbersWrittenWithAFractionStillReadAsIntegers)
{
    EXPECT_EQ(decoded<std::int64_t>("3.0"), 3);
    EXPECT_EQ(decoded<std::int64_t>("1e3"), 1000);
    // This is -(2^53 - 1). Up to that size a double holds every integer exactly, so the fractional
    // spelling loses nothing.
    EXPECT_EQ(decoded<std::int64_t>("-9007199254740991.0"), -9007199254740991);
    EXPECT_EQ(decoded<std::uint64_t>("2.5e1"), 25u);
    EXPECT_EQ(decoded<std::int64_t>("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    // A double cannot hold 2^64 - 1, so this passes only if digits without a fraction are read as
    // an integer throughout.
    EXPECT_EQ(decoded<std::uint64_t>("18446744073709551615"), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(decoded<double>("2"), 2.0);
}

TEST(JSONCoding, ACaseIsFoundOnlyWhenExactlyOneMemberNamesOne)
{
    // Two known names, one unknown name and no name at all give the same error, because what
    // counts is the number of members that name a case.
    for (const char* text : {R"({"point":{},"circle":{"_0":1}})", R"({"square":{}})", R"({})"}) {
        SCOPED_TRACE(text);
        auto error = decodingError<Shape>(text);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), Kind::typeMismatch);
        EXPECT_EQ(error->description(), "Invalid number of keys found, expected one.");
        EXPECT_STREQ(error->what(), "Invalid number of keys found, expected one.");
    }
    // The unknown "square" is not counted, which leaves circle as the single match, and the extra
    // member beside "_0" is ignored as well.
    EXPECT_EQ(decoded<Shape>(R"({"square":{},"circle":{"_0":2,"extra":true}})"), (Shape{Shape::Case::circle, 2}));
}

TEST(JSONCoding, TextThatIsNotJSONOrNestedTooDeeplyIsRefused)
{
    EXPECT_THROW(parseJSONText("{\"a\":"), JSONDecodingError);
    // The brackets balance, so this is well-formed JSON and only its depth of 100000 can be the
    // reason for refusal.
    std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_THROW(parseJSONText(deep), JSONDecodingError);
    // Nesting to exactly maximumJSONDepth is still accepted, so the limit is inclusive.
    std::string allowed = std::string(maximumJSONDepth, '[') + std::string(maximumJSONDepth, ']');
    EXPECT_NO_THROW(parseJSONText(allowed));
}

TEST(JSONCoding, FormattedTextReplacesBytesThatAreNotUTF8)
{
    // The literal is split because a hex escape takes in every hex digit that follows, and "\xFFb"
    // would be read as one escape. The same goes for the expected text below.
    nlohmann::json json = std::string("a\xFF"
                                      "b");
    // The bytes EF BF BD are U+FFFD, the replacement character. By default nlohmann::json throws
    // when it prints a string that is not valid UTF-8, so the formatter has to ask for
    // replacement.
    EXPECT_EQ(formatJSONText(json),
              "\"a\xEF\xBF\xBD"
              "b\"");
}

} // namespace
} // namespace tavlo
