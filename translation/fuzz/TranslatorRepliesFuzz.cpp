// A reply of any bytes from the translator's services, as the result window takes it: the selection
// looked up (the dictionary, then the translation service), both answered by a loopback server with the
// input as the body of an HTTP answer; the window's texts set and drawn.
//
// Input: the reply's body. Its layout is a JSON object, as both services answer.
#include <json/json.h>

#include <filesystem>
#include <memory>

#include "osui/App.h"
#include "osui/Messages.h"
#include "translator/Lookups.h"
#include "translator/Translator.h"
#include "wbfuzz/LoopbackServer.h"

namespace {

wbfuzz::LoopbackServer& Server() {
    static wbfuzz::LoopbackServer server;
    return server;
}

// The user's settings name both services on the loopback server.
bool SetUp() {
    wbfuzz::Scratch();
    if (!osui::InitUi()) return false;
    const std::wstring server = L"http://127.0.0.1:" + std::to_wstring(Server().Port());
    TranslatorSettings settings;
    settings.dictionaryEndpoint = server + L"/dictionary?";
    settings.dictionaryKey = L"key";
    settings.translationEndpoint = server + L"/translate?";
    settings.translationClientId = L"client";
    settings.speechServer = L"http://speech.example/";
    settings.allowPlainHttp = true;
    settings.connectTimeoutMs = 2000;
    settings.totalTimeoutMs = 4000;
    std::filesystem::create_directories(std::filesystem::path(TranslatorSettingsFile()).parent_path());
    return SaveTranslatorSettings(settings);
}

bool IsJsonObject(std::string_view reply) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    return reader->parse(reply.data(), reply.data() + reply.size(), &root, &errors) && root.isObject();
}

void DrawWindows() {
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = SetUp();
    wbfuzz::Require(ready, "the toolkit starts and the settings are written");
    const std::string_view body = wbfuzz::Bytes(data, size);
    wbfuzz::Layout(IsJsonObject(body));
    const std::string answer = wbfuzz::LoopbackServer::Http(body);
    Server().Answer({answer, answer});
    TranslateText("apple", RECT{100, 100, 160, 120});
    DrawWindows();
    CloseTranslate();
    return 0;
}
