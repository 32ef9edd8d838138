// Keys and certificates made at test time by the tools that write them (openssl, ssh-keygen,
// puttygen, age-keygen), scanned as a user would copy them.
#include "ReferenceMaterial.h"
#include "SecretFinds.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::scanned;

class KeyFileTest : public ::testing::Test {
protected:
    // Runs a tool in the test's folder and returns the file it wrote there.
    std::string made(const std::vector<std::string>& command, const std::string& file)
    {
        std::vector<std::string> arguments;
        for (const std::string& argument : command)
            arguments.push_back(argument == file ? (folder / file).string() : argument);
        const testing::ProcessResult result = testing::runProcess(arguments);
        EXPECT_EQ(result.exitCode, 0) << command.front() << ": " << result.errorOutput;
        return testing::fileContents(folder / file);
    }

    // The text without its final line break, as a find over a block ends at its last dash.
    static std::string withoutFinalLineBreak(std::string text)
    {
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        return text;
    }

    testing::TemporaryDirectory folder;
};

TEST_F(KeyFileTest, OpensslPrivateKeysAreOneFindEachInEveryForm)
{
    // Ed25519 keys have no traditional form.
    const std::tuple<std::string, std::vector<std::string>, bool> algorithms[] = {
        {"rsa", {"-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048"}, true},
        {"ec", {"-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:P-256"}, true},
        {"ed25519", {"-algorithm", "ED25519"}, false},
    };
    for (const auto& [name, options, traditional] : algorithms) {
        std::vector<std::string> generate{"openssl", "genpkey", "-out", name + ".pem"};
        generate.insert(generate.end(), options.begin(), options.end());
        const std::string pkcs8 = made(generate, name + ".pem");
        std::vector<std::string> forms{
            pkcs8,
            made({"openssl", "pkey", "-in", (folder / (name + ".pem")).string(), "-aes-256-cbc", "-passout", "pass:tavlo", "-out",
                  name + "-encrypted.pem"},
                 name + "-encrypted.pem"),
        };
        if (traditional) {
            forms.push_back(
                made({"openssl", "pkey", "-in", (folder / (name + ".pem")).string(), "-traditional", "-out", name + "-traditional.pem"},
                     name + "-traditional.pem"));
        }
        for (const std::string& pem : forms) {
            SCOPED_TRACE(pem);
            ASSERT_TRUE(pem.starts_with("-----BEGIN "));
            EXPECT_EQ(scanned("Here is the key:\n" + pem + "Do not share it.\n"),
                      std::vector<std::string>{"privateKey:" + withoutFinalLineBreak(pem)});
        }
    }
}

TEST_F(KeyFileTest, ACertificateIsNoPrivateKeyAndItsBase64IsNoSecret)
{
    made({"openssl", "genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048", "-out", "key.pem"}, "key.pem");
    const std::string certificate = made({"openssl", "req", "-x509", "-key", (folder / "key.pem").string(), "-subj", "/CN=tavlo.test",
                                          "-days", "1", "-out", "certificate.pem"},
                                         "certificate.pem");
    ASSERT_TRUE(certificate.starts_with("-----BEGIN CERTIFICATE-----\n"));
    const std::string body = certificate.substr(certificate.find('\n') + 1, certificate.find("-----END") - certificate.find('\n') - 1);
    ASSERT_FALSE(scanned(body).empty()) << "outside its armour the base64 reads as secrets";

    EXPECT_EQ(scanned(certificate), std::vector<std::string>{});
    EXPECT_EQ(scanned("The server's certificate:\n" + certificate), std::vector<std::string>{});
}

TEST_F(KeyFileTest, SSHPublicKeyBodiesAreNeverEntropySecrets)
{
    const std::pair<std::string, std::vector<std::string>> keyTypes[] = {
        {"ed25519", {"-t", "ed25519"}},
        {"ecdsa", {"-t", "ecdsa", "-b", "256"}},
        {"rsa", {"-t", "rsa", "-b", "2048"}},
    };
    for (const auto& [name, options] : keyTypes) {
        std::vector<std::string> generate{"ssh-keygen", "-q", "-N", "", "-C", "ada@example.org", "-f", "id_" + name};
        generate.insert(generate.end(), options.begin(), options.end());
        const std::string privateKey = made(generate, "id_" + name);
        const std::string publicLine = withoutFinalLineBreak(testing::fileContents(folder / ("id_" + name + ".pub")));
        SCOPED_TRACE(publicLine);

        EXPECT_EQ(scanned(privateKey), std::vector<std::string>{"privateKey:" + withoutFinalLineBreak(privateKey)});
        EXPECT_EQ(scanned(publicLine), std::vector<std::string>{});
        EXPECT_EQ(scanned("authorized_keys:\n" + publicLine + "\n"), std::vector<std::string>{});

        // Alone, the body is judged by the entropy test like any token.
        const std::size_t bodyStart = publicLine.find(' ') + 1;
        std::string body = publicLine.substr(bodyStart, publicLine.find(' ', bodyStart) - bodyStart);
        // Padding ends the token, and a slash left at its end is trimmed as a path's would be.
        while (body.ends_with('=') || body.ends_with('/'))
            body.pop_back();
        const bool random = SecretScanner(body, 4.0).isHighEntropyToken({0, body.size()});
        EXPECT_EQ(scanned(body), random ? std::vector<std::string>{"highEntropySecret:" + body} : std::vector<std::string>{});
    }
}

TEST_F(KeyFileTest, PuttyAndAgeKeyFilesArePrivateKeys)
{
    const std::string putty =
        made({"puttygen", "-q", "-t", "ed25519", "-C", "ada", "-o", "key.ppk", "--new-passphrase", "/dev/null"}, "key.ppk");
    ASSERT_TRUE(putty.starts_with("PuTTY-User-Key-File-"));
    const std::string copied = "My key:\n" + putty + "\nthat is all";
    EXPECT_EQ(scanned(copied), std::vector<std::string>{"privateKey:" + putty + "\nthat is all"});

    const std::string age = made({"age-keygen", "-o", "key.txt"}, "key.txt");
    const std::size_t keyStart = age.find("AGE-SECRET-KEY-1");
    ASSERT_NE(keyStart, std::string::npos);
    EXPECT_EQ(scanned(age), std::vector<std::string>{"privateKey:" + withoutFinalLineBreak(age.substr(keyStart))});
}

} // namespace
} // namespace tavlo
