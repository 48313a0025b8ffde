#pragma once
// The rich-edit control (class "RichEdit20W") on the rich-text model: caret, keys, mouse selection,
// clipboard, undo, character and paragraph formats, display lines laid out by the toolkit, streaming
// as text and RTF, and the event mask with its notices. CRichEditCtrl is the class-library wrapper.
#include <cstdint>
#include <string>

#include "oscore/Export.h"
#include "osui/Controls.h"
#include "osui/RichText.h"

inline constexpr const wchar_t* RICHEDIT_CLASS = L"RichEdit20W";

// Edit messages the rich edit shares with the edit control (EM_GETSEL, EM_SETSEL, EM_REPLACESEL,
// EM_GETLINECOUNT and the undo messages are in Controls.h).
inline constexpr UINT EM_GETMODIFY = 0x00B8;
inline constexpr UINT EM_SETMODIFY = 0x00B9;
inline constexpr UINT EM_LINEINDEX = 0x00BB;
inline constexpr UINT EM_LINELENGTH = 0x00C1;
inline constexpr UINT EM_LINEFROMCHAR = 0x00C9;
inline constexpr UINT EM_POSFROMCHAR = 0x00D6;
inline constexpr UINT EM_CHARFROMPOS = 0x00D7;
inline constexpr UINT EM_SCROLL = 0x00B5;               // wParam SB_LINEUP … SB_PAGEDOWN
inline constexpr UINT EM_LINESCROLL = 0x00B6;           // lParam lines down (negative: up)
inline constexpr UINT EM_GETFIRSTVISIBLELINE = 0x00CE;  // the first display line shown

// Rich-edit messages.
inline constexpr UINT EM_CANPASTE = WM_USER + 50;
inline constexpr UINT EM_EXGETSEL = WM_USER + 52;
inline constexpr UINT EM_EXLIMITTEXT = WM_USER + 53;
inline constexpr UINT EM_EXLINEFROMCHAR = WM_USER + 54;
inline constexpr UINT EM_EXSETSEL = WM_USER + 55;
inline constexpr UINT EM_GETCHARFORMAT = WM_USER + 58;
inline constexpr UINT EM_GETEVENTMASK = WM_USER + 59;
inline constexpr UINT EM_GETPARAFORMAT = WM_USER + 61;
inline constexpr UINT EM_GETSELTEXT = WM_USER + 62;
inline constexpr UINT EM_HIDESELECTION = WM_USER + 63;
inline constexpr UINT EM_REQUESTRESIZE = WM_USER + 65;
inline constexpr UINT EM_SETBKGNDCOLOR = WM_USER + 67;
inline constexpr UINT EM_SETCHARFORMAT = WM_USER + 68;
inline constexpr UINT EM_SETEVENTMASK = WM_USER + 69;
inline constexpr UINT EM_SETPARAFORMAT = WM_USER + 71;
inline constexpr UINT EM_STREAMIN = WM_USER + 73;
inline constexpr UINT EM_STREAMOUT = WM_USER + 74;
inline constexpr UINT EM_GETTEXTRANGE = WM_USER + 75;
inline constexpr UINT EM_REDO = WM_USER + 84;
inline constexpr UINT EM_CANREDO = WM_USER + 85;

// Notices: EN_CHANGE by WM_COMMAND, the others by WM_NOTIFY.
inline constexpr UINT EN_MSGFILTER = 0x0700;
inline constexpr UINT EN_REQUESTRESIZE = 0x0701;
inline constexpr UINT EN_SELCHANGE = 0x0702;

// Event mask.
inline constexpr DWORD ENM_NONE = 0x00000000;
inline constexpr DWORD ENM_CHANGE = 0x00000001;
inline constexpr DWORD ENM_UPDATE = 0x00000002;
inline constexpr DWORD ENM_KEYEVENTS = 0x00010000;
inline constexpr DWORD ENM_MOUSEEVENTS = 0x00020000;
inline constexpr DWORD ENM_REQUESTRESIZE = 0x00040000;
inline constexpr DWORD ENM_SELCHANGE = 0x00080000;

// Character formats.
inline constexpr DWORD CFM_BOLD = 0x00000001;
inline constexpr DWORD CFM_ITALIC = 0x00000002;
inline constexpr DWORD CFM_UNDERLINE = 0x00000004;
inline constexpr DWORD CFM_STRIKEOUT = 0x00000008;
inline constexpr DWORD CFM_PROTECTED = 0x00000010;
inline constexpr DWORD CFM_LINK = 0x00000020;
inline constexpr DWORD CFM_LCID = 0x02000000;
inline constexpr DWORD CFM_CHARSET = 0x08000000;
inline constexpr DWORD CFM_OFFSET = 0x10000000;
inline constexpr DWORD CFM_FACE = 0x20000000;
inline constexpr DWORD CFM_COLOR = 0x40000000;
inline constexpr DWORD CFM_SIZE = 0x80000000;
inline constexpr DWORD CFM_EFFECTS =
    CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_COLOR | CFM_STRIKEOUT | CFM_PROTECTED | CFM_LINK;
