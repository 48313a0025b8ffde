// The translator against a local peer: encodings on the wire, reply reading, the fallback, failures,
// settings, placement and the voice buttons.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>

#include "artbank/TextRes.h"
#include "oscore/Text.h"
#include "osui/Screens.h"
#include "speechkit/VoiceSpeak.h"
#include "tracebook/Tracebook.h"
#include "translator/Lookups.h"
#include "translator/Translator.h"
#include "wbtesting/PeerProcess.h"
#include "wbtesting/TempDir.h"
#include "wbtesting_ui/UiTest.h"

namespace {

// Names of the reply files: the request path without its first slash and with the others turned
// into "_", so /api/dictionary.php is answered from api_dictionary.php.reply.
constexpr char kDictRoute[] = "api_dictionary.php";
constexpr char kTransRoute[] = "public_2.0_bmt_translate";

// The two services on a loopback port, HTTPS with a certificate made here unless plain.
class Peer {
public:
    explicit Peer(bool tls = true) {
        std::vector<std::string> args = {"/usr/bin/python3", TRANSLATE_PEER_SCRIPT, "--root", dir.str(), "--log",
                                         (dir / "requests.log").string()};
        if (tls) {
            caFile = (dir / "peer.pem").string();
            // The certificate is self-signed, so the same file serves as the peer's certificate
            // and as the client's root. The address has to be in subjectAltName because libcurl
            // checks it against the host in the URL.
            nettest::RunProgram({"/usr/bin/openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                                 "-keyout", (dir / "peer.key").string(), "-out", caFile, "-subj", "/CN=127.0.0.1",
                                 "-addext", "subjectAltName=IP:127.0.0.1"});
            args.insert(args.end(), {"--cert", caFile, "--key", (dir / "peer.key").string()});
        }
        process = std::make_unique<nettest::PeerProcess>(args, (dir / "peer.err").string());
        // Waits for the line in which the peer reports its port, so requests start after that.
        // "PORT " has five characters: "PORT 8443" gives 8443. Without such a line the port stays
        // 0.
        const std::string line = process->ReadLine();
        if (line.rfind("PORT ", 0) == 0) port = std::stoi(line.substr(5));
        base = std::string(tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(port);
    }
    // The first line of the file is the status and the rest is the body. Writing it again replaces
    // the answer for that route, so one peer can serve several cases.
    void Reply(const char* route, const std::string& status, const std::string& body) const {
        std::ofstream(dir / (std::string(route) + ".reply"), std::ios::binary) << status << "\n" << body;
    }
    // The log has one line per request, in order, such as "GET /api/dictionary.php?w=abc...", so
    // its size is also the number of requests made.
    std::vector<std::string> Requests() const {
        std::ifstream in(dir / "requests.log");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    TranslatorSettings Settings() const {
        TranslatorSettings s;
        // Both endpoints end in "?", as the lookups append their first parameter without a
        // separator.
        s.dictionaryEndpoint = os::FromUtf8(base + "/api/dictionary.php?");
        s.dictionaryKey = L"DICTKEY";
        s.translationEndpoint = os::FromUtf8(base + "/public/2.0/bmt/translate?");
        s.translationClientId = L"CLIENT";
        // The same prefix stands in the "ph_other" member of kExchange, so the test sees it
        // removed.
        s.speechServer = L"http://speech.test/";
        s.caFile = caFile;
        // Follows the peer's own scheme, so a plain peer can be reached without further set-up;
        // the refusal test turns it off again.
        s.allowPlainHttp = base.rfind("http://", 0) == 0;
        // Limits a request to 1.5 seconds, so a peer that does not answer cannot hold up the run.
        s.totalTimeoutMs = 1500;
        return s;
    }

    // Members are destroyed in reverse order, so the process declared below ends before its folder
    // goes.
    wbtesting::TempDir dir;
    std::unique_ptr<nettest::PeerProcess> process;
    std::string caFile, base;
    int port = 0;
};

// One reply for many branches: inflections, three transcriptions, both ways of naming a part,
// plain and object meanings, an empty object, and a part without a name, whose "lost" must not
// appear.
const std::string kExchange = R"({"word_name":"run","exchange":{"word_past":["ran"]},"symbols":[
  {"ph_en":"rʌn","ph_am":"rʌn2","ph_other":"http://speech.test/x","parts":[
    {"part":"v.","means":["跑","运行"]},{"part_name":"n","means":[{"word_mean":"奔跑"},{}]},{"means":["lost"]}]}]})";
