// Sounds that page objects play are files of the document: a saved document carries them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/RealDocument.h"

namespace {

using SavedSound = doctest_support::RealDocument;

// A sound put on a page as an audio object is copied into the document's sounds folder; the saved
// document carries it, so the reopened document plays the same file.
TEST_F(SavedSound, AnAudioObjectsSoundGoesWithTheSavedDocument) {
    ASSERT_NE(dm->NewDocument(), nullptr);
    const std::string sound = "RIFF....WAVE a bell";
    const std::filesystem::path source = dir.path() / "bell.wav";
    std::ofstream(source, std::ios::binary) << sound;
    IResFileMgr* res = nullptr;
    ASSERT_EQ(dm->GetResFilesMgr(&res), 0);
    std::wstring stored;
    ASSERT_EQ(res->AddSound(os::FromUtf8(source.string()).c_str(), stored, 0), 1);
    IGraphicObject* audio = objects->Create(L"Resource", L"audio");
    ASSERT_NE(audio, nullptr);
    void* part = nullptr;
    ASSERT_EQ(audio->GetInterface(L"active", &part), 0);
    static_cast<IGraphicActive*>(part)->SetMediaPath(stored.c_str());
    const RECT place{100, 100, 300, 200};
    static_cast<IGraphicActive*>(part)->SetPlayRect(&place);
    Add(dm->GetPage(0), audio);
    const std::wstring saved = PathIn("with-sound.wbd");
    ASSERT_EQ(dm->SaveFile(saved.c_str(), SAVE_KIND_DOC, nullptr, nullptr), 1);

    ASSERT_NE(dm->NewDocument(), nullptr);
    ASSERT_EQ(dm->LoadFile(saved.c_str()), 1);
    std::wstring folder;
    dm->GetWorkFolder(folder);
    EXPECT_EQ(doctest_support::ReadBytes(doctest_support::LocalPath(folder) / "Sounds" / "bell.wav"), sound);
}

}  // namespace
