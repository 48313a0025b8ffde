// Transfers through the online client beside Debian's curl against the same loopback peer (each with
// its CPU time per transfer, "cpu_ms"), and the folder listing of a large folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>

#include <sys/resource.h>

#include "CloudPeer.h"
#include "cloudagent/ClientInterface.h"
#include "cloudshelf/ResourceBrowser.h"
#include "oscore/Text.h"
#include "wirecourier/FileInfo.h"

namespace fs = std::filesystem;

namespace {

// Setup writes the download file in blocks of 1 MiB, so kDownBytes must be a whole multiple of
// that: 268435456 / 1048576 gives 256 blocks. The upload file is cut from the front of the
// download file, so kUpBytes must not exceed kDownBytes; it must also fit the int32_t nTotal of
// the upload request, as 31457280 does.
constexpr size_t kDownBytes = 256u << 20;
constexpr size_t kUpBytes = 30u << 20;

std::atomic<int> g_lastKind{0};
// Progress and connection replies are passed over, so that after WaitIdle a benchmark can compare
// g_lastKind with the one kind that means its transfer succeeded.
void OnReply(int kind, short, void*) {
    if (kind != REPLY_PROGRESS && kind != REPLY_CONNECTION) g_lastKind = kind;
}

// Files and peer shared by the four transfer benchmarks. Members are destroyed in reverse order,
// so peer goes before dir, which holds the folder it serves.
struct Setup {
    cloudtest::ScratchDir dir;
    fs::path server, root, upload;
    std::unique_ptr<cloudtest::CloudPeer> peer;
    Setup() {
        server = dir / "server";
        root = dir / "ResourceData";
        fs::create_directories(server);
        fs::create_directories(root);
        // The fixed seed gives the same bytes on every run, and random data leaves compression
        // nothing to gain.
        std::mt19937_64 random(1);
        std::string block(1 << 20, '\0');
        std::ofstream big(server / "big.bin", std::ios::binary);
        for (size_t i = 0; i < kDownBytes / block.size(); ++i) {
            for (size_t j = 0; j < block.size(); j += 8) {
                const uint64_t v = random();
                std::memcpy(&block[j], &v, 8);
            }
            big.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
        // The stream stays in scope until the constructor ends, so without this close its last
        // buffered bytes could be missing when the file is read or served.
        big.close();
        upload = dir / "up.bin";
        std::ifstream in(server / "big.bin", std::ios::binary);
        std::string part(kUpBytes, '\0');
        in.read(part.data(), static_cast<std::streamsize>(part.size()));
        std::ofstream(upload, std::ios::binary) << part;
        peer = std::make_unique<cloudtest::CloudPeer>(server);
    }
    void Configure(CClientInterface& client) {
        client.m_pCallback = OnReply;
        std::strcpy(client.m_szServerAddr, "cloud.test");
        client.m_nPort = peer->port;
        client.m_strCaFile = peer->caFile;
        client.m_strDownloadRoot = os::FromUtf8(root.string());
    }
    std::string Base() const { return "https://cloud.test:" + std::to_string(peer->port); }
    std::string Resolve() const { return "cloud.test:" + std::to_string(peer->port) + ":127.0.0.1"; }
};

// CPU time of this process (RUSAGE_SELF) or of its ended children (RUSAGE_CHILDREN), in milliseconds.
double CpuMs(int who) {
    rusage usage{};
    getrusage(who, &usage);
    // User and system time are both converted this way and added: 1 s and 500000 µs become 1000 +
    // 500 = 1500 ms.
    auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Built on the first call, which each transfer benchmark makes before its timed loop. A run of the
// folder listing alone never writes the 256 MiB file.
Setup& Shared() {
    static Setup setup;
    return setup;
}

void BM_DownloadClient(benchmark::State& state) {
    Setup& s = Shared();
    CClientInterface client;
    s.Configure(client);
    const fs::path target = s.root / "big.bin";
    double cpu = 0;
    for (auto _ : state) {
        tagDownLoadReq req{};
        req.nType = 1;
        std::strcpy(req.szPath, "Rootlist\\big.bin");
        // The length leaves out the terminator, so it is 16 for this path.
        req.nPathLen = static_cast<uint16_t>(std::strlen(req.szPath));
        client.m_strDownloadTarget = os::FromUtf8(target.string());
        client.m_strDownloadSideFile = os::FromUtf8(target.string() + ".ini");
        // RUSAGE_SELF covers all threads of the process, so work done on other threads than this
        // one is counted too. The reading brackets just the request and the wait; preparing the
        // request and removing the file stay out of cpu_ms, though they are part of the wall time.
        const double before = CpuMs(RUSAGE_SELF);
        client.DownLoadFileReq(req, nullptr);
        client.WaitIdle();
        cpu += CpuMs(RUSAGE_SELF) - before;
        if (g_lastKind != REPLY_DOWNLOAD) state.SkipWithError("download failed");
        fs::remove(target);
    }
    state.counters["cpu_ms"] = cpu / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kDownBytes));
}

void BM_DownloadCurl(benchmark::State& state) {
    Setup& s = Shared();
    const fs::path target = s.root / "curl.bin";
    // A child's time is added to RUSAGE_CHILDREN once it has ended and been waited for, and the
    // total includes earlier children, so only the difference across the loop belongs to this
    // benchmark.
    const double cpu = CpuMs(RUSAGE_CHILDREN);
    for (auto _ : state) {
        // With --resolve curl connects to the loopback peer without a DNS lookup while still
        // checking the certificate for cloud.test against the peer's CA file. --fail turns an HTTP
        // error status into a nonzero exit code. %5C is the backslash of the path that the client
        // benchmark requests.
        if (nettest::RunProgram({"/usr/bin/curl", "-s", "--fail", "--cacert", s.peer->caFile, "--resolve", s.Resolve(),
                                 "-o", target.string(), s.Base() + "/file?path=Rootlist%5Cbig.bin"}) != 0)
            state.SkipWithError("curl failed");
        fs::remove(target);
    }
    state.counters["cpu_ms"] = (CpuMs(RUSAGE_CHILDREN) - cpu) / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kDownBytes));
}

