// The online client's replies: copied on the client's thread, handled on the window's; the window's
// notices of connections, list refreshes, ready items and reported results.
#include <cstring>
#include <filesystem>

#include "cloudagent/ClientInterface.h"
#include "cloudshelf/InfoDatabase.h"
#include "cloudshelf/ShelfbayDlg.h"
#include "groundwork/PathUtil.h"
#include "oscore/Text.h"
#include "widgetry/MsgBox.h"
#include "oscore/WidePath.h"

namespace fs = std::filesystem;

namespace {

struct ResultText {
    short result;
    const wchar_t* key;  // null: the pending message is emptied
};
// A text per result; `otherwise` for any result not listed (null: empty, "keep": unchanged).
struct ReplyTexts {
    int kind;
    std::vector<ResultText> texts;
    const wchar_t* otherwise;
};

// A marker compared by address: ReplyTextKey tests the pointer and not the characters, so a table
// row must use kKeep itself rather than another literal.
constexpr const wchar_t* kKeep = L"";

// Built at the first call and shared afterwards. A kind has one row; ReplyTextKey stops at the
// first row that matches, so a second row for the same kind would be ignored.
const std::vector<ReplyTexts>& TextTable() {
    static const std::vector<ReplyTexts> table = {
        {REPLY_REGISTER, {{2, L"NameRepeat"}, {3, L"EmailRepeat"}, {1, L"ErrorFail"}}, nullptr},
        {REPLY_REGISTER_CONFIRMED, {{0, L"RegisterSuccess"}}, L"CodeError"},
        {REPLY_LOGIN, {{0, L"LoginSuc"}, {4, L"NameError"}, {5, L"PWError"}, {6, L"NoRecord"}, {7, L"CookieError"}}, kKeep},
        {REPLY_LOGOUT, {{0, L"LogoutSuc"}, {7, L"CookieError"}}, L"LogoutError"},
        {REPLY_MODIFY_INFO, {{0, nullptr}, {7, L"CookieError"}, {14, L"PWError"}, {1, L"ErrorFail"}, {3, L"EmailRepeat"}},
         L"ModifyInfoFail"},
        {REPLY_VERIFY, {{0, L"ModifyInfoOK"}}, L"CodeError"},
        {REPLY_MODIFY_PW, {{0, L"ModifyPWOK"}}, L"ModifyPWFAIL"},
        {REPLY_UPLOAD_REFUSED,
         {{7, L"CookieError"}, {11, L"NoBKFile"}, {9, L"SizeError"}, {8, L"BKError"}, {10, L"UploadError"},
          {18, L"UploadError"}, {19, L"HaveUpload"}},
         nullptr},
        {REPLY_DELETE, {{0, L"DeleteOK"}}, L"DeleteFail"},
        {REPLY_FIND_PW, {{0, L"FindPWOK"}, {4, L"NameError"}, {15, L"ErrorFail"}}, kKeep},
    };
    return table;
}

}  // namespace

// A null return has two meanings, told apart by `keep`: false empties the pending message, true
// leaves it alone. REPLY_LOGIN with 5 gives "PWError"; with 1 it finds no listed result and
// returns null with keep true. REPLY_REGISTER with 0 also returns null, but with keep false.
const wchar_t* ReplyTextKey(int kind, short result, bool& keep) {
    keep = false;
    // Both refusal kinds share one row of texts.
    if (kind == REPLY_UPLOAD_REFUSED2) kind = REPLY_UPLOAD_REFUSED;
    for (const ReplyTexts& entry : TextTable()) {
        if (entry.kind != kind) continue;
        for (const ResultText& t : entry.texts)
            if (t.result == result) return t.key;
        keep = entry.otherwise == kKeep;
        return keep ? nullptr : entry.otherwise;
    }
    // A kind without a row, such as REPLY_PROGRESS, must not disturb a message that is still
    // waiting to be shown.
    keep = true;
    return nullptr;
}

