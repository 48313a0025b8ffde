/*
 * Turns each request into a job for a single worker thread, which talks to the server and reports
 * through the callback and window notices. The public methods copy their arguments into the job
 * and return at once, so callers may reuse their records. Account requests share one JSON round
 * trip, while listings, downloads and uploads hand over to the mirror and transfer helpers. Queue,
 * busy flag and stop flag are guarded by one mutex; cancellation is an atomic that the running job
 * is given to watch.
 */
#include "cloudagent/ClientInterface.h"

#include <json/json.h>

#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include "Https.h"
#include "Mirror.h"
#include "Transfers.h"
#include "oscore/Text.h"
#include "osui/Messages.h"
#include "tracebook/Tracebook.h"
#include "wireformat/HostName.h"
#include "oscore/Files.h"

namespace fs = std::filesystem;
using namespace cloudagent;

namespace {

constexpr const char* kModule = "CLOUDAGENT";

// Stops at the first 0 or at capacity, so a field filled to its last byte is not read beyond its
// end.
std::string Cp936ToUtf8(const char* text, size_t capacity) {
    return os::ToUtf8(os::FromCp936(std::string_view(text, strnlen(text, capacity))));
}

// The length comes from the caller's record and is capped at the field: a count of 500 for the
// 22-byte name reads at most 22 bytes.
std::string FieldText(const char* text, uint16_t length, size_t capacity) {
    return Cp936ToUtf8(text, std::min<size_t>(length, capacity));
}

std::string ToJson(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    // An empty indentation makes the writer put the whole body on one line.
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

// A missing or non-integer result counts as -1, so an incomplete answer is not mistaken for
// success, which is 0.
short ResultOf(const Json::Value& answer) {
    return answer.isMember("result") && answer["result"].isInt() ? static_cast<short>(answer["result"].asInt()) : -1;
}

}  // namespace

// The worker and the state it shares with the calling threads. It keeps a reference to the owner
// and reads its settings, callback and window from the worker.
struct CClientInterface::Impl {
    CClientInterface& owner;
    std::mutex lock;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    // True from taking a job until it has returned; an empty queue alone does not mean that the
    // work is done.
    bool busy = false;
    bool stopping = false;
    std::atomic<bool> cancel{false};
    std::string sessionCookie;  // from the last login, for the calls that carry none
    std::thread worker;

    // The thread is started in the body, when all members are built, because Run uses the mutex,
    // queue and flags at once.
    explicit Impl(CClientInterface& o) : owner(o) { worker = std::thread([this] { Run(); }); }

    // Jobs still queued are dropped without a reply. The running one is told to cancel, and join
    // waits until it has returned, since it uses this object.
    ~Impl() {
        {
            std::lock_guard guard(lock);
            stopping = true;
            jobs.clear();
        }
        cancel = true;
        wake.notify_all();
        worker.join();
    }

