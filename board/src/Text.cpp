// Text on the board: the rich-text editor opened at a rectangle or over an existing text, the text object
// stored when it closes, one-line text objects for other components, and a text's words to the translator.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "KernelCenter.h"
#include "Rects.h"
#include "Text.h"
#include "artbank/TextRes.h"
#include "groundwork/Kernel.h"
#include "groundwork/PathUtil.h"
#include "groundwork/Property.h"
#include "groundwork/Xml.h"
#include "interfaces/HostMessages.h"
#include "interfaces/IXml.h"
#include "oscore/Text.h"
#include "osui/App.h"
#include "osui/Graphics.h"
#include "osui/Messages.h"
#include "osui/Window.h"
#include "translator/Translator.h"
#include "widgetry/MsgBox.h"
#include "widgetry/RichEditText.h"

namespace {

// Runs one rich-text editor, open exactly while editor_ is set, and turns its content into text
// objects. Opening it over an existing text copies that text's XML in and deletes the object from
// the page; closing it builds a new object from the editor's XML and records that as a draw. Page
// coordinates become view coordinates by adding originX_ and originY_, and the way back subtracts
// them. One-line texts skip the editor: they are measured, written as XML and join the same path
// at AddNewObject.
constexpr unsigned long kEditorStyle = 0x5081100C;
constexpr uint32_t kTextFrameColour = 0xFF000000;
constexpr float kTextFrameWidth = 2.0f;
constexpr int kNoClipFormat = 0x800;

// Releases an XML stream when it goes out of scope.
struct StreamHolder {
    IXmlStream* stream = nullptr;
    ~StreamHolder() {
        if (stream) stream->Release();
    }
};

// The holder owns the stream, so the returned pointer is good only while the holder lives. On
// failure the result is null, and a stream that was already created is still released by the
// holder.
IXmlStream* NewStream(StreamHolder& holder, const wchar_t* root) {
    if (Util::Common::CreateXmlObject(L"XmlStream", reinterpret_cast<void**>(&holder.stream)) != 0 ||
        !holder.stream)
        return nullptr;
    // Here 0 means failure, the reverse of CreateXmlObject above.
    if (holder.stream->Create(root) == 0 || !holder.stream->GetRoot()) return nullptr;
    return holder.stream;
}

// Null in gives null out, so callers can pass the result of a creation or lookup without checking
// it first.
IGraphicText* TextOf(IGraphicObject* object) {
    IGraphicText* text = nullptr;
    if (!object || object->GetInterface(L"text", reinterpret_cast<void**>(&text)) != 0) return nullptr;
    return text;
}

bool IsUnlockedText(IGraphicObject* object) {
    return object && !object->IsLocked() && object->IsType(L"text");
}

// Takes the colour with red in the lowest byte and drops the top byte: 0x00FF8000 gives #0080FF.
// The eight characters are the #, six digits and the terminator.
std::wstring Colour(uint32_t colour) {
    wchar_t text[8];
    std::swprintf(text, 8, L"#%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    return text;
}

}  // namespace

namespace hubcore {

// Returns a reference to the one stored function, so assigning through it changes what
// TranslateText calls.
TranslatorFn& Translator() {
    static TranslatorFn translator = [](const std::string& text, const RECT& near) {
        TranslateText(text.c_str(), near);
    };
    return translator;
}

void SetTranslatorForTests(std::function<void(const std::string&, const RECT&)> translator) {
    // Copied on the first call, before the assignment below, so that a later call with an empty
    // function can put it back.
    static const TranslatorFn standard = Translator();
    Translator() = translator ? std::move(translator) : standard;
}

bool TextFitsLimit(size_t rtfLength) {
    return rtfLength <= kRichTextLimit;
}

// The rectangle a text band opens the editor at: a tap or a small drag opens the standard box at the press,
// a thin band grows to 50 px across.
RECT SizeTextBand(const RECT& band, POINT press) {
    const int32_t width = band.right - band.left, height = band.bottom - band.top;
    // Both sides must be short for the standard box. A press without a drag has a band of zero
    // size and lands here; a band of 200 by 30 goes on and becomes 200 by 50.
    if (width < kTextBandMinimum && height < kTextBandMinimum)
        return Inflated(
            NormalisedRect(RECT{press.x, press.y, press.x + kTextTapWidth, press.y + kTextTapHeight}),
            kTextTapMargin);
    RECT sized = band;
    if (width >= kTextBandMinimum && height <= kTextBandMinimum) sized.bottom = sized.top + kTextBandMinimum;
    if (width <= kTextBandMinimum && height >= kTextBandMinimum) sized.right = sized.left + kTextBandMinimum;
    return sized;
}

// The one-line text element, with the measured size of the text.
std::wstring OneLineTextXml(const std::wstring& text, float fontSize, uint32_t colour, float width,
                            float height) {
    StreamHolder holder;
    IXmlStream* xml = NewStream(holder, L"g");
    if (!xml) return {};
    XmlNode group = xml->AddChild(xml->GetRoot(), L"g", nullptr);
    xml->SetAttribute(group, L"class", L"text", true);
    // The text object takes its box from this element; the run's own sizes are kept beside it.
    xml->SetAttributeInt(group, L"editWidth", static_cast<int>(std::ceil(width)), true);
    // Both sizes are rounded up, 41.2 to 42, so the box is not smaller than the measured text.
    xml->SetAttributeInt(group, L"editHeight", static_cast<int>(std::ceil(height)), true);
    XmlNode body = xml->AddChild(group, L"text", nullptr);
    xml->SetAttributeInt(body, L"CodePage", 936, true);
    xml->SetAttributeInt(body, L"Deflang", 1033, true);
    xml->SetAttributeInt(body, L"Deflangfe", 2052, true);
    XmlNode paragraph = xml->AddChild(body, L"tspan", nullptr);
    xml->SetAttribute(paragraph, L"justification", L"left", true);
    xml->SetAttribute(paragraph, L"bullet", L"0", true);
    XmlNode line = xml->AddChild(paragraph, L"tspan", nullptr);
    XmlNode run = xml->AddChild(line, L"tspan", nullptr);
    xml->SetAttributeFloat(run, L"x", 0.0f, true);
    xml->SetAttributeFloat(run, L"y", height, true);
    // The run's text stands between two # marks, and textLength counts them: "ab" is stored as
    // "#ab#" with length 4.
    const std::wstring nodeText = L"#" + text + L"#";
    xml->SetAttributeInt(run, L"textLength", static_cast<int>(nodeText.size()), true);
    xml->SetAttributeInt(run, L"font-charset", 0, true);
    xml->SetAttribute(run, L"font-family", L"Tahoma", true);
    xml->SetAttributeInt(run, L"font-size", static_cast<int>(std::ceil(fontSize)), true);
    xml->SetAttribute(run, L"fill", Colour(colour).c_str(), true);
    xml->SetAttributeFloat(run, L"opacity", 1.0f, true);
    xml->SetAttributeFloat(run, L"editWidth", width, true);
    xml->SetAttributeFloat(run, L"editHeight", height, true);
    xml->SetText(run, nodeText.c_str());
    return xml->GetXml();
}

}  // namespace hubcore

// An editor that is already open counts as success and stays where it is. editor_ is set only once
// the control exists, so a failed creation leaves the state as "closed".
bool CKernelCenter::OpenEditorAt(const RECT& rect) {
    if (editor_) return true;
    CRichEditText* editor = CRichEditText::GetRichEditInst();
    CWnd* parent = view_ ? CWnd::FromHandle(view_) : nullptr;
    if (!editor || !parent) return false;
    editor->CreateRichEditEx(kEditorStyle, rect, parent);
    if (!editor->GetRichEditCtrl()) return false;
    editor_ = editor;
    editor_->OnUpdate();
    editor_->SetFocus();
    return true;
}

// The editor goes over the text's bound, at the size the text was edited at.
RECT CKernelCenter::EditorRectOver(IGraphicObject* object, IGraphicText* text) {
    RECT bound{0, 0, 0, 0};
    object->GetBound(&bound, 1);
    RECT edit{0, 0, 0, 0};
    text->GetEditRect(&edit);
    // An edit rectangle without area gives no size, so the bound's own width and height are used
    // instead.
    const bool sized = edit.right > edit.left && edit.bottom > edit.top;
    const int32_t width = sized ? edit.right - edit.left : bound.right - bound.left;
    const int32_t height = sized ? edit.bottom - edit.top : bound.bottom - bound.top;
    // Only the size comes from the edit rectangle; the position is the bound's. With the bound at
    // left 100, an origin of 20 and an edit width of 300, the editor spans 120 to 420.
    const POINT at{bound.left + originX_, bound.top + originY_};
    return RECT{at.x, at.y, at.x + width, at.y + height};
}

// The text goes into the editor and leaves the page (a recorded delete) only once its XML is there.
bool CKernelCenter::MoveTextIntoEditor(IGraphicObject* object, IGraphicText* text) {
    StreamHolder holder;
    IXmlStream* xml = NewStream(holder, L"g");
    if (!xml) return false;
    SvgIoContext context{xml, xml->GetRoot(), L"", 0, SVG_MODE_SKIP_COMMON, nullptr};
    object->WriteSvg(&context);
    editor_->SetSVG(xml->GetXml());
    // Filled with defaults first, for whatever GetTextStyle leaves unset.
    TextFrameStyle style{0, kTextFrameColour, kTextFrameColour, 0, kTextFrameWidth};
    text->GetTextStyle(&style);
    editor_->SetTextFrame(reinterpret_cast<tagTextFrame*>(&style));  // the editor keeps no frame
    osui::gfx::SizeF scale{1, 1}, offset{0, 0};
    object->GetScale(&scale.Width, &scale.Height);
    object->GetOffset(&offset.Width, &offset.Height);
    editor_->SetTransForm(offset, scale, object->GetAngle());
    // Must stay last: the steps above still read the object, and a return before this point leaves
    // the text on the page.
    DeleteObject(object->GetID());
    return true;
}

int32_t CKernelCenter::StartTextEdit(const RECT* rect, IGraphicObject* object) {
    if (editor_) {
        EndTextEdit();  // the text open now is stored first, so that its edits are not lost
        if (editor_) return 1;  // too long to store: it stays open and the other text waits
    }
    IGraphicText* text = nullptr;
    // A locked object or one of another kind is treated like no object: a new text is opened at
    // rect. For an existing text rect is not used.
    const bool existing = IsUnlockedText(object);
    if (existing) {
        text = TextOf(object);
        if (!text || !OpenEditorAt(EditorRectOver(object, text))) return 0;
    } else if (!rect || !OpenEditorAt(*rect)) {
        return 0;
    } else if (config_) {
        // A new text is written in the pen's colour, as a stroke would be.
        const uint32_t argb = config_->pen.colour;
        // The pen keeps red in the high colour byte and RGB wants the channels separately:
        // 0xFFFF8000 becomes RGB(255, 128, 0), without the alpha.
        editor_->StartInColour(RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF));
    }
    editor_->SetGraphicID(-1);
    if (existing && !MoveTextIntoEditor(object, text)) return 0;
    editor_->Show(1);
    ClearFocus(1);
    return 1;
}

