// The cryptography layer against independent published vectors: NIST's AES-GCM test files, the
// HKDF vectors of RFC 5869 and the HMAC vectors of RFC 4231, as Debian ships them.
#include "Platform/Crypto/AesGcm.h"
#include "Platform/Crypto/CryptoError.h"
#include "Platform/Crypto/Hasher.h"
#include "Platform/Crypto/Hkdf.h"
#include "Platform/Crypto/Hmac.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace tavlo {
namespace {

const std::filesystem::path vectorsFolder = "/usr/lib/python3/dist-packages/cryptography_vectors";

using Bytes = std::vector<std::uint8_t>;

Bytes fromHex(std::string_view hex)
{
    Bytes bytes;
    for (std::size_t index = 0; index + 1 < hex.size(); index += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(index, 2)), nullptr, 16)));
    return bytes;
}

std::string trimmed(std::string_view text)
{
    auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    auto last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

// One test vector: its "name = value" lines, the bracketed section parameters in force
// ("[IVlen = 96]"), and whether a "FAIL" line marks it as one that must not verify.
struct Vector {
    std::map<std::string, std::string> fields;
    std::map<std::string, std::string> section;
    bool fails = false;
    int line = 0;

    std::string at(const std::string& key) const
    {
        auto found = fields.find(key);
        return found == fields.end() ? std::string() : found->second;
    }
};

// Reads a vector file; a vector starts at each line whose name is `startKey`.
std::vector<Vector> readVectors(const std::filesystem::path& relativePath, const std::string& startKey)
{
    std::ifstream input(vectorsFolder / relativePath);
    if (!input)
        ADD_FAILURE() << "Missing " << (vectorsFolder / relativePath) << ": install python3-cryptography-vectors (scripts/install-deps.sh)";
    std::vector<Vector> vectors;
    std::map<std::string, std::string> section;
    std::string line;
    int lineNumber = 0;
    while (std::getline(input, line)) {
        ++lineNumber;
        std::string text = trimmed(line);
        if (text.empty() || text[0] == '#')
            continue;
        if (text == "FAIL") {
            if (!vectors.empty())
                vectors.back().fails = true;
            continue;
        }
        bool isSection = text.front() == '[' && text.back() == ']';
        if (isSection)
            text = text.substr(1, text.size() - 2);
        auto equals = text.find('=');
        if (equals == std::string::npos)
            continue;
        std::string name = trimmed(text.substr(0, equals));
        std::string value = trimmed(text.substr(equals + 1));
        if (isSection) {
            section[name] = value;
            continue;
        }
        if (name == startKey)
            vectors.push_back(Vector{{}, section, false, lineNumber});
        if (!vectors.empty())
            vectors.back().fields[name] = value;
    }
    return vectors;
}

// The sealed boxes of this program use a 96-bit nonce, a 128-bit tag and no associated data;
// vectors with other IV or tag lengths, or with associated data, test parameters the API does not
// offer and are skipped. The rest are checked by opening nonce || ciphertext || tag: GCM is
// deterministic, so a box that opens to the vector's plaintext is exactly what sealing with that
// nonce gives.
bool usesSealedBoxParameters(const Vector& vector)
{
    return vector.section.at("IVlen") == "96" && vector.section.at("Taglen") == "128" && vector.section.at("AADlen") == "0";
}

void checkGcmFile(const std::filesystem::path& file, std::size_t& checked, std::size_t& failuresChecked)
{
    for (const Vector& vector : readVectors(file, "Count")) {
        if (!usesSealedBoxParameters(vector))
            continue;
        SCOPED_TRACE(file.string() + ":" + std::to_string(vector.line));
        Bytes box = fromHex(vector.at("IV"));
        Bytes ciphertext = fromHex(vector.at("CT"));
        Bytes tag = fromHex(vector.at("Tag"));
        box.insert(box.end(), ciphertext.begin(), ciphertext.end());
        box.insert(box.end(), tag.begin(), tag.end());
        Bytes key = fromHex(vector.at("Key"));
        ++checked;
        if (vector.fails) {
            ++failuresChecked;
            EXPECT_THROW(AesGcm::open(key, box), CryptoError);
            continue;
        }
        EXPECT_EQ(AesGcm::open(key, box), fromHex(vector.at("PT")));
    }
}

TEST(CryptoVectors, AesGcmOpensTheNistVectorsAndRejectsTheFailingOnes)
{
    std::size_t checked = 0;
    std::size_t failuresChecked = 0;
    checkGcmFile("ciphers/AES/GCM/gcmEncryptExtIV256.rsp", checked, failuresChecked);
    checkGcmFile("ciphers/AES/GCM/gcmDecrypt256.rsp", checked, failuresChecked);
    // Guards against a parser that silently matches nothing.
    EXPECT_GT(checked, 100u);
    EXPECT_GT(failuresChecked, 10u);
}

TEST(CryptoVectors, HkdfSha256MatchesRfc5869)
{
    auto vectors = readVectors("KDF/rfc-5869-HKDF-SHA256.txt", "COUNT");
    ASSERT_FALSE(vectors.empty());
    for (const Vector& vector : vectors) {
        SCOPED_TRACE("COUNT " + vector.at("COUNT"));
        auto okm =
            hkdfSha256(fromHex(vector.at("IKM")), fromHex(vector.at("salt")), fromHex(vector.at("info")), std::stoul(vector.at("L")));
        EXPECT_EQ(okm, fromHex(vector.at("OKM")));
    }
}

TEST(CryptoVectors, HmacSha256MatchesRfc4231)
{
    auto vectors = readVectors("HMAC/rfc-4231-sha256.txt", "Len");
    ASSERT_FALSE(vectors.empty());
    for (const Vector& vector : vectors) {
        SCOPED_TRACE("vector at line " + std::to_string(vector.line));
        auto mac = hmacSha256(fromHex(vector.at("Key")), fromHex(vector.at("Msg")));
        EXPECT_EQ(Bytes(mac.begin(), mac.end()), fromHex(vector.at("MD")));
    }
}

TEST(CryptoVectors, MessageDigestsOfKnownInputs)
{
    struct Case {
        HashAlgorithm algorithm;
        std::string input;
        std::string hex;
    };
    const std::string million(1'000'000, 'a');
    const Case cases[] = {
        {HashAlgorithm::sha256, "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {HashAlgorithm::sha256, "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {HashAlgorithm::sha256, "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {HashAlgorithm::sha256, million, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        {HashAlgorithm::sha1, "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {HashAlgorithm::md5, "abc", "900150983cd24fb0d6963f7d28e17f72"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.hex);
        ByteView input = bytesOf(testCase.input);
        EXPECT_EQ(Hasher::hash(testCase.algorithm, input), fromHex(testCase.hex));

        // Fed in uneven chunks, the digest is the same.
        Hasher hasher(testCase.algorithm);
        for (std::size_t offset = 0; offset < input.size(); offset += 7919)
            hasher.update(input.subspan(offset, std::min<std::size_t>(7919, input.size() - offset)));
        EXPECT_EQ(hasher.finish(), fromHex(testCase.hex));
    }
}

} // namespace
} // namespace tavlo
