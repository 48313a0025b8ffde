#include "quorvelapp/Forms.h"

#include "quorvelapp/Language.h"

namespace quorvel {

const ControlModel* FormModel::Find(const std::string& name) const {
    const auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : &it->second;
}

void FormModel::ApplyText(const std::string& control, const char* key) {
    if (auto text = GetLanguageText(key)) Control(control).caption = *text;
}

void FormModel::ApplyFormTitle(const char* key) {
    if (auto text = GetLanguageText(key)) caption_ = *text;
}

}  // namespace quorvel