    void Run() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock guard(lock);
                wake.wait(guard, [this] { return stopping || !jobs.empty(); });
                // Checked before the queue, so a stop wins over waiting work.
                if (stopping) return;
                job = std::move(jobs.front());
                jobs.pop_front();
                // Set under the same lock that removes the job, so WaitIdle can't see an empty
                // queue and an idle worker in between.
                busy = true;
            }
            // A cancel meant for an earlier job must not end this one.
            cancel = false;
            // Runs without the lock, so other threads, and the callback itself, can queue requests
            // meanwhile.
            job();
            {
                std::lock_guard guard(lock);
                busy = false;
            }
            // WaitIdle sleeps on the same condition variable as the worker, hence notify_all and
            // not notify_one.
            wake.notify_all();
        }
    }

    void Queue(std::function<void()> job) {
        {
            std::lock_guard guard(lock);
            jobs.push_back(std::move(job));
        }
        wake.notify_all();
    }

    // Calls back on the worker thread. Data may point to a local of the job, such as the login
    // record, so the callback must copy what it wants to keep.
    void Reply(int kind, short result, void* data) {
        if (owner.m_pCallback) owner.m_pCallback(kind, result, data);
    }

    void Notice(UINT message, WPARAM wParam) {
        if (owner.m_hResWnd) PostMessage(owner.m_hResWnd, message, wParam, 0);
    }

    // The hooks capture this object and are called by the transfers, which run inside a job, so it
    // outlives them.
    TransferHooks Hooks() {
        return {[this](UINT message, WPARAM wParam) { Notice(message, wParam); },
                [this](int kind, short result, void* data) { Reply(kind, result, data); }};
    }

    // Resolves the server; false (with 1829 failed and the terminal reply) when it cannot be reached.
    bool Connect(Endpoint& endpoint) {
        // Read when the job runs, not when it was queued, so a change of address in between
        // applies to requests still waiting. The 20-byte field may lack a terminator, hence
        // strnlen.
        endpoint.host.assign(owner.m_szServerAddr, strnlen(owner.m_szServerAddr, sizeof owner.m_szServerAddr));
        endpoint.port = owner.m_nPort;
        endpoint.caFile = owner.m_strCaFile;
        char address[64] = {};
        GetHostByName(endpoint.host.c_str(), address);
        endpoint.address = address;
        // An address left empty means that the name was not resolved. Ports 1 to 65535 pass.
        if (endpoint.address.empty() || endpoint.port <= 0 || endpoint.port > 65535) {
            LogUser(kModule, __FILE__, __LINE__, "server %s unreachable", endpoint.host.c_str());
            return false;
        }
        return true;
    }

    // Transport failures end every request the same way: 1829 failed first, then one reply.
    void Failed(const char* route, const std::string& why) {
        LogUser(kModule, __FILE__, __LINE__, "%s failed: %s", route, why.c_str());
        Notice(WM_RES_CONNECT_RESULT, 1);
        Reply(REPLY_TRANSFER_FAILED, 1, nullptr);
    }

    // An account request: JSON in, JSON out, one reply of `kind`.
    void Account(const char* route, Json::Value body, int kind, const std::string& cookie,
                 const std::function<void(const Json::Value&, short)>& onAnswer = {}) {
        Endpoint endpoint;
        // Connect only logs and returns false; the notice and the reply that end the request come
        // from Failed.
        if (!Connect(endpoint)) return Failed(route, "no address");
        HttpRequest request;
        request.method = "POST";
        request.target = std::string("/") + route;
        request.body = ToJson(body);
        request.cookie = cookie;
        const HttpAnswer answer = Exchange(endpoint, request, cancel);
        if (!answer.transportOk) return Failed(route, answer.error);
        // Any answer that arrived counts as connected, even if it can't be parsed; that shows in
        // the result, which is then -1.
        Notice(WM_RES_CONNECT_RESULT, 0);
        Json::Value parsed;
        short result = ParseAnswer(answer, parsed) ? ResultOf(parsed) : -1;
        LogUser(kModule, __FILE__, __LINE__, "%s answered %ld, result %d", route, answer.status, result);
        // A handler takes over the reply completely and must send it itself. It is not reached on
        // transport failure, where Failed has already replied.
        if (onAnswer) onAnswer(parsed, result);
        else Reply(kind, result, nullptr);
    }

    void Login(std::string name, std::string password) {
        Json::Value body;
        body["name"] = name;
        body["password"] = password;
        // Capturing by reference works because Account calls the handler before it returns, while
        // name and password still exist.
        Account("login", body, REPLY_LOGIN, {}, [&](const Json::Value& answer, short result) {
            // Zeroed first, so a refused login hands over empty texts along with its result.
            tagLoginAck ack{};
            ack.nResult = result;
            if (result == 0) {
                // The answer's password field stays empty: nothing password-derived is handed on.
                const std::wstring user = os::FromUtf8(answer.get("name", name).asString());
                os::CopyToCp936Buffer(user, ack.szName, sizeof ack.szName);
                os::CopyToCp936Buffer(os::FromUtf8(answer.get("email", "").asString()), ack.szEmail,
                                      sizeof ack.szEmail);
                const std::string cookie = answer.get("cookie", "").asString();
                // Copies at most 12 bytes; the zeroed record supplies the terminator, so a
                // 14-character cookie loses its last two.
                std::strncpy(ack.szCookie, cookie.c_str(), sizeof ack.szCookie - 1);
                // Takes the copy from the record, so that later requests send the same, possibly
                // shortened, cookie that the caller was given.
                sessionCookie = ack.szCookie;
            }
            Reply(REPLY_LOGIN, result, &ack);
        });
    }
};

CClientInterface::CClientInterface() : impl_(std::make_unique<Impl>(*this)) {}
// Defined here because unique_ptr needs the complete Impl to delete it. As the last member, impl_
// is destroyed first, so the worker has ended before the settings it reads are gone.
CClientInterface::~CClientInterface() = default;