// The type behind `data` depends on `kind`, so the payload is copied into a ClientReply here and
// the window works on that copy later. With null data the payload keeps its defaults, which is why
// the handlers test numbers.size() == 3 before indexing.
void OnClientReply(int kind, short result, void* data) {
    CShelfbayDlg* window = CurrentShelfbay();
    if (!window) return;
    ClientReply reply;
    reply.kind = kind;
    reply.result = result;
    if (data) {
        if (kind == REPLY_PROGRESS || kind == REPLY_UPLOAD_RECEIVED) {
            // Three 32-bit numbers are read for both kinds; UploadReceived takes the second as the
            // percentage and the third as the offset.
            const auto* numbers = static_cast<const int32_t*>(data);
            reply.numbers.assign(numbers, numbers + 3);
        } else if (kind == REPLY_LOGIN) {
            std::memcpy(&reply.login, data, sizeof reply.login);
        } else if (kind == REPLY_LIST) {
            reply.names = *static_cast<const std::vector<std::wstring>*>(data);
        } else if (kind == REPLY_DOWNLOAD) {
            reply.entry = static_cast<const wchar_t*>(data);
        }
    }
    {
        // The reply is queued before the message is posted, so the window finds it when it wakes.
        // The lock ends before PostMessage and covers just the queue.
        std::lock_guard lock(window->m_replyLock);
        window->m_replies.push_back(std::move(reply));
    }
    window->PostMessage(WM_RES_CLIENT_REPLY);
}

// Posts the request instead of ending the box directly, because m_pProgress points to a dialog on
// the stack of OnConnectResult whose modal loop may still be running. Without a progress box this
// does nothing.
void CShelfbayDlg::CloseProgress() {
    if (m_pProgress && m_pProgress->m_hWnd) m_pProgress->PostMessage(WM_PROGRESS_CLOSE);
}

// Runs on the window's thread for one queued reply. It updates state and the pending text, then
// mostly hands over to OnReplyResult through a posted WM_RES_REPLY_RESULT, where the text is shown
// and the pages are changed.
void CShelfbayDlg::HandleReply(const ClientReply& reply) {
    const int kind = reply.kind;
    const short result = reply.result;
    ResourceBrowser& b = *m_pBrowser;
    // The short widens to WPARAM and is cut back to short by OnReplyResult, so a negative result
    // such as -1 survives the trip.
    const auto report = [&](short value, LPARAM tag) { PostMessage(WM_RES_REPLY_RESULT, static_cast<WPARAM>(value), tag); };
    // Every terminal reply ends the wait.
    if (kind != REPLY_PROGRESS && kind != REPLY_CONNECTION) m_bWaiting = 0;
    // A range test: it relies on the numeric order of the reply constants, so a new kind placed
    // between these two also closes the progress box.
    if (kind >= REPLY_REGISTER && kind <= REPLY_FIND_PW) CloseProgress();
    bool keep = true;
    // The text is chosen before the switch, so a case below can still override it, as
    // REPLY_DOWNLOAD does.
    if (const wchar_t* key = ReplyTextKey(kind, result, keep)) m_strPending = Text(key);
    else if (!keep) m_strPending.clear();
    switch (kind) {
        case REPLY_TRANSFER_FAILED:
        case REPLY_TRANSFER_FAILED2:
            CloseProgress();
            return report(result, TAG_NONE);
        case REPLY_PROGRESS:
            // The offset is saved even when no progress box is open or the user has cancelled;
            // only the drawing depends on the box.
            if (reply.numbers.size() == 3 && reply.numbers[2] > 0) b.SaveUploadOffset(reply.numbers[2]);
            if (m_pProgress && m_pProgress->m_hWnd && !m_pProgress->m_bCancelled && reply.numbers.size() == 3)
                m_pProgress->SetProgress(reply.numbers[0], reply.numbers[1]);
            return;
        case REPLY_UPLOAD_RECEIVED: return UploadReceived(reply);
        case REPLY_CONNECTION:
            return CloseConnectCurtain();
        case REPLY_REGISTER_CONFIRMED:
            if (result == 0 && m_pDatabase) m_pDatabase->Insert(&b.m_pendingRegister, DB_INSERT_REGISTERED_USER);
            return report(result, TAG_NONE);
        case REPLY_LOGIN:
            if (result == 0) LoginSucceeded(reply.login);
            return report(result, TAG_NONE);
        case REPLY_LOGOUT:
            if (result == 0) LoggedOut();
            return report(result, TAG_NONE);
        case REPLY_VERIFY:
        case REPLY_MODIFY_PW:
            if (result == 0 && m_pDatabase) m_pDatabase->Update(&b.m_pendingChange, DB_UPDATE_USER_CHANGE);
            return report(result, TAG_NONE);
        case REPLY_UPLOAD_REFUSED:
        // The text already comes from the real result. OnReplyResult gets 0, so a refusal with 7
        // shows "CookieError" without entering the branch there that ends the session.
        case REPLY_UPLOAD_REFUSED2: return report(0, TAG_NONE);
        case REPLY_DELETE:
            if (result == 0) {
                std::error_code error;
                // The server has confirmed the deletion, so the local copy goes too. The error
                // code overload keeps a missing or locked file from throwing.
                fs::remove(os::ToUtf8(b.m_strPendingDelete), error);
                const std::wstring name = os::PathText(os::WidePath(b.m_strPendingDelete).filename());
                for (size_t i = 0; i < b.m_items.size(); ++i)
                    if (b.m_items[i].name == name) {
                        // The search stops after the removal, since the indexes behind it are no
                        // longer those the loop was counting.
                        b.RemoveDeletedItem(i);
                        break;
                    }
                m_list.ReloadFolder();
            }
            m_list.m_nDeleteCandidate = -2;
            return report(result, TAG_NONE);
        case REPLY_REGISTER:
            m_registerPage.m_last.code = result;
            return report(result, TAG_NONE);
        case REPLY_MODIFY_INFO:
        case REPLY_FIND_PW: return report(result, TAG_NONE);
        case REPLY_LIST:
            // A successful listing brings no connection notice: the curtain goes with the list.
            CloseConnectCurtain();
            if (result == 0) {
                // A successful listing posts no result, so no message box or page change follows
                // it; a failed one takes the common route below.
                b.m_serverNames = reply.names;
                m_list.ReloadFolder();
                return;
            }
            CloseProgress();
            return report(result, TAG_NONE);
        case REPLY_DOWNLOAD:
            if (result == 0) m_list.UpdateItemThumbnail(reply.entry);
            else CloseProgress();
            // Downloads carry no text from here. TAG_DOWNLOAD lets OnReplyResult open the login
            // page afterwards if m_bLoginAfterDownload is set.
            m_strPending.clear();
            return report(result, TAG_DOWNLOAD);
        default: return;
    }
}

