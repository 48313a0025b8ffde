/*
 * Starts a Python server process for a test and provides what is needed to reach it: a port, a
 * certificate file to trust and a log of requests. The CloudPeer constructor depends on its order:
 * certificate and key are written first, the script is launched with their paths, and its port is
 * then read from its output. Certificate, key and log share a scratch folder that goes away with
 * the object.
 */
#pragma once
// The resource server of the tests: cloud_peer.py on a free loopback port, its certificate made here and
// trusted only by the client under test. "cloud.test" resolves to 127.0.0.1, "nowhere.test" to nothing.
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "wbtesting/PeerProcess.h"
#include "wireformat/HostName.h"

namespace cloudtest {

// A fresh folder below the system's temp folder, removed with the object (the benchmark has no test main).
class ScratchDir {
public:
    ScratchDir() {
        // mkdtemp replaces the six X's in place, so the pattern then holds the real folder name.
        // On failure path_ stays empty and the destructor removes nothing.
        std::string pattern = (std::filesystem::temp_directory_path() / "cloudXXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code error;
        if (!path_.empty()) std::filesystem::remove_all(path_, error);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Writes a self-signed certificate and its unencrypted key as <name>.pem and <name>.key, valid for
// one day. The name also goes into subjectAltName, which TLS clients commonly check instead of the
// CN.
inline bool MakeCertificate(const std::filesystem::path& folder, const std::string& name) {
    return nettest::RunProgram({"/usr/bin/openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                                "-keyout", (folder / (name + ".key")).string(), "-out",
                                (folder / (name + ".pem")).string(), "-subj", "/CN=" + name, "-addext",
                                "subjectAltName=DNS:" + name}) == 0;
}

inline void UseTestResolver() {
    wireformat::SetResolver([](const std::string& host) -> std::string {
        // The default certificate covers cloud.test alone, so other.test reaches the same address
        // under a name the certificate does not match.
        return host == "cloud.test" || host == "other.test" ? "127.0.0.1" : "";
    });
}

class CloudPeer {
public:
    // `certName`: the name the server's certificate is made for.
    explicit CloudPeer(const std::filesystem::path& fixtures, std::vector<std::string> faults = {},
                       const std::string& certName = "cloud.test") {
        MakeCertificate(dir_.path(), certName);
        caFile = (dir_.path() / (certName + ".pem")).string();
        log_ = (dir_.path() / "requests.log").string();
        std::vector<std::string> args = {"/usr/bin/python3", CLOUD_PEER_SCRIPT, "--root", fixtures.string(),
                                         "--cert", caFile, "--key", (dir_.path() / (certName + ".key")).string(),
                                         "--log", log_};
        for (auto& f : faults) {
            args.push_back("--fault");
            args.push_back(f);
        }
        peer_ = std::make_unique<nettest::PeerProcess>(args, (dir_.path() / "peer.err").string());
        const std::string line = peer_->ReadLine();
        // A first line "PORT 40123" gives 40123; any other line leaves port at 0.
        if (line.rfind("PORT ", 0) == 0) port = std::stoi(line.substr(5));
        UseTestResolver();
    }

    std::vector<std::string> Requests() const {
        std::ifstream in(log_);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    int port = 0;
    std::string caFile;

private:
    // Declared before peer_ and so destroyed after it: the process object goes first, then the
    // folder holding its files.
    ScratchDir dir_;
    std::string log_;
    std::unique_ptr<nettest::PeerProcess> peer_;
};

}  // namespace cloudtest