// Without "exchange" the kind is 2 and both transcriptions are shown. The empty parts array still
// gives one line break.
const std::string kNoExchange = R"({"word_name":"go","symbols":[{"ph_en":"gəʊ","ph_am":"ɡoʊ","parts":[]}]})";
// A symbol without "ph_en" takes the other branch: "word_symbol" goes both into the transcriptions
// and, in brackets, into the meaning.
const std::string kChineseWord = R"({"word_name":"中","symbols":[{"word_symbol":"zhōng","parts":[
  {"part_name":"名","means":[{"word_mean":"middle"}]}]}]})";
// Two items, so the tests can tell that the first one is taken.
const std::string kTranslation = R"({"trans_result":[{"src":"a","dst":"甲"},{"src":"b","dst":"乙"}]})";

// Each input has two expected results, as a query value and as a whole URL. They differ where a
// character gives a URL its structure, "&" and "=" for example, and for "~", which only the URL
// form escapes.
TEST(TranslatorEncoding, QueryValuesAndUrlsAreEscaped) {
    struct Case { std::wstring in, value, url; } cases[] = {
        {L"abc", L"abc", L"abc"},
        {L"a b", L"a%20b", L"a%20b"},
        {L"50%", L"50%25", L"50%25"},
        {L"中", L"%E4%B8%AD", L"%E4%B8%AD"},
        {L"x&key=y", L"x%26key%3Dy", L"x&key=y"},
        {L"<#{}|^~[]`\"\\>", L"%3C%23%7B%7D%7C%5E~%5B%5D%60%22%5C%3E", L"%3C%23%7B%7D%7C%5E%7E%5B%5D%60%22%5C%3E"},
        {L"$+,/:;?@-_!*()'", L"%24%2B%2C%2F%3A%3B%3F%40-_%21%2A%28%29%27", L"$+,/:;?@-_!*()'"},
        {L"\x01\x7F", L"%01%7F", L"%01%7F"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeQueryValue(c.in), c.value) << os::ToUtf8(c.in);
        EXPECT_EQ(EncodeUrl(c.in), c.url) << os::ToUtf8(c.in);
    }
}

// Checks the request line as the peer received it, which covers the encoding, the parameter order
// and the key together. The 中 case goes in as code page 936 bytes and has to come out as UTF-8
// escapes.
TEST(TranslatorLookups, TheTextIsEncodedOnTheWire) {
    Peer peer;
    peer.Reply(kDictRoute, "200", kNoExchange);
    const struct { std::string text; std::string query; } cases[] = {
        {"abc", "w=abc&key=DICTKEY&type=json"},
        {"a b", "w=a%20b&key=DICTKEY&type=json"},
        {"50%", "w=50%25&key=DICTKEY&type=json"},
        {os::ToCp936(L"中"), "w=%E4%B8%AD&key=DICTKEY&type=json"},
        {"x&key=evil", "w=x%26key%3Devil&key=DICTKEY&type=json"},
    };
    for (const auto& c : cases) {
        // Each case gets a new lookup object, which starts with an empty reply.
        ICIBATranslator lookup(peer.Settings());
        EXPECT_EQ(lookup.Query(c.text.c_str()), 1) << c.text;
    }
    const auto requests = peer.Requests();
    // This must stop the test on a mismatch, since the loop below indexes the cases by request
    // number.
    ASSERT_EQ(requests.size(), std::size(cases));
    for (size_t i = 0; i < requests.size(); ++i)
        EXPECT_EQ(requests[i], "GET /api/dictionary.php?" + cases[i].query);
    BaiduTranslator translation(peer.Settings());
    peer.Reply(kTransRoute, "200", kTranslation);
    translation.Query("a b");
    EXPECT_EQ(peer.Requests().back(), "GET /public/2.0/bmt/translate?client_id=CLIENT&q=a%20b&from=auto&to=auto");
}

