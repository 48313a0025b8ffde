#pragma once
// Localised texts: five text sets, each with a language list and, for the language in force, a
// key-to-text map; language-change notices for the components that keep texts.
#include <cstdint>
#include <string>

#include "oscore/Export.h"
#include "osui/Types.h"

enum eLanguageType : int32_t {
    eLanguageMain = 0,
    eLanguageGallery = 1,
    eLanguageIrs = 2,        // response-system texts
    eLanguageClasskeep = 3,  // class-management texts
    eLanguageSketchdock = 4,
};

// Records as the language lists are handed out (UTF-16 texts, fixed widths).
struct tagLanguagePair {
    char16_t key[100];
    char16_t text[100];
};
static_assert(sizeof(tagLanguagePair) == 400);

struct tagLanguageEntry {
    int16_t lcid;
    char16_t name[100];
    char16_t file[100];  // the text file's name as the list gives it
    int32_t pairCount;
    tagLanguagePair* pairs;  // owned by the text module
};

struct _ALL_LANGUAGE_INFO {
    int32_t count;
    tagLanguageEntry languages[100];
};
using _ALL_RESMANAGER_INFO = _ALL_LANGUAGE_INFO;

struct _CUR_CONFIG {
    int16_t lcid;
};

// Notice callbacks take the registered context; their result is not used.
using ResNotifyCallback = void* (*)(void* context);

// 1 and the text when the key is in the set; 0 and the key itself when it is not; 0 with `out`
// untouched for a null or empty key, a null `out` or a set outside 0..4.
WB_EXPORT int GetText(std::wstring* out, const wchar_t* key, eLanguageType set);
// The main-set text; the key itself when absent; empty for an empty key.
WB_EXPORT std::wstring GetText(const wchar_t* key);
// The child control `id` of `window` gets the main-set text of `key`.
WB_EXPORT void SetWndItemText(HWND window, int id, const wchar_t* key);

// Release notices, refill of sets 0, 1, 2 and 4 (or 3 alone) with the languages of that LCID, re-init
// notices; 1 when any language of the sets had the LCID.
WB_EXPORT int ReInitTextModule(uint16_t lcid);
WB_EXPORT int ReInitTextModuleIrs(uint16_t lcid);

// A context registered already keeps its first pair.
WB_EXPORT void AddTextNotify(ResNotifyCallback release, ResNotifyCallback reinit, void* context);
WB_EXPORT void DelTextNotify(void* context);

WB_EXPORT _ALL_LANGUAGE_INFO* GetAllLanguageInfo();       // set 0
WB_EXPORT _ALL_RESMANAGER_INFO* GetAllLanguageInfoIrs();  // set 3
WB_EXPORT _CUR_CONFIG* GetCurConfig();                    // sets 0, 1, 2 and 4
WB_EXPORT _CUR_CONFIG* GetCurConfigIrs();                 // set 3
// Store the LCID and write the configuration file; texts are reloaded only by ReInitTextModule(Irs).
WB_EXPORT void SetCurConfig(_CUR_CONFIG config);
WB_EXPORT void SetCurConfigIrs(_CUR_CONFIG config);
// [languageid] language of "Locale\language.ini", default "ZH-cn".
WB_EXPORT std::wstring GetLanguageid();

namespace artbank {
// The LCID the system answers as its default (from the locale settings); 0 goes back to them.
WB_EXPORT void SetSystemDefaultLcidForTests(int lcid);
WB_EXPORT int SystemDefaultLcid();
// What a program does once its platform stands: every text set loaded for the languages the settings
// name ("Locale\Config.ini", "Locale\ClasskeeperConfig.ini"), so no window shows a bare key. 1 when the
// main language was found.
WB_EXPORT int StartTextModule();
// Ends the text module; the next text call makes it again from the files.
WB_EXPORT void EndTextModule();
}  // namespace artbank