int32_t CKernelCenter::EndTextEdit() {
    if (!editor_) return 0;
    // Checked before anything is torn down, so a text over the limit keeps its editor and its
    // content. StartTextEdit relies on this when it finds editor_ still set.
    if (!hubcore::TextFitsLimit(editor_->GetRTF().size())) {
        std::wstring message;
        GetText(&message, L"ToomanyTextInput", eLanguageType(0));
        QvMessageBox(message.c_str(), QuorvelUtil::FS::GetAppName().c_str(), MB_ICONHAND);
        return 0;
    }
    // Everything needed from the editor is read before Clear and Release below.
    const std::wstring svg = editor_->GetSVG();
    RECT rect{0, 0, 0, 0};
    editor_->GetEditRect(rect);  // in the view's client pixels
    rect = RECT{rect.left - originX_, rect.top - originY_, rect.right - originX_, rect.bottom - originY_};
    const osui::gfx::SizeF translation = editor_->GetTranslate();
    const osui::gfx::SizeF zoom = editor_->GetZoomScale();
    const float angle = editor_->GetRotateAngle();
    editor_->Clear();
    editor_->Show(0);
    editor_->Release();
    editor_ = nullptr;
    // Without XML nothing is added. If the editor was opened over an existing text, its delete is
    // already recorded, so that text stays gone.
    if (svg.empty() || !page_) return 0;
    IGraphicObject* object = hubcore::CreatePageObject(hubcore::Context(), -1, L"text", L"text");
    IGraphicText* text = TextOf(object);
    if (!text) {
        if (object) object->Release();
        return 0;
    }
    if (translation.Width != 0 && translation.Height != 0)
        object->MoveBy(translation.Width, translation.Height);
    else
        object->MoveBy(float(rect.left), float(rect.top));
    if (zoom.Width != 1.0f && zoom.Height != 1.0f) object->ScaleBy(zoom.Width, zoom.Height);
    if (angle != 0) object->Rotate(angle);
    text->SetXml(svg.c_str());
    // Kept in page coordinates; EditorRectOver takes its size when the text is opened again.
    text->SetEditRect(&rect);
    AddNewObject(object);
    return 1;
}

