#pragma once
// The forms of the touch-frame program keep their controls as named models: a caption, visibility,
// enabled state, a left position and a colour. The forms' rules work on these, and tests read them.
#include <cstdint>
#include <map>
#include <string>

namespace quorvel {

struct ControlModel {
    std::wstring caption;
    bool visible = true;
    bool enabled = true;
    bool checked = false;
    int left = 0;
    int position = 0;  // track bars
    uint32_t colour = 0;
};

class FormModel {
public:
    explicit FormModel(std::wstring caption, int clientWidth = 300, int clientHeight = 200)
        : width(clientWidth), height(clientHeight), caption_(std::move(caption)) {}
    virtual ~FormModel() = default;

    ControlModel& Control(const std::string& name) { return controls_[name]; }
    const ControlModel* Find(const std::string& name) const;
    bool Exists() const { return true; }
    bool Visible() const { return visible_; }
    virtual void Show() { visible_ = true; }
    virtual void Close() { visible_ = false; }
    std::wstring Caption() const { return caption_; }
    void SetCaption(std::wstring caption) { caption_ = std::move(caption); }
    // Caption of `control` from `key` when the language table has it.
    void ApplyText(const std::string& control, const char* key);
    void ApplyFormTitle(const char* key);

    // Place and size of the form's client area on the desktop.
    int left = 0;
    int top = 0;
    int width;
    int height;

private:
    std::wstring caption_;
    bool visible_ = false;
    std::map<std::string, ControlModel> controls_;
};

}  // namespace quorvel
