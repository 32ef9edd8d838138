// Whole-text identifiers: each kind with the forms it refuses, the order of the tests, and the
// token that is named but never stored.
#include "TavloDetection/IdentifierHeuristics.h"

#include <gtest/gtest.h>

namespace tavlo::IdentifierHeuristics {
namespace {

TEST(IdentifierHeuristics, NamesTheFirstKindThatAccepts)
{
    const std::string jwt = "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxMjM0NTY3ODkwIn0.dozjgNryP4J3jVmNHl0w5N_XgL0n3I9PlFUP0THsR8U";
    const std::pair<std::string, std::optional<Facet>> cases[] = {
        {"{550E8400-E29B-41D4-A716-446655440000}", Facet{FacetKind::uuid, "550e8400-e29b-41d4-a716-446655440000"}},
        {"550e8400e-29b-41d4-a716-446655440000", std::nullopt},
        {"d41d8cd98f00b204e9800998ecf8427e", Facet{FacetKind::hash, "d41d8cd98f00b204e9800998ecf8427e"}},
        {"E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855",
         Facet{FacetKind::hash, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"}},
        {std::string(32, '7'), std::nullopt},
        {"d41d8cd98f00b204e9800998ecf8427ea", std::nullopt},
        {"192.168.1.20", Facet{FacetKind::ipAddress, "192.168.1.20"}},
        {"192.168.1.0/24", Facet{FacetKind::ipAddress, "192.168.1.0/24"}},
        {"2001:0DB8:85A3:0000:0000:8A2E:0370:7334", Facet{FacetKind::ipAddress, "2001:0db8:85a3:0000:0000:8a2e:0370:7334"}},
        {"fe80::1/64", Facet{FacetKind::ipAddress, "fe80::1/64"}},
        {"192.168.1.0/33", std::nullopt},
        {"10.0.0.1/", std::nullopt},
        {"10.0.0.1/8/8", std::nullopt},
        {"::1", std::nullopt}, // below the length limit
        {"v1.2.3", Facet{FacetKind::semver, "1.2.3"}},
        {"1.2.3-beta.1", Facet{FacetKind::semver, "1.2.3-beta.1"}},
        {"1.2.3+build.5", Facet{FacetKind::semver, "1.2.3+build.5"}},
        {"01.2.3", std::nullopt},
        {"10.20", std::nullopt},
        {"1.2.3-", std::nullopt},
        {"1.2.3_x", std::nullopt},
        {"1234567890.2.3", std::nullopt},
        {"1.2.3.4", Facet{FacetKind::ipAddress, "1.2.3.4"}}, // the address test comes first
        {"41.0082 N, 28.9784 E", Facet{FacetKind::coordinates, "41.0082,28.9784"}},
        {"41.0082°, 28.9784°", Facet{FacetKind::coordinates, "41.0082,28.9784"}},
        {"33.8688 s, 151.2093W", Facet{FacetKind::coordinates, "-33.8688,-151.2093"}},
        {"-33.8688,151.2000", Facet{FacetKind::coordinates, "-33.8688,151.2"}},
        {"0.0000 S, 0.0000 E", Facet{FacetKind::coordinates, "0,0"}},
        {"91.0000, 28.9784", std::nullopt},
        {"41.00, 28.97", std::nullopt},
        {"41.0082 E, 28.9784 N", std::nullopt},
        {"tba123456789012", Facet{FacetKind::trackingNumber, "TBA123456789012"}},
        {"TBA12345678901X", std::nullopt},
        {"1z999aa10123456784", Facet{FacetKind::trackingNumber, "1Z999AA10123456784"}},
        {"1ZABCDEFGHIJKLMNOP", std::nullopt},
        {jwt, Facet{FacetKind::jwt, "jwt"}},
        {"de89 3704 0044 0532 0130 00", Facet{FacetKind::iban, "DE89370400440532013000"}},
        {"DE89 3704 0044 0532 0130 01", std::nullopt},
        {"1.2.", std::nullopt},
        {std::string(2049, 'a'), std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(identifier(text), expected);
    }
}

} // namespace
} // namespace tavlo::IdentifierHeuristics