int CClientInterface::LoginReq(const tagLogin& login) {
    std::string name = FieldText(login.szName, login.nNameLen, sizeof login.szName);
    std::string password = FieldText(login.szPassword, login.nPasswordLen, sizeof login.szPassword);
    impl_->Queue([this, name, password] { impl_->Login(name, password); });
    return 0;
}

int CClientInterface::RegisterReq(const tagRegister& reg) {
    Json::Value body;
    body["name"] = FieldText(reg.szName, reg.nNameLen, sizeof reg.szName);
    body["password"] = FieldText(reg.szPassword, reg.nPasswordLen, sizeof reg.szPassword);
    body["email"] = FieldText(reg.szEmail, reg.nEmailLen, sizeof reg.szEmail);
    impl_->Queue([this, body] { impl_->Account("register", body, REPLY_REGISTER, {}); });
    return 0;
}

int CClientInterface::VerifyEmailReq(const char* userName, const char* code, int forChange) {
    Json::Value body;
    body["name"] = Cp936ToUtf8(userName ? userName : "", 21);
    body["code"] = Cp936ToUtf8(code ? code : "", 64);
    body["change"] = forChange ? 1 : 0;
    // One route serves two purposes, and the reply kind tells the program which confirmation was
    // answered.
    const int kind = forChange ? REPLY_VERIFY : REPLY_REGISTER_CONFIRMED;
    impl_->Queue([this, body, kind] { impl_->Account("verify", body, kind, impl_->sessionCookie); });
    return 0;
}

int CClientInterface::LogoutReq(const char* cookie, const char* userName) {
    Json::Value body;
    body["name"] = Cp936ToUtf8(userName ? userName : "", 64);
    std::string session = cookie ? std::string(cookie, strnlen(cookie, 13)) : std::string();
    impl_->Queue([this, body, session] {
        impl_->Account("logout", body, REPLY_LOGOUT, session);
        // Cleared whatever the server said, even when it was not reached; as jobs run in order,
        // those queued later start without a session.
        impl_->sessionCookie.clear();
    });
    return 0;
}

int CClientInterface::ModifyInfoReq(const char* password, const char* email) {
    Json::Value body;
    body["password"] = Cp936ToUtf8(password ? password : "", 64);
    body["email"] = Cp936ToUtf8(email ? email : "", 64);
    impl_->Queue([this, body] { impl_->Account("modifyinfo", body, REPLY_MODIFY_INFO, impl_->sessionCookie); });
    return 0;
}

int CClientInterface::ModifyPWReq(const char* oldPassword, const char* newPassword) {
    Json::Value body;
    body["old"] = Cp936ToUtf8(oldPassword ? oldPassword : "", 64);
    body["new"] = Cp936ToUtf8(newPassword ? newPassword : "", 64);
    impl_->Queue([this, body] { impl_->Account("modifypw", body, REPLY_MODIFY_PW, impl_->sessionCookie); });
    return 0;
}

int CClientInterface::FindPWReq(const char* name, const char* email) {
    Json::Value body;
    body["name"] = Cp936ToUtf8(name ? name : "", 64);
    body["email"] = Cp936ToUtf8(email ? email : "", 64);
    // Sends no cookie, since whoever asks for a lost password is not logged in.
    impl_->Queue([this, body] { impl_->Account("findpw", body, REPLY_FIND_PW, {}); });
    return 0;
}

int CClientInterface::DeletePrivateFile(const char* remotePath) {
    Json::Value body;
    body["path"] = Cp936ToUtf8(remotePath ? remotePath : "", 520);
    impl_->Queue([this, body] { impl_->Account("delete", body, REPLY_DELETE, impl_->sessionCookie); });
    return 0;
}