// Handles both a partial and a finished upload. Numbers {x, 40, 5000} just save offset 5000; {x,
// 100, 5000} also copies the file, drops its record and reports TAG_UPLOAD_DONE. Without three
// numbers, percent and offset count as 0 and neither happens.
void CShelfbayDlg::UploadReceived(const ClientReply& reply) {
    ResourceBrowser& b = *m_pBrowser;
    const bool withData = reply.numbers.size() == 3;
    const int percent = withData ? reply.numbers[1] : 0, offset = withData ? reply.numbers[2] : 0;
    // m_frames[2] is the frame of page kind 3, the upload page, because RunFrame stores a kind at
    // index kind - 1.
    if (withData && m_uploadPage.m_hWnd && m_frames[2].IsWindowVisible()) m_uploadPage.RunAction(kPageExitId);
    if (withData && offset > 0) b.SaveUploadOffset(offset);
    if (withData && offset > 0 && percent == 100) {
        // The finished upload is copied (through a temporary) into the user's own folder.
        const fs::path source = os::ToUtf8(m_pClient->m_strUploadPath);
        const fs::path folder = os::ToUtf8(PrivateFolder());
        std::error_code error;
        fs::create_directories(folder, error);
        // The copy grows under a ".part" name and is renamed when complete, so an interrupted copy
        // does not appear under the real name. If the copy or the rename fails, the temporary is
        // removed.
        const fs::path temporary = folder / (source.filename().string() + ".part");
        if (fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, error))
            fs::rename(temporary, folder / source.filename(), error);
        if (error) fs::remove(temporary, error);
        tagUploadRecord row;
        row.strFilePath = m_pClient->m_strUploadPath;
        row.strUserName = b.m_strUserName;
        if (m_pDatabase) m_pDatabase->Delete(&row);
    }
    CloseProgress();
    m_bLoginAfterDownload = 0;
    if (reply.result == 1) {
        m_strPending = Text(L"ReceiveFail");
        PostMessage(WM_RES_REPLY_RESULT, 1, TAG_TRANSFER_FAILED);
    }
    if (withData && offset > 0 && percent == 100) {
        m_strPending = Text(L"UploadOK");
        PostMessage(WM_RES_REPLY_RESULT, static_cast<WPARAM>(reply.result), TAG_UPLOAD_DONE);
    }
}

