#pragma once
// The user's settings of the touch-frame program, "UserConfig.ini": language, the repeat counts of the
// frame check and initialisation, and the actions of the custom keys. The settings files live in the
// program's folder of the user's configuration ($XDG_CONFIG_HOME/quorvel); a copy beside the program
// seeds the first start.
#include <cstdint>
#include <string>

#include "quorvelcore/Folders.h"

namespace quorvel {

constexpr int kCustomKeyCount = 20;
constexpr int kMaxCustomKeyAction = 20;

struct _USER_CONFIG_INFO {
    int32_t LanguageNum = 0;  // a Windows LCID
    int32_t CheckConsistencyTimes = 2;
    int32_t InitTimes = 1;
    int32_t CustomKey[kCustomKeyCount] = {};  // action 1..20 of custom key 0..19; 0 unassigned
};

uint32_t LoadUserConfig(int create);  // 1, or 65584 when the file cannot be read
void SaveUserConfig(const _USER_CONFIG_INFO* record);  // null: the process record
_USER_CONFIG_INFO GetUserConfig();
void SetUserConfig(const _USER_CONFIG_INFO& record);  // replaces the process record (not the file)
void ResetUserConfigForTests();

// The LCID of the system's locale (LC_ALL, LC_MESSAGES, LANG), 1033 for one the table lacks.
int32_t SystemDefaultLcid();
int32_t LocaleToLcid(const std::string& locale);  // "de_DE.UTF-8" -> 1031; 0 when unknown

}  // namespace quorvel