int CClientInterface::ListDataReq(tagListReq req, const char* /*text*/) {
    const std::string remote = FieldText(req.szPath, req.nPathLen, sizeof req.szPath);
    // Folder and root are copied at the call, so the program may set them for its next listing
    // while this one waits.
    const std::wstring folder = m_strListPath;
    const std::wstring root = m_strDownloadRoot;
    impl_->Queue([this, remote, folder, root] {
        Endpoint endpoint;
        if (!impl_->Connect(endpoint)) return impl_->Failed("list", "no address");
        ListAnswer listed = FetchListing(endpoint, remote, impl_->cancel);
        if (!listed.transportOk) return impl_->Failed("list", listed.error);
        // The mirror is made only for result 0; if that fails, the names are still delivered but
        // no thumbnails are fetched.
        const bool mirrored = listed.result == 0 && MakeMirror(root, folder, listed);
        if (listed.result != 0) impl_->Notice(WM_RES_CONNECT_RESULT, 0);
        LogUser(kModule, __FILE__, __LINE__, "list answered, result %d, %zu names", listed.result,
                listed.names.size());
        // Names are passed only on success, null otherwise; the list belongs to this job and is
        // gone when the job ends.
        impl_->Reply(REPLY_LIST, listed.result, listed.result == 0 ? &listed.names : nullptr);
        if (!mirrored) return;
        // Thumbnails follow the listing: each one that arrives is announced as a download of its entry.
        FetchThumbnails(endpoint, remote, folder, listed, impl_->cancel, [this](const std::wstring& name) {
            // The callback takes a plain void pointer, so const is cast away; receivers must treat
            // the name as read-only.
            impl_->Reply(REPLY_DOWNLOAD, 0, const_cast<wchar_t*>(name.c_str()));
        });
    });
    return 0;
}

int CClientInterface::DownLoadFileReq(const tagDownLoadReq& req, const char* /*unused*/) {
    // Everything the transfer needs is gathered here on the caller's thread; apart from the server
    // settings, the job doesn't look at the request or the members again.
    DownloadJob job;
    job.remote = FieldText(req.szPath, req.nPathLen, sizeof req.szPath);
    job.offset = req.nOffset;
    job.root = m_strDownloadRoot;
    job.target = m_strDownloadTarget;
    job.sideFile = m_strDownloadSideFile;
    impl_->Queue([this, job] {
        Endpoint endpoint;
        if (!impl_->Connect(endpoint)) return impl_->Failed("file", "no address");
        RunDownload(endpoint, job, impl_->cancel, impl_->Hooks());
    });
    return 0;
}

int CClientInterface::UploadFileReq(const tagUploadReq& req, const char* cookie) {
    UploadJob job;
    job.path = m_strUploadPath;
    job.name = os::ToUtf8(m_strUploadName);
    job.total = req.nTotal;
    job.offset = req.nOffset;
    job.digest.assign(req.szDigest, strnlen(req.szDigest, sizeof req.szDigest));
    job.cookie = cookie ? std::string(cookie, strnlen(cookie, 13)) : impl_->sessionCookie;
    impl_->Queue([this, job] {
        Endpoint endpoint;
        if (!impl_->Connect(endpoint)) return impl_->Failed("upload", "no address");
        RunUpload(endpoint, job, impl_->cancel, impl_->Hooks());
    });
    return 0;
}

int CClientInterface::Exit() {
    // Affects the job now running. Queued ones stay and run afterwards, as the worker clears the
    // flag before each job.
    impl_->cancel = true;
    return 0;
}

bool CClientInterface::LoadCaSetting(const std::string& settingsFile) {
    if (!os::IsOwnersOnly(settingsFile)) {
        LogUser(kModule, __FILE__, __LINE__, "CA setting refused: the file is not private to its owner");
        return false;
    }
    std::ifstream in(settingsFile);
    std::string line;
    while (std::getline(in, line)) {
        // The first matching line wins and must begin in column one: "CaFile=ca.pem" gives
        // "ca.pem". Without a match the previous setting stays.
        if (line.rfind("CaFile=", 0) == 0) {
            m_strCaFile = line.substr(7);
            return true;
        }
    }
    return false;
}

// Must not be called from the reply callback: that runs inside a job, so busy would stay true and
// the wait would not end.
void CClientInterface::WaitIdle() {
    std::unique_lock guard(impl_->lock);
    impl_->wake.wait(guard, [this] { return impl_->jobs.empty() && !impl_->busy; });
}

long long CFileOperation::GetFileSize(const wchar_t* path) {
    std::error_code error;
    const auto size = fs::file_size(fs::path(os::ToUtf8(path ? path : L"")), error);
    // Any error gives 0, so a missing file and an empty one look alike to the caller.
    return error ? 0 : static_cast<long long>(size);
}

int CFileOperation::OpenFileFunc(const wchar_t* path, const char* mode, int /*flag*/) {
    if (!path || !mode) return 0;
    // The mode decides what happens to the file: "ab" creates it or keeps its content, while "wb"
    // empties an existing one.
    std::FILE* file = std::fopen(os::ToUtf8(path).c_str(), mode);
    if (!file) return 0;
    std::fclose(file);
    return 1;
}