void CShelfbayDlg::LoginSucceeded(const tagLoginAck& ack) {
    ResourceBrowser& b = *m_pBrowser;
    // strnlen bounds the read, as a name that fills szName has no terminator.
    const std::wstring name = os::FromCp936(std::string(ack.szName, strnlen(ack.szName, sizeof ack.szName)));
    // The name must be set before PrivateFolder() is called, because that path is built from it.
    b.m_strUserName = name;
    b.EnsureFolder(PrivateFolder());
    std::memset(b.m_szCookie, 0, sizeof b.m_szCookie);
    // The buffer is zeroed first, so whatever lies beyond the 12 copied bytes is zero and not left
    // from an earlier session.
    std::memcpy(b.m_szCookie, ack.szCookie, 12);
    b.m_bLoggedIn = 1;
    SetLoginPictures(kLoginInPng);
    b.SaveLoginUser(ack);
}

// m_strUserName is deliberately still set on return: OnReplyResult needs it to work out which
// private folder to take out of the history, and clears it afterwards.
void CShelfbayDlg::LoggedOut() {
    ResourceBrowser& b = *m_pBrowser;
    b.m_bLoggedIn = 0;
    m_list.ShowPrivateFolder(1);
    std::memset(b.m_szCookie, 0, sizeof b.m_szCookie);
    SetLoginPictures(kLoginOutPng);
}

void CShelfbayDlg::ShowPending(short) {
    if (m_strPending.empty()) return;
    // The text is copied and cleared before the box opens, so a report handled while the box is up
    // does not show it twice, and a text set meanwhile is not wiped.
    const std::wstring text = m_strPending;
    m_strPending.clear();
    QvMessageBox(text.c_str(), QuorvelUtil::FS::GetAppName().c_str(), MB_ICONEXCLAMATION | MB_TOPMOST | 0x10000);
}