// Covers the way from the reply to phonetics and meaning. In the first case "x" is what remains of
// "ph_other" once the speech server's address is cut out, and "; ; " comes from the empty object
// among the meanings.
TEST(TranslatorLookups, DictionaryRepliesAreRead) {
    Peer peer;
    struct Case { std::string reply; int answer, kind; std::vector<std::wstring> phonetics; std::wstring meaning; } cases[] = {
        {kExchange, 1, 1, {L"rʌn", L"rʌn2", L"x"}, L"v. 跑; 运行; \r\n<n> 奔跑; ; \r\n\r\n"},
        {kNoExchange, 1, 2, {L"gəʊ", L"ɡoʊ"}, L"\r\n"},
        {kChineseWord, 1, 2, {L"zhōng"}, L"[zhōng]\r\n<名> middle; \r\n\r\n"},
        {R"({"symbols":[]})", 0, 0, {}, L""},
        {"{not json", 0, 0, {}, L""},
        {"", 0, 0, {}, L""},
    };
    for (const Case& c : cases) {
        peer.Reply(kDictRoute, "200", c.reply);
        ICIBATranslator lookup(peer.Settings());
        lookup.Query("w");
        TranslateResult result;
        // Old text is put in beforehand to show that GetResult empties the meaning on failure too.
        result.meaning = L"stale";
        EXPECT_EQ(lookup.GetResult(result), c.answer) << c.reply;
        EXPECT_EQ(result.meaning, c.meaning) << c.reply;
        // On a failed read just the answer and the emptied meaning are promised; kind and
        // phonetics are not looked at.
        if (!c.answer) continue;
        EXPECT_EQ(result.kind, c.kind);
        EXPECT_EQ(std::vector<std::wstring>(result.phonetics.begin(), result.phonetics.end()), c.phonetics);
    }
}

// The error code comes once as a string beside a translation and once as a number; both must
// refuse the reply. "[1,2]" is valid JSON but no object, so the parser step refuses it.
TEST(TranslatorLookups, TranslationRepliesAreRead) {
    Peer peer;
    struct Case { std::string reply; int answer; std::wstring meaning; } cases[] = {
        {kTranslation, 1, L"甲"},
        {R"({"error_code":"52003","trans_result":[{"dst":"x"}]})", 0, L""},
        {R"({"error_code":52001})", 0, L""},
        {R"({"trans_result":[{"src":"a"}]})", 0, L""},  // no "dst": a failure, not an empty success
        {"[1,2]", 0, L""},
    };
    for (const Case& c : cases) {
        peer.Reply(kTransRoute, "200", c.reply);
        BaiduTranslator lookup(peer.Settings());
        lookup.Query("a");
        TranslateResult result;
        EXPECT_EQ(lookup.GetResult(result), c.answer) << c.reply;
        EXPECT_EQ(result.meaning, c.meaning) << c.reply;
    }
}

// The peer speaks plain HTTP here. An empty request log after the first query shows that the
// refusal comes before anything is sent, and the second query shows that the setting alone makes
// the difference.
TEST(TranslatorLookups, PlainHttpOnlyBySetting) {
    Peer peer(false);
    peer.Reply(kDictRoute, "200", kNoExchange);
    TranslatorSettings settings = peer.Settings();
    settings.allowPlainHttp = false;
    ICIBATranslator refused(settings);
    EXPECT_EQ(refused.Query("go"), 0);
    EXPECT_TRUE(peer.Requests().empty());
    ICIBATranslator allowed(peer.Settings());
    EXPECT_EQ(allowed.Query("go"), 1);
    EXPECT_EQ(peer.Requests().size(), 1u);
}

// The peer and its reply are the ones that work elsewhere; only the root certificate is taken
// away, so the 0 comes from the certificate check.
TEST(TranslatorLookups, AnUntrustedCertificateIsRefused) {
    Peer peer;
    peer.Reply(kDictRoute, "200", kNoExchange);
    TranslatorSettings settings = peer.Settings();
    settings.caFile.clear();  // the system's roots do not know the test's certificate
    ICIBATranslator lookup(settings);
    EXPECT_EQ(lookup.Query("go"), 0);
}