// Needs a page, which both callers check beforehand. An object with an empty bound is not
// repainted, but its command is still recorded.
void CKernelCenter::AddNewObject(IGraphicObject* object) {
    page_->AddObject(object, true);
    const RECT bound = hubcore::RotatedBound(object);
    if (!hubcore::IsEmptyRect(bound)) {
        RepaintArea(bound, true);
        RaisePageChanged();
    }
    RecordCommandPhase(object, -1, 2, CMD_DRAW_NEW, nullptr, nullptr, nullptr);
}

int32_t CKernelCenter::EditTextAt(int32_t, int32_t x, int32_t y) {
    activeInputs_.clear();
    if (!page_ || hubcore::InputModeOf(config_) != hubcore::INPUT_MODE_GESTURE) return 0;
    int32_t code = 0;
    // The hit test works in page coordinates, so the origin is taken off the view point.
    IGraphicObject* object = page_->HitTest(x - originX_, y - originY_, &code);
    if (!object || !object->IsCategory(L"text") || object->IsLocked()) return 0;
    Util::Property::SetCurrentDrawType(L"text", L"text");
    // Taken before StartTextEdit, which deletes the object; the repaint below needs the area it
    // covered.
    const RECT bound = hubcore::RotatedBound(object);
    StartTextEdit(&bound, object);
    RenderPage(&bound);
    return 0;
}