// Second half of a reply: shows the pending text, then moves the pages according to
// m_nRequestKind, the request the user started, and not the reply's kind. `tag` marks the
// transfers that need separate treatment.
LRESULT CShelfbayDlg::OnReplyResult(WPARAM wParam, LPARAM tag) {
    const short result = static_cast<short>(wParam);
    ResourceBrowser& b = *m_pBrowser;
    if (result == 7) {
        m_strPending = Text(L"CookieError");
        b.m_strUserName.clear();
        m_list.ShowPrivateFolder(1);
        std::memset(b.m_szCookie, 0, sizeof b.m_szCookie);
        SetLoginPictures(kLoginOutPng);
        b.m_bLoggedIn = 0;
    }
    ShowPending(result);
    // m_bLoggedIn was cleared above, so OpenLoginPage opens the login page here and not the
    // account information page.
    if (result == 7) return OpenLoginPage(), 1;
    if (tag == TAG_TRANSFER_FAILED) return 1;
    if (tag == TAG_UPLOAD_DONE) return b.ShowUploadedFile(m_pClient->m_strUploadPath), 1;
    switch (m_nRequestKind) {
        case REQ_REGISTER:
            if (result == 0) OpenVerifyPage(0);
            break;
        case REQ_VERIFY_EMAIL:
            if (result != 0) break;
            EndPage(m_verifyPage, kPageExitId);
            EndPage(m_infoPage, kPageExitId);
            EndPage(m_registerPage, BTN_REGISTER_CANCEL);
            break;
        case REQ_MODIFY_INFO:
        case REQ_MODIFY_PW:
            if (result != 0) break;
            EndPage(m_infoPage, kPageExitId);
            EndPage(m_modifyPage, BTN_MODIFY_CANCEL);
            if (m_nRequestKind == REQ_MODIFY_INFO) OpenVerifyPage(1);
            break;
        case REQ_FIND_PW:
            if (result == 0) EndPage(m_findPage, BTN_FIND_CANCEL);
            break;
        case REQ_LOGIN:
            if (result == 0) CloseLoginPage();
            // When the user is looking at the download root, the listing must now gain the private
            // folder.
            if (result == 0 && b.m_strCurrentPath == b.m_strDownloadRoot) m_list.ShowPrivateFolder(0);
            break;
        case REQ_LOGOUT:
            EndPage(m_infoPage, kPageExitId);
            if (result == 0) {
                // Taken before the user name is cleared below; afterwards PrivateFolder() would
                // give a different path and nothing would be erased.
                const std::wstring own = PrivateFolder();
                auto& back = b.m_back[0];
                auto& forward = b.m_forward[0];
                std::erase(back, own);
                std::erase(forward, own);
                if (m_strPane == kPaneOnline) {
                    SetButtonEnabled(m_pForward, !forward.empty());
                    // The back list holds the current folder as its first entry, so a size of 1
                    // means there is nowhere to go back to.
                    if (back.size() == 1) SetButtonEnabled(m_pBack, false);
                }
                b.m_strUserName.clear();
            }
            break;
        default: break;
    }
    if (tag == TAG_DOWNLOAD && m_bLoginAfterDownload) {
        m_bLoginAfterDownload = 0;
        OpenLoginPage();
    }
    CloseProgress();
    if (m_nRequestKind == REQ_LOGOUT && result == 0) {
        // RequestRootList copies m_strCurrentPath into the client, so the path has to be reset
        // first.
        b.m_strCurrentPath = b.m_strDownloadRoot;
        DrawPathBar();
        RequestRootList();
    }
    return 1;
}

void CShelfbayDlg::CloseConnectCurtain() {
    if (m_pConnect && m_pConnect->m_hWnd) m_pConnect->DestroyWindow();
    m_pConnect.reset();
}

LRESULT CShelfbayDlg::OnConnectResult(WPARAM failed) {
    CloseConnectCurtain();
    if (failed) {
        QvMessageBox(Text(L"ConnectFail").c_str(), QuorvelUtil::FS::GetAppName().c_str(), MB_TOPMOST);
        return 1;
    }
    // The answer may have arrived before this notice and cleared m_bWaiting; a progress box opened
    // now would have no reply left to close it.
    if (!m_bWaiting) return 1;
    const HMODULE previous = AfxGetResourceHandle();
    if (m_hModule) AfxSetResourceHandle(m_hModule);
    CProgressBar progress;
    progress.m_pClient = m_pClient.get();
    progress.m_nAnchorX = m_origin.x;
    progress.m_nAnchorY = m_origin.y;
    progress.m_nLook = (m_nRequestKind == REQ_DOWNLOAD || m_nRequestKind == REQ_UPLOAD) ? 0 : 1;
    if (m_nRequestKind == REQ_DOWNLOAD) {
        progress.m_nAnchorX = m_list.m_actionPoint.x;
        progress.m_nAnchorY = m_list.m_actionPoint.y;
    }
    // The pointer is valid just while DoModal runs. Replies handled in that modal loop reach the
    // box through it, and it must be null again before `progress` goes out of scope.
    m_pProgress = &progress;
    progress.DoModal();
    m_pProgress = nullptr;
    AfxSetResourceHandle(previous);
    return 1;
}

// Zero reloads the whole folder; otherwise just the thumbnail of the downloaded file is redrawn,
// looked up by its bare file name.
LRESULT CShelfbayDlg::OnListRefresh(WPARAM finished) {
    if (!finished) m_list.ReloadFolder();
    else m_list.UpdateItemThumbnail(os::PathText(os::WidePath(m_pClient->m_strDownloadTarget).filename()));
    return 1;
}

LRESULT CShelfbayDlg::OnItemReady() {
    ActivateSelected();
    m_list.UpdateSelectedThumbnail();
    return 1;
}