// ---- the window ----

class TranslatorWindowTest : public wbtesting::UiTest {
protected:
    // Each test begins without a settings file, in the state where nothing is set up. The fixed
    // screen size matters for placement, which compares the selection's centre with 960, half of
    // 1920.
    void SetUp() override {
        UiTest::SetUp();
        SetScreenSize(1920, 1080);
        std::remove(TranslatorSettingsFile().c_str());
        // The hook holds this fixture's pointer, so TearDown clears it before the fixture goes
        // away.
        tracebook::SetCaptureHook([this](const LogRecord& r) {
            std::lock_guard lock(logLock);
            logs.push_back(r.text);
        });
    }
    void TearDown() override {
        tracebook::SetCaptureHook({});
        // The window object belongs to the process and outlives the test, so it is hidden and
        // emptied here for the next one.
        CloseTranslate();
        std::remove(TranslatorSettingsFile().c_str());
        UiTest::TearDown();
    }
    // The exports give out no handle, so the window is recognised by two of its control ids, the
    // meaning text and the male voice button. Null until the window has been created.
    HWND Window() const {
        for (HWND w : osui::TopLevelWindows())
            if (::GetDlgItem(w, 9002) && ::GetDlgItem(w, 9004)) return w;
        return nullptr;
    }
    // Reads the control's stored text, which works although the control itself is hidden; up to
    // 2047 characters fit.
    std::wstring Item(int id) const {
        wchar_t text[2048] = {};
        ::GetWindowTextW(::GetDlgItem(Window(), id), text, 2048);
        return text;
    }
    static std::wstring Key(const wchar_t* key) { return GetText(key); }

    std::mutex logLock;
    std::vector<std::string> logs;
};

// Goes through the exports from settings file to window text. The second lookup reuses the window
// and has to replace both texts, and closing has to empty them as well as hide the window.
TEST_F(TranslatorWindowTest, TheDictionaryFillsTheWordLineAndTheMeaning) {
    Peer peer;
    ASSERT_TRUE(SaveTranslatorSettings(peer.Settings()));
    peer.Reply(kDictRoute, "200", kExchange);
    EXPECT_FALSE(IsTransDlgShow());
    EXPECT_TRUE(TranslateText("run", RECT{100, 100, 200, 130}));
    EXPECT_TRUE(IsTransDlgShow());
    EXPECT_EQ(Item(9000), L"run[rʌn]");  // inflected: the first transcription only
    EXPECT_EQ(Item(9002), L"v. 跑; 运行; \r\n<n> 奔跑; ; \r\n\r\n");
    peer.Reply(kDictRoute, "200", kNoExchange);
    TranslateText("go", RECT{100, 100, 200, 130});
    // No inflections in this reply, so all transcriptions follow the word.
    EXPECT_EQ(Item(9000), L"go[gəʊ][ɡoʊ]");
    EXPECT_TRUE(CloseTranslate());
    EXPECT_FALSE(IsTransDlgShow());
    EXPECT_EQ(Item(9000), L"");
}

TEST_F(TranslatorWindowTest, TheTranslationStandsInForTheDictionary) {
    Peer peer;
    ASSERT_TRUE(SaveTranslatorSettings(peer.Settings()));
    // The 500 makes the dictionary request fail, so the window turns to the translation service.
    peer.Reply(kDictRoute, "500", "oops");
    peer.Reply(kTransRoute, "200", kTranslation);
    TranslateText("a b", RECT{0, 0, 10, 10});
    EXPECT_EQ(Item(9000), L"a b");
    EXPECT_EQ(Item(9002), L"甲");
    // One request to each service: the failed one is not repeated.
    EXPECT_EQ(peer.Requests().size(), 2u);
}

