// A content server whose certificate nobody vouches for is not talked to.

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <thread>

#include "LoaderFixture.h"

namespace {

// A self-signed certificate for 127.0.0.1, written as PEM files.
void WriteSelfSigned(const fs::path& certPath, const fs::path& keyPath) {
    // The smart pointers free key and certificate even when an assertion returns early.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    ASSERT_TRUE(key);
    std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
    // Versions count from zero, so 2 means X.509 v3.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Valid from an hour ago to an hour ahead, so that the dates give no reason to refuse it.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer equal to subject makes it self-signed. The signature covers the fields set so far, so
    // signing comes last.
    X509_set_issuer_name(cert.get(), name);
    ASSERT_GT(X509_sign(cert.get(), key.get(), EVP_sha256()), 0);
    std::FILE* c = std::fopen(certPath.c_str(), "w");
    PEM_write_X509(c, cert.get());
    std::fclose(c);
    std::FILE* k = std::fopen(keyPath.c_str(), "w");
    // No cipher is given: the key is stored unencrypted and the server can load it without a
    // passphrase.
    PEM_write_PrivateKey(k, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(k);
}

class HttpsSourceTest : public LoaderFixture {};

TEST_F(HttpsSourceTest, AnUntrustedCertificateIsAFailedDownload) {
    const fs::path cert = dir.Path() / "cert.pem", key = dir.Path() / "key.pem";
    WriteSelfSigned(cert, key);
    httplib::SSLServer https(cert.c_str(), key.c_str());
    ASSERT_TRUE(https.is_valid());
    https.Get("/bundle", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("secret", "application/octet-stream");
    });
    // Binding first makes the port known before the thread starts; listening blocks, so it gets a
    // thread of its own.
    const int httpsPort = https.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { https.listen_after_bind(); });
    while (!https.is_running()) {
        std::this_thread::yield();
    }

    // Empty means the callback has not run; a holder that tests false means it ran with a failure.
    std::optional<SourceLoader::DataHolder> data;
    SourceLoader(Sources(""))
        .LoadData("https://127.0.0.1:" + std::to_string(httpsPort) + "/bundle", false, nullptr,
                  [&](SourceLoader::DataHolder d) { data = std::move(d); });
    // Kept for later, because an assertion returning here would destroy a thread not yet joined
    // and end the process. No frame may run after the client is reset, as the poll system still
    // refers to it.
    const bool ended = RunUntil([&] { return data.has_value(); });
    web.reset();  // closes the connection before the server stops
    https.stop();
    serving.join();
    ASSERT_TRUE(ended);
    EXPECT_FALSE(*data);
}

}  // namespace
