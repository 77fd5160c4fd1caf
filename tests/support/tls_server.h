// A loopback HTTPS server with a certificate it signed itself, made fresh for each server (an
// EC key and a certificate for 127.0.0.1, the name and the address both right), so that the
// only thing a client may object to is that nobody it trusts signed it. It answers every
// request "ok" and counts the TLS handshakes begun and the requests read after one.
// certificatePem() gives the certificate, for a client told to trust it.
#pragma once

#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

namespace pw::test {

// Runs a one-thread HTTPS responder for the lifetime of the object. The constructor makes the key
// and certificate, loads them into a TLS context, binds a loopback port and only then starts the
// thread, which handles one client at a time. The test's thread shares just the atomic stop flag
// and counters with it while it runs; the rest is set before the start and freed after the join.
class TlsServer {
public:
    TlsServer() {
        key_ = EVP_EC_gen("P-256");
        cert_ = X509_new();
        // The field counts from zero, so 2 means X.509 version 3, which extensions require.
        X509_set_version(cert_, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert_), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert_), 3600);
        X509_set_pubkey(cert_, key_);
        X509_NAME* name = X509_get_subject_name(cert_);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer equal to subject marks the certificate as self-signed. The name is copied here,
        // so the CN must already be in it.
        X509_set_issuer_name(cert_, name);
        X509V3_CTX v3;
        X509V3_set_ctx_nodb(&v3);
        X509V3_set_ctx(&v3, cert_, cert_, nullptr, nullptr, 0);
        for (const char* ext : {"subjectAltName=IP:127.0.0.1", "basicConstraints=critical,CA:TRUE"}) {
            const std::string text(ext);
            // Splits at the first equals sign only: the second entry becomes "basicConstraints"
            // and "critical,CA:TRUE".
            const size_t eq = text.find('=');
            X509_EXTENSION* e = X509V3_EXT_conf(nullptr, &v3, text.substr(0, eq).c_str(), text.substr(eq + 1).c_str());
            X509_add_ext(cert_, e, -1);
            X509_EXTENSION_free(e);
        }
        // The signature covers all the fields above, so it has to come after the last of them.
        X509_sign(cert_, key_, EVP_sha256());
        ctx_ = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(ctx_, cert_);
        SSL_CTX_use_PrivateKey(ctx_, key_);

        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free one, which getsockname reads back for Url().
        bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(fd_, 16);
        socklen_t length = sizeof address;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    // The join comes before the frees because Serve() uses the socket and context. An idle thread
    // notices the flag within about 50 ms; one busy with a client finishes with it first.
    ~TlsServer() {
        stopping_ = true;
        thread_.join();
        close(fd_);
        SSL_CTX_free(ctx_);
        X509_free(cert_);
        EVP_PKEY_free(key_);
    }
    TlsServer(const TlsServer&) = delete;
    TlsServer& operator=(const TlsServer&) = delete;

    std::string Url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }
    std::string certificatePem() const {
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(bio, cert_);
        char* data = nullptr;
        const long size = BIO_get_mem_data(bio, &data);
        // The memory BIO owns these bytes, so they are copied before it is freed.
        std::string pem(data, static_cast<size_t>(size));
        BIO_free(bio);
        return pem;
    }
    int handshakesBegun() const { return handshakes_; }
    int requestsRead() const { return requests_; }

private:
    void Serve() {
        while (!stopping_) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            const int client = accept(fd_, nullptr, nullptr);
            if (client < 0) continue;
            timeval timeout{5, 0};
            setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
            // Counted before the handshake's outcome is known, so a client that rejects the
            // certificate raises this count but not requests_.
            ++handshakes_;
            SSL* ssl = SSL_new(ctx_);
            SSL_set_fd(ssl, client);
            if (SSL_accept(ssl) == 1) {
                char buffer[4096];
                if (SSL_read(ssl, buffer, sizeof buffer) > 0) {
                    ++requests_;
                    const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
                    SSL_write(ssl, answer.data(), static_cast<int>(answer.size()));
                }
                SSL_shutdown(ssl);
            }
            SSL_free(ssl);
            // SSL_set_fd leaves the descriptor with the caller, so SSL_free doesn't close it.
            close(client);
            // A failed handshake leaves entries in this thread's OpenSSL error queue, which would
            // otherwise carry over to the next client.
            ERR_clear_error();
        }
    }

    EVP_PKEY* key_ = nullptr;
    X509* cert_ = nullptr;
    SSL_CTX* ctx_ = nullptr;
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> handshakes_{0}, requests_{0};
};

}  // namespace pw::test