// Both services get the same bad answer in each case, so neither can stand in for the other. The
// word line still has to show the word without additions.
TEST_F(TranslatorWindowTest, BothFailingShowTheFailureText) {
    struct Case { const char* status; const char* body; } cases[] = {{"500", "oops"}, {"200", "{bad json"}, {"stall", "{}"}};
    for (const Case& c : cases) {
        // A new peer listens on a port of its own, so the settings are saved again for each case.
        Peer peer;
        ASSERT_TRUE(SaveTranslatorSettings(peer.Settings()));
        peer.Reply(kDictRoute, c.status, c.body);
        peer.Reply(kTransRoute, c.status, c.body);
        TranslateText("word", RECT{0, 0, 10, 10});
        EXPECT_EQ(Item(9002), Key(L"OnlineTranslateFail")) << c.status << " " << c.body;
        EXPECT_EQ(Item(9000), L"word");
    }
}

TEST_F(TranslatorWindowTest, AClosedPortFailsWithALogLineNamingTheHost) {
    int port = 0;
    {
        // The peer is started to learn a port number that was free, and the end of the block stops
        // it.
        Peer gone;
        port = gone.port;
    }  // the peer ended: nothing listens there now
    TranslatorSettings settings;
    // Only the dictionary is set up. The translation query returns 0 without a request, and the
    // window must still show the failure text, not the one for missing settings.
    settings.dictionaryEndpoint = os::FromUtf8("https://127.0.0.1:" + std::to_string(port) + "/api/dictionary.php?");
    settings.dictionaryKey = L"K";
    ASSERT_TRUE(SaveTranslatorSettings(settings));
    TranslateText("word", RECT{0, 0, 10, 10});
    EXPECT_EQ(Item(9002), Key(L"OnlineTranslateFail"));
    std::lock_guard lock(logLock);
    bool named = false;
    for (const std::string& line : logs) named |= line.find("127.0.0.1:" + std::to_string(port)) != std::string::npos;
    EXPECT_TRUE(named);
}

// The peer runs in both halves, so an empty request log means that nothing was asked, not that
// nobody listened.
TEST_F(TranslatorWindowTest, WithoutSettingsNothingIsAskedAndTheWindowSaysSo) {
    Peer peer;
    TranslateText("word", RECT{0, 0, 10, 10});
    EXPECT_EQ(Item(9002), Key(L"OnlineTranslateNotSetUp"));
    EXPECT_TRUE(peer.Requests().empty());
    // A settings file others can read is not trusted with keys.
    ASSERT_TRUE(SaveTranslatorSettings(peer.Settings()));
    // The file holds complete, working settings at this point; read access for others is the one
    // thing that stops them from being used.
    chmod(TranslatorSettingsFile().c_str(), 0644);
    TranslateText("word", RECT{0, 0, 10, 10});
    EXPECT_EQ(Item(9002), Key(L"OnlineTranslateNotSetUp"));
    EXPECT_TRUE(peer.Requests().empty());
}

TEST_F(TranslatorWindowTest, TheWindowIsPlacedBesideTheSelectionOnTheScreen) {
    // Creates the window so that it can be measured; with no settings file there is no request.
    TranslateText("x", RECT{0, 0, 1, 1});
    RECT own{};
    ::GetWindowRect(Window(), &own);
    const int w = own.right - own.left, h = own.bottom - own.top;
    // This is the background picture's size, which OnInitDialog applies. The template's 309 units
    // across would give 463 pixels.
    EXPECT_EQ(w, 459);
    EXPECT_EQ(h, 297);
    // The third case has its centre at 1505, so the window goes left to 1041, and its top of 1000
    // is pulled up to 1080 - 297 = 783. The fourth has its top at -50, raised to 0. The last has
    // its centre at 805, so the window would start at 1650 and is pulled back to 1461.
    struct Case { RECT sel; POINT at; } cases[] = {
        {{100, 200, 300, 230}, {350, 200}},            // left half: 50 right of the selection
        {{1200, 200, 1400, 230}, {1200 - 459, 200}},   // right half: its right edge on the selection's left
        {{1500, 1000, 1510, 1010}, {1500 - 459, 1080 - 297}},
        {{1000, -50, 1900, -20}, {1000 - 459, 0}},
        {{10, 10, 1600, 40}, {1920 - 459, 10}},        // centre left of the middle, kept on the screen
    };
    for (const Case& c : cases) {
        TranslateText("x", c.sel);
        ::GetWindowRect(Window(), &own);
        EXPECT_EQ(own.left, c.at.x) << c.sel.left;
        EXPECT_EQ(own.top, c.at.y) << c.sel.left;
    }
}