void BM_UploadClient(benchmark::State& state) {
    Setup& s = Shared();
    CClientInterface client;
    s.Configure(client);
    tagUploadReq req{};
    // The digest is computed once before the loop, so hashing the file here is not part of the
    // measured time.
    GetFileMD5(os::FromUtf8(s.upload.string()).c_str(), req.szDigest);
    req.nTotal = static_cast<int32_t>(kUpBytes);
    client.m_strUploadPath = os::FromUtf8(s.upload.string());
    client.m_strUploadName = L"up.bin";
    for (auto _ : state) {
        client.UploadFileReq(req, "C0FFEE123456");
        client.WaitIdle();
        if (g_lastKind != REPLY_UPLOAD_RECEIVED) state.SkipWithError("upload failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kUpBytes));
}

void BM_UploadCurl(benchmark::State& state) {
    Setup& s = Shared();
    char digest[34];
    GetFileMD5(os::FromUtf8(s.upload.string()).c_str(), digest);
    const std::string url = s.Base() + "/upload?name=curl.bin&offset=0&total=" + std::to_string(kUpBytes) +
                            "&md5=" + digest;
    for (auto _ : state) {
        // The empty Expect header stops curl from announcing the body with "Expect: 100-continue"
        // and waiting for the peer's answer before sending it.
        if (nettest::RunProgram({"/usr/bin/curl", "-s", "--fail", "--cacert", s.peer->caFile, "--resolve", s.Resolve(),
                                 "-H", "Cookie: session=C0FFEE123456", "-H", "Expect:", "-T", s.upload.string(),
                                 url}) != 0)
            state.SkipWithError("curl failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kUpBytes));
}

void BM_ListFolder5000(benchmark::State& state) {
    cloudtest::ScratchDir dir;
    for (int i = 0; i < 5000; ++i) std::ofstream(dir / ("item" + std::to_string(i) + ".png")) << "";
    ResourceBrowser browser;
    browser.m_strPane = kPaneLocal;
    const std::wstring folder = os::FromUtf8(dir.str());
    for (auto _ : state) benchmark::DoNotOptimize(browser.ListFolder(folder));
    // Taken from the last listing, so the report shows how many entries the timed call really
    // produced.
    state.counters["entries"] = static_cast<double>(browser.m_items.size());
}

// The transfers run a fixed 3 iterations, 768 MiB for a download. Real time is used because the
// benchmark thread's own CPU time would miss waiting and work done in other threads or processes,
// and the byte rate would come out too high.
BENCHMARK(BM_DownloadClient)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_DownloadCurl)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_UploadClient)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_UploadCurl)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ListFolder5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