inline constexpr DWORD CFM_ALL = CFM_EFFECTS | CFM_SIZE | CFM_FACE | CFM_OFFSET | CFM_CHARSET;
inline constexpr DWORD CFE_BOLD = 0x00000001;
inline constexpr DWORD CFE_ITALIC = 0x00000002;
inline constexpr DWORD CFE_UNDERLINE = 0x00000004;
inline constexpr DWORD CFE_STRIKEOUT = 0x00000008;
inline constexpr DWORD CFE_AUTOCOLOR = 0x40000000;
// Where EM_SETCHARFORMAT / EM_GETCHARFORMAT act.
inline constexpr WPARAM SCF_DEFAULT = 0x0000;
inline constexpr WPARAM SCF_SELECTION = 0x0001;
inline constexpr WPARAM SCF_ALL = 0x0004;

inline constexpr int RE_FACESIZE = 32;  // LF_FACESIZE

struct CHARFORMATW {
    UINT cbSize = sizeof(CHARFORMATW);
    DWORD dwMask = 0;
    DWORD dwEffects = 0;
    LONG yHeight = 0;  // twips
    LONG yOffset = 0;
    COLORREF crTextColor = 0;
    BYTE bCharSet = 0;
    BYTE bPitchAndFamily = 0;
    wchar_t szFaceName[RE_FACESIZE] = {};
};
struct CHARFORMAT2W : CHARFORMATW {
    CHARFORMAT2W() { cbSize = sizeof(CHARFORMAT2W); }
    WORD wWeight = 0;
    short sSpacing = 0;
    COLORREF crBackColor = 0;
    uint32_t lcid = 0;
    DWORD dwReserved = 0;
    short sStyle = 0;
    WORD wKerning = 0;
    BYTE bUnderlineType = 0, bAnimation = 0, bRevAuthor = 0, bUnderlineColor = 0;
};
using CHARFORMAT = CHARFORMATW;
using CHARFORMAT2 = CHARFORMAT2W;

// Paragraph formats.
inline constexpr DWORD PFM_STARTINDENT = 0x00000001;
inline constexpr DWORD PFM_RIGHTINDENT = 0x00000002;
inline constexpr DWORD PFM_OFFSET = 0x00000004;
inline constexpr DWORD PFM_ALIGNMENT = 0x00000008;
inline constexpr DWORD PFM_TABSTOPS = 0x00000010;
inline constexpr DWORD PFM_NUMBERING = 0x00000020;
inline constexpr DWORD PFM_OFFSETINDENT = 0x80000000;
inline constexpr WORD PFA_LEFT = 1;
inline constexpr WORD PFA_RIGHT = 2;
inline constexpr WORD PFA_CENTER = 3;
inline constexpr WORD PFN_BULLET = 1;
inline constexpr int MAX_TAB_STOPS = 32;

struct PARAFORMAT {
    UINT cbSize = sizeof(PARAFORMAT);
    DWORD dwMask = 0;
    WORD wNumbering = 0;
    WORD wReserved = 0;
    LONG dxStartIndent = 0;  // twips: the first line's indent
    LONG dxRightIndent = 0;
    LONG dxOffset = 0;  // the other lines' indent relative to the first
    WORD wAlignment = 0;
    short cTabCount = 0;
    LONG rgxTabs[MAX_TAB_STOPS] = {};
};
struct PARAFORMAT2 : PARAFORMAT {
    PARAFORMAT2() { cbSize = sizeof(PARAFORMAT2); }
    LONG dySpaceBefore = 0, dySpaceAfter = 0, dyLineSpacing = 0;
    short sStyle = 0;
    BYTE bLineSpacingRule = 0, bOutlineLevel = 0;
    WORD wShadingWeight = 0, wShadingStyle = 0, wNumberingStart = 0, wNumberingStyle = 0, wNumberingTab = 0;
    WORD wBorderSpace = 0, wBorderWidth = 0, wBorders = 0;
};

// Selections: cpMax -1 is the end of the text; (0, -1) is everything.
struct CHARRANGE {
    LONG cpMin = 0;
    LONG cpMax = 0;
};
struct TEXTRANGEW {
    CHARRANGE chrg;
    wchar_t* lpstrText = nullptr;  // room for the range and a terminating null
};