// The word line reads "go[gəʊ][ɡoʊ]" here, so a button that read the shown line instead of m_word
// would fail the test.
TEST_F(TranslatorWindowTest, TheVoiceButtonsSpeakTheBareWord) {
    Peer peer;
    ASSERT_TRUE(SaveTranslatorSettings(peer.Settings()));
    peer.Reply(kDictRoute, "200", kNoExchange);
    std::vector<std::pair<std::wstring, int>> spoken;
    CVoiceSpeak::GetInstance()->SetSynthesizerForTests(
        [&](const std::wstring& text, int voice, std::vector<int16_t>&) {
            spoken.emplace_back(text, voice);
            return 0;
        });
    TranslateText("go", RECT{100, 100, 200, 130});
    RECT female{}, male{};
    ::GetWindowRect(::GetDlgItem(Window(), 9003), &female);
    ::GetWindowRect(::GetDlgItem(Window(), 9004), &male);
    wbtesting::Input::Click(POINT{female.left + 10, female.top + 10});
    Advance(1000);
    wbtesting::Input::Click(POINT{male.left + 10, male.top + 10});
    RunUntilIdle();
    // Comes before the first assertion that can leave the test early; otherwise the speech object
    // would keep a reference to a vector that is gone.
    CVoiceSpeak::GetInstance()->SetSynthesizerForTests(nullptr);
    ASSERT_EQ(spoken.size(), 2u);
    // The female button was clicked first and gives voice 0, the male button gives voice 1.
    EXPECT_EQ(spoken[0], std::make_pair(std::wstring(L"go"), 0));
    EXPECT_EQ(spoken[1], std::make_pair(std::wstring(L"go"), 1));
}

// The window is not created again between the two lookups, so the second text can only be right if
// the change notification made it reload its strings.
TEST_F(TranslatorWindowTest, AfterALanguageChangeTheTextsComeInTheNewLanguage) {
    ASSERT_EQ(ReInitTextModule(1033), 1);
    TranslateText("word", RECT{0, 0, 10, 10});
    const std::wstring english = Item(9002);
    EXPECT_EQ(english, Key(L"OnlineTranslateNotSetUp"));
    ASSERT_EQ(ReInitTextModule(2052), 1);
    TranslateText("word", RECT{0, 0, 10, 10});
    EXPECT_EQ(Item(9002), Key(L"OnlineTranslateNotSetUp"));
    EXPECT_NE(Item(9002), english);
    EXPECT_NE(Item(9002), L"OnlineTranslateNotSetUp");  // a text, not the bare key
}

}  // namespace

namespace {

// The settings hold service keys: a file others may read is not read, and saving closes it again.
TEST(TranslatorSettingsFile, OpenToOthersItIsNotReadUntilSavedAgain) {
    TranslatorSettings settings;
    // Nothing is requested in this test; the endpoint merely gives the file a complete dictionary
    // entry.
    settings.dictionaryEndpoint = L"https://127.0.0.1:9/api/dictionary.php?";
    settings.dictionaryKey = L"K";
    ASSERT_TRUE(SaveTranslatorSettings(settings));
    EXPECT_EQ(LoadTranslatorSettings().dictionaryKey, L"K");
    // Adds a single permission, read access for others, and leaves the contents alone, so the
    // empty key below results from the access check.
    std::filesystem::permissions(TranslatorSettingsFile(), std::filesystem::perms::others_read,
                                 std::filesystem::perm_options::add);
    // The refusal shows as default settings, in which the key is empty, and not as an error value.
    EXPECT_EQ(LoadTranslatorSettings().dictionaryKey, L"") << "open to others";
    ASSERT_TRUE(SaveTranslatorSettings(settings));
    EXPECT_EQ(LoadTranslatorSettings().dictionaryKey, L"K") << "closed again by the save";
}

}  // namespace
