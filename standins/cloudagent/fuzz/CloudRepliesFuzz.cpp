// The resource server's answers of any bytes, read by the online client as the resource window asks:
// one request (an account request, a listing with its local mirror and thumbnails, a download, an
// upload) to a loopback HTTPS server whose certificate the client trusts; each connection gets the next
// answer of the input. Whatever the answers say, nothing is written outside the download root, every
// listed name is a plain name, and each request ends in replies.
//
// Input: the request's word ("login", "register", "logout", "delete", "list", "download", "upload"),
// a line break, then the whole HTTP answers (status line, headers, body) parted by wbfuzz::kPartMark.
// Its layout is a known word and a first answer that begins "HTTP/".
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cloudagent/ClientInterface.h"
#include "oscore/Text.h"
#include "osui/App.h"
#include "wbfuzz/LoopbackServer.h"
#include "wireformat/HostName.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxAnswers = 4;
constexpr const char* kHost = "cloud.test";

wbfuzz::LoopbackServer& Server() {
    static wbfuzz::LoopbackServer server(kHost);
    return server;
}

std::atomic<int> g_terminalReplies{0};  // replies on the client's worker, counted on the fuzzer's thread

void OnReply(int kind, short, void* data) {
    if (kind == REPLY_LIST && data) {
        for (const std::wstring& name : *static_cast<const std::vector<std::wstring>*>(data))
            wbfuzz::Require(!name.empty() && name.find_first_of(L"/\\") == std::wstring::npos,
                            "a listed name is a plain name");
    }
    if (kind != REPLY_PROGRESS && kind != REPLY_CONNECTION) ++g_terminalReplies;
}

template <size_t N>
void PutText(char (&field)[N], uint16_t& length, const std::string& text) {
    std::memset(field, 0, N);
    std::strncpy(field, text.c_str(), N - 1);
    length = uint16_t(std::strlen(field));
}

void Ask(CClientInterface& client, const std::string& word, const fs::path& root) {
    if (word == "login") {
        tagLogin login{};
        PutText(login.szName, login.nNameLen, "teacher");
        PutText(login.szPassword, login.nPasswordLen, "secret");
        client.LoginReq(login);
    } else if (word == "register") {
        tagRegister reg{};
        PutText(reg.szName, reg.nNameLen, "teacher");
        PutText(reg.szPassword, reg.nPasswordLen, "secret");
        PutText(reg.szEmail, reg.nEmailLen, "t@school.example");
        client.RegisterReq(reg);
    } else if (word == "logout") {
        client.LogoutReq("C0FFEE123456", "teacher");
    } else if (word == "delete") {
        client.DeletePrivateFile("lessons\\a.png");
    } else if (word == "list") {
        tagListReq req{};
        req.nType = 1;
        PutText(req.szPath, req.nPathLen, "lessons");
        client.m_strListPath = os::FromUtf8((root / "lessons").string());
        client.ListDataReq(req, nullptr);
    } else if (word == "download") {
        tagDownLoadReq req{};
        req.nType = 1;
        PutText(req.szPath, req.nPathLen, "lessons\\a.png");
        client.m_strDownloadTarget = os::FromUtf8((root / "a.png").string());
        client.m_strDownloadSideFile = os::FromUtf8((root / "a.png.ini").string());
        client.DownLoadFileReq(req, nullptr);
    } else {  // upload
        const fs::path source = root / "lesson.png";
        std::ofstream(source, std::ios::binary) << std::string(3000, 'x');
        tagUploadReq req{};
        std::strcpy(req.szDigest, "0123456789ABCDEF0123456789ABCDEF");
        req.nTotal = 3000;
        client.m_strUploadPath = os::FromUtf8(source.string());
        client.m_strUploadName = L"lesson.png";
        client.UploadFileReq(req, "C0FFEE123456");
    }
}

bool Known(const std::string& word) {
    for (const char* known : {"login", "register", "logout", "delete", "list", "download", "upload"})
        if (word == known) return true;
    return false;
}

bool SetUp() {
    wbfuzz::Scratch();
    wireformat::SetResolver([](const std::string& host) { return host == kHost ? std::string("127.0.0.1") : ""; });
    return osui::InitUi() && Server().Port() > 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = SetUp();
    wbfuzz::Require(ready, "the toolkit and the loopback server start");
    std::string_view input = wbfuzz::Bytes(data, size);
    const size_t end = input.find('\n');
    const std::string word(input.substr(0, end));
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    wbfuzz::Layout(Known(word) && input.substr(0, 5) == "HTTP/");  // before the split: answers may be fewer
    if (!Known(word)) return 0;
    const std::vector<std::string_view> answers = wbfuzz::SplitInput(input, kMaxAnswers);

    const fs::path root = wbfuzz::Scratch() / "cloud";
    std::error_code error;
    fs::remove_all(root, error);
    fs::create_directories(root);
    Server().Answer({answers.begin(), answers.end()});
    g_terminalReplies = 0;
    {
        CClientInterface client;
        client.m_pCallback = OnReply;
        std::strcpy(client.m_szServerAddr, kHost);
        client.m_nPort = Server().Port();
        client.m_strCaFile = Server().CaFile();
        client.m_strDownloadRoot = os::FromUtf8(root.string());
        Ask(client, word, root);
        client.WaitIdle();
    }
    wbfuzz::Require(g_terminalReplies > 0, "a request ends in a reply");
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(wbfuzz::Scratch())) {
        const std::string path = entry.path().string();
        wbfuzz::Require(path.rfind(root.string(), 0) == 0, "nothing is written outside the download root");
    }
    return 0;
}