// The focus is refreshed even when no editor was open or when a text over the limit kept it open.
void CKernelCenter::EndEdit() {
    if (editor_) EndTextEdit();
    RefreshFocus();
}

// The band drawn in text mode opens the editor; with the editor open, the release closes it and the host
// goes back to gesture mode.
void CKernelCenter::TextRelease() {
    if (editor_) {
        EndTextEdit();
        Util::Property::SetCurrentDrawType(L"gesture", L"");
        SendMessage(osui::GetHostWindow(), WM_HOST_COMMAND, HOST_CMD_PAGE_SHOWN, 0);
        textBand_ = TextBand{};
        return;
    }
    if (!textBand_.active) return;
    // The band is copied and reset first, so the mode is idle again before the editor opens.
    const TextBand band = textBand_;
    textBand_ = TextBand{};
    const RECT rect = hubcore::SizeTextBand(band.stored, band.start);
    // The sized rectangle may not cover the whole drawn band, so both are repainted to remove its
    // hatching.
    const RECT repaint = hubcore::UnionRects(rect, band.stored);
    RenderPage(&repaint);
    Redraw(&repaint);
    pressStartX_ = pressStartY_ = -1;
    const RECT view{rect.left + originX_, rect.top + originY_, rect.right + originX_, rect.bottom + originY_};
    // The press kept an id and not a pointer, so the object is looked up afresh here; 0 means the
    // press hit nothing.
    StartTextEdit(&view, band.pressedId ? FindObject(band.pressedId) : nullptr);
}

int32_t CKernelCenter::CreateTextObject(const wchar_t* text, float fontSize, int32_t x, int32_t y,
                                        uint32_t colour) {
    if (!text || !page_) return 0;
    const std::wstring line = text;
    osui::gfx::RectF box;
    {
        // The buffer is needed only for its device context, to measure the text, so the lock ends
        // before the object is built.
        std::lock_guard lock(bufferLock_);
        if (!viewBuffer_) return 0;
        osui::gfx::Graphics g(viewBuffer_->GetSafeHdc());
        const osui::gfx::Font font(L"Tahoma", fontSize);
        const osui::gfx::StringFormat format(kNoClipFormat);
        g.MeasureString(line.c_str(), static_cast<int>(line.size()), &font, osui::gfx::PointF(0, 0), &format,
                        &box);
    }
    const std::wstring xml = hubcore::OneLineTextXml(line, fontSize, colour, box.Width, box.Height);
    IGraphicObject* object = hubcore::CreatePageObject(hubcore::Context(), -1, L"text", L"text");
    IGraphicText* textObject = TextOf(object);
    // Either half may have failed; an object that was made but has no XML to hold is released, as
    // the page does not have it yet.
    if (xml.empty() || !textObject) {
        if (object) object->Release();
        return 0;
    }
    object->MoveBy(float(x), float(y));
    textObject->SetXml(xml.c_str());
    AddNewObject(object);
    return 1;
}

// Does nothing for an unknown id, an object that is not a text, or a text without words.
void CKernelCenter::TranslateText(int32_t id) {
    IGraphicObject* object = FindObject(id);
    IGraphicText* text = object && object->IsType(L"text") ? TextOf(object) : nullptr;
    if (!text) return;
    std::wstring words;
    text->GetText(words);
    if (words.empty()) return;
    // The translator places its window by screen pixels.
    const RECT bound = hubcore::RotatedBound(object);
    POINT corners[2] = {{bound.left + originX_, bound.top + originY_},
                        {bound.right + originX_, bound.bottom + originY_}};
    // A null target window means the screen. A left edge of 100 with an origin of 20 is 120 in the
    // view, and 420 on screen if the view's client area starts at 300.
    if (view_) MapWindowPoints(view_, nullptr, corners, 2);
    hubcore::Translator()(os::ToCp936(words), RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y});
}
