// Question editing and paper tests from the reference host, offscreen, on a response database of its
// own: a teacher writes a question on a page of its own and quits onto the page it started from; a
// paper test is typed in, stored and run with the demo class's keypads.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "HostRun.h"
#include "SavedObjects.h"
#include "oscore/Process.h"
#include "wbtesting/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The host and the demo program keep their response database under XDG_DATA_HOME: a fresh one here.
class HostEditing : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* data = std::getenv("XDG_DATA_HOME")) previous_ = data;
        setenv("XDG_DATA_HOME", (temp / "data").c_str(), 1);
        auto demo = os::StartProcess(os::ProgramFolder() + "/pollroom_demo", {});
        ASSERT_NE(demo, nullptr);
        ASSERT_EQ(os::WaitForSingleObject(*demo, 60000), os::kWaitObject0);
        ASSERT_EQ(demo->ExitCode(), 0u);
    }
    void TearDown() override {
        if (previous_) setenv("XDG_DATA_HOME", previous_->c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
    }
    wbtesting::TempDir temp;

private:
    std::optional<std::string> previous_;
};

TEST_F(HostEditing, AQuestionIsWrittenSavedAndLeftForTheBoardPage) {
    const std::string written =
        "menu Response/Write a question…\nresponse question type B 5 6\nresponse question save\n"
        "response question answerpage\nresponse question return\nresponse question quit yes\n";
    // Back on the first page, with the question's page and its worked answer's page after it.
    EXPECT_EQ(RunHostScript(written + "nextpage\nnextpage\nquit\n", temp / "kept.txt"), 0u);
    EXPECT_EQ(RunHostScript(written + "prevpage\n", temp / "first.txt"), 1u);
    EXPECT_EQ(RunHostScript(written + "nextpage\nnextpage\nnextpage\n", temp / "three.txt"), 1u);
    // The question sits on the board page as one question object, and stays there through save and open.
    const fs::path document = temp / "question.wbd", reopened = temp / "reopened.wbd";
    ASSERT_EQ(RunHostScript(written + "response question placed\nsave " + document.string() + "\n", temp / "save.txt"),
              0u);
    ASSERT_EQ(RunHostScript("open " + document.string() + "\nsave " + reopened.string() + "\n", temp / "open.txt"), 0u);
    for (const fs::path& saved : {document, reopened}) {
        const std::vector<std::string> objects = SavedObjects(saved, temp / saved.stem());
        ASSERT_EQ(objects.size(), 1u) << saved;
        EXPECT_NE(objects[0].find("irstest"), std::string::npos) << objects[0];
    }
    // Quitting a question never saved, with No, takes its page away again.
    const std::string dropped =
        "response question open\nresponse question type C 5 6\nresponse question quit no\n";
    EXPECT_EQ(RunHostScript(dropped + "quit\n", temp / "dropped.txt"), 0u);
    EXPECT_EQ(RunHostScript(dropped + "nextpage\n", temp / "gone.txt"), 1u);
    EXPECT_EQ(RunHostScript(dropped + "response question placed\n", temp / "unplaced.txt"), 1u);
}

// Start answering hands the question to the answer panel: keypads answer it, one right and one wrong;
// stopping lists the three who did not answer, OK saves, and the question is left on the board page.
TEST_F(HostEditing, AQuestionJustWrittenIsAnsweredOnKeypads) {
    const std::string started =
        "response login\nmenu Response/Write a question…\nresponse question type B 5 6\nresponse question start\n"
        "response answer start\n";
    const fs::path document = temp / "answered.wbd";
    const std::string answered =
        "response say answer 1 2\nresponse say answer 2 3\nresponse answer rows 2\nresponse answer right 1\n"
        "response answer stop\nresponse answer rows 5\nresponse answer ok\n"
        "response question quit yes\nresponse question placed\nsave " +
        document.string() + "\nresponse logout\nquit\n";
    EXPECT_EQ(RunHostScript(started + answered, temp / "answered.txt"), 0u);
    const std::vector<std::string> objects = SavedObjects(document, temp / "answered");
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_NE(objects[0].find("irstest"), std::string::npos) << objects[0];
    // A wrong key is not counted right; logged out, starting shows no panel.
    const std::string wrong = started + "response say answer 1 3\nresponse answer right 1\n";
    EXPECT_EQ(RunHostScript(wrong, temp / "wrong.txt"), 1u);
    EXPECT_EQ(RunHostScript("menu Response/Write a question…\nresponse question type B 5 6\nresponse question start\n",
                            temp / "out.txt"),
              1u);
}

TEST_F(HostEditing, APaperTestIsTypedInStoredAndRunWithKeypads) {
    const std::string paper =
        "response login\nmenu Response/Paper tests…\nresponse paper new Unit1 40 B:2 AC:3\nresponse paper close\n"
        "menu Response/Run a paper test…\nresponse run start Unit1\n"
        "response say exam 1 2 5\nresponse say exam 2 2 1\nresponse say exam 3 1\nresponse say exam 99 2\n";
    EXPECT_EQ(RunHostScript(paper + "response run rows 2\nresponse run stop\nresponse run close\nresponse logout\nquit\n",
                      temp / "run.txt"),
              0u);
    // The test is stored: a second one of the same name is refused; the run of an unknown test fails.
    EXPECT_EQ(RunHostScript("menu Response/Paper tests…\nresponse paper new unit1 10 A:1\n", temp / "again.txt"), 1u);
    EXPECT_EQ(RunHostScript("response login\nresponse run open\nresponse run start Unit2\n", temp / "none.txt"), 1u);
}

}  // namespace
