#pragma once
// The teacher login (dialog 5005): class, then course; the teacher follows from both. Logging in fills
// the session, reads the receive channel, tells the controller and stores the document's questions.
#include <string>

#include "osui/Dialogs.h"
#include "pollroom/ActivityDialog.h"
#include "pollroom/InterActive.h"
#include "pollstore/Pollstore.h"

inline constexpr UINT kLoginDialogId = 5005;

class CLoginDlg : public CActivityDialog {
public:
    explicit CLoginDlg(IrsCallback callback);
    ~CLoginDlg() override;

    BOOL Create(UINT templateId, CWnd* parent = nullptr) override;
    BOOL OnInitDialog() override;
    // Adds the open document's questions that the data store does not hold yet.
    void CollectQuestions();
    int IsLoggedIn() const { return m_nLoggedIn; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;
    void OnOK() override;      // Return: the login button
    void OnCancel() override;  // Escape: close

private:
    void MakeButtons();
    void SetTexts();
    void LoadLists();
    void FillCombos();
    void OnClassChanged();
    void OnCourseChanged();
    void OnLoginButton();
    void LogIn();
    void LogOut();
    void Close();
    int ReadChannel(int previous) const;
    std::wstring SelectedText(int comboId) const;
    std::wstring ItemText(int comboId, LRESULT index) const;
    int FindItem(int comboId, const std::wstring& text) const;  // -1 when missing
    void SetDlgItemText(int id, const wchar_t* key);           // the text of `key`
    static void* OnLanguageChanged(void* self);

    IrsCallback m_callback;
    Pollstore* m_pStore = nullptr;
    ClassInfoList m_classes;
    CourseInfoList m_courses;
    TeacherInfoList m_teachers;
    ClassCourseTeacherList m_classCourseTeachers;
    StudentInfoList m_students;
    st_ClassInfo m_class{};
    st_CourseInfo m_course{};
    st_TeacherInfo m_teacher{};
    int m_nLoggedIn = 0;
    std::wstring m_lastClassName;
    std::wstring m_lastCourseName;
    std::wstring m_currentClassId;
    HFONT m_comboFont = nullptr;
};