// Notice records (WM_NOTIFY lParam).
inline constexpr WORD SEL_EMPTY = 0x0000;
inline constexpr WORD SEL_TEXT = 0x0001;
inline constexpr WORD SEL_MULTICHAR = 0x0004;
struct SELCHANGE {
    NMHDR nmhdr;
    CHARRANGE chrg;
    WORD seltyp;
};
struct REQRESIZE {
    NMHDR nmhdr;
    RECT rc;  // the content's rectangle in client coordinates: its height is what the text needs
};
// A key or mouse message about to be handled; a non-zero answer from the parent drops it.
struct MSGFILTER {
    NMHDR nmhdr;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// Streaming. The callback moves at most cb bytes through buffer and reports how many in *pcb; a
// non-zero answer stops the stream (and lands in dwError).
inline constexpr WPARAM SF_TEXT = 0x0001;
inline constexpr WPARAM SF_RTF = 0x0002;
inline constexpr WPARAM SF_UNICODE = 0x0010;
inline constexpr WPARAM SFF_SELECTION = 0x8000;
using EDITSTREAMCALLBACK = DWORD (*)(uintptr_t cookie, BYTE* buffer, LONG cb, LONG* pcb);
struct EDITSTREAM {
    uintptr_t dwCookie = 0;
    DWORD dwError = 0;
    EDITSTREAMCALLBACK pfnCallback = nullptr;
};

namespace osui::rich {
// Between the model's formats and the records of the messages.
WB_EXPORT CHARFORMAT2W ToCharFormat(const CharFormat& format);  // every field, dwMask CFM_ALL | CFM_LCID
// `format` with the fields of `record` that its mask names.
WB_EXPORT CharFormat ApplyCharFormat(CharFormat format, const CHARFORMATW& record);
WB_EXPORT PARAFORMAT2 ToParaFormat(const ParaFormat& format);
WB_EXPORT ParaFormat ApplyParaFormat(ParaFormat format, const PARAFORMAT& record);
// The control's document (null for a window that is not a rich edit); valid until the next change.
WB_EXPORT const Document* RichEditDocument(HWND hwnd);
// Replaces the control's whole content by `document`: no undo step, the undo history cleared, the caret
// at the start. FALSE for a window that is not a rich edit.
WB_EXPORT BOOL SetRichEditDocument(HWND hwnd, Document document);
}  // namespace osui::rich

// The class-library wrapper. Positions count a paragraph break as one character.
class WB_EXPORT CRichEditCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    void GetSel(LONG& start, LONG& end) const;
    void GetSel(CHARRANGE& range) const;
    void SetSel(LONG start, LONG end) const;
    void SetSel(CHARRANGE range) const;
    void ReplaceSel(const wchar_t* text, BOOL canUndo = FALSE) const;
    void HideSelection(BOOL hide, BOOL permanent) const;
    std::wstring GetSelText() const;
    LONG GetTextLength() const;  // of the window text ("\r\n" breaks)

    // The format of the selection (dwMask: what is the same all over it) and setting it.
    DWORD GetSelectionCharFormat(CHARFORMATW& format) const;
    DWORD GetSelectionCharFormat(CHARFORMAT2W& format) const;
    BOOL SetSelectionCharFormat(CHARFORMATW& format) const;
    BOOL SetSelectionCharFormat(CHARFORMAT2W& format) const;
    DWORD GetDefaultCharFormat(CHARFORMATW& format) const;
    DWORD GetDefaultCharFormat(CHARFORMAT2W& format) const;
    BOOL SetDefaultCharFormat(CHARFORMATW& format) const;
    BOOL SetDefaultCharFormat(CHARFORMAT2W& format) const;
    // The paragraph format of the first paragraph the selection touches; setting acts on all of them.
    DWORD GetParaFormat(PARAFORMAT& format) const;
    DWORD GetParaFormat(PARAFORMAT2& format) const;
    BOOL SetParaFormat(PARAFORMAT& format) const;
    BOOL SetParaFormat(PARAFORMAT2& format) const;

    DWORD GetEventMask() const;
    DWORD SetEventMask(DWORD mask) const;  // the previous mask

    int GetLineCount() const;                  // display lines
    int LineIndex(int line = -1) const;        // first character of a display line (-1: the caret's)
    int LineLength(int charIndex = -1) const;  // characters of the display line holding charIndex
    int LineFromChar(LONG charIndex) const;

    LONG StreamIn(int format, EDITSTREAM& stream) const;   // SF_TEXT or SF_RTF, | SFF_SELECTION
    LONG StreamOut(int format, EDITSTREAM& stream) const;  // characters (SF_TEXT) or bytes (SF_RTF)

    BOOL CanUndo() const;
    BOOL Undo() const;
    BOOL CanRedo() const;
    BOOL Redo() const;
    void EmptyUndoBuffer() const;
    void Cut() const;
    void Copy() const;
    void Paste() const;
    void Clear() const;
    void RequestResize() const;
};
