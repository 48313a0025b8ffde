#pragma once
// The page objects a person adds from the host and what they do with them: hyperlink and test icons,
// a callout that plays its sound, and the object menu (made at start, freed at exit) shown for the
// object under a right click, whose commands the host logs.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/IEventListener.h"
#include "interfaces/KernelCenter.h"
#include "interfaces/PageObjects.h"
#include "interfaces/WidgetryRecords.h"

class CObjectMenuInterface;

class PageObjects final : public IEventListener {
public:
    // `repaint` paints the current page again with its objects.
    PageObjects(IKernelCenter* engine, IGraphicFactory* factory, std::function<void()> repaint);
    ~PageObjects();
    PageObjects(const PageObjects&) = delete;
    PageObjects& operator=(const PageObjects&) = delete;

    // An icon of that kind ("video", "audio", "flash", "sketchdock" or "irstest") on the current page;
    // for a test icon a non-empty `path` is the test's element text.
    bool InsertLink(const std::wstring& kind, RECT bound, const std::wstring& path);
    // A callout over `bound` whose link is the sound file `path`.
    bool InsertCallout(RECT bound, const std::wstring& path);
    // Activates the last callout (its sound plays, or stops when it plays) and waits until the
    // sound-effect player has done it; false when it did not.
    bool ToggleCalloutSound(bool expectSounding);

    // The object menu of the object at page point `page`, placed beside `screen`; false without one.
    bool ShowMenuFor(POINT page, POINT screen);
    void HideMenu();
    bool MenuShown() const;
    bool MenuFocused() const;  // the keyboard focus is on the shown menu
    // A person's click on the shown menu's button; false unless the host got the command.
    bool PressMenuButton(int command);
    // WM_OBJECT_MENU_COMMAND and WM_OBJECT_MENU_KEY: logged, and the command carried out by the board
    // engine on the menu's object; true when the message was one of them.
    bool OnHostMessage(UINT msg, WPARAM wParam, LPARAM lParam);

    // Board editing on the selection's first object (or the page): "copy", "paste", "duplicate", "delete",
    // "deleteall", "lock", "group", "ungroup", "top", "bottom", "mirror"; false for another word or when
    // nothing is selected.
    bool Edit(const std::string& what);
    // The id of the selection's first object, -1 without a selection.
    int32_t SelectedId() const;
    // The selection's first object (it stays on its page), or null.
    IGraphicObject* Selected() const;

    // A gesture step (EVENT_HOST_REQUEST 21) goes to the engine's TransformFocus; the record is freed.
    intptr_t OnEventNotify(uintptr_t wParam, intptr_t lParam) override;

private:
    bool RunMenuCommand(int command, int32_t id);

    IKernelCenter* engine_;
    IGraphicFactory* factory_;
    std::function<void()> repaint_;
    std::unique_ptr<CObjectMenuInterface> menu_;
    IGraphicObject* callout_ = nullptr;  // owned by its page
    std::vector<WPARAM> commands_;
};
