#pragma once
// Icons on the page that stand for a linked file ("hypelinks": a video, a flash movie, an audio file, a
// drawing-board document) and for an embedded classroom test ("irstest"), with their page elements.
// They open nothing themselves: the board engine reads the kind (the name) and the path.
#include <memory>
#include <string>

#include "pagemodel/GraphicResObject.h"

namespace osui::gfx {
class Image;
}

class WB_EXPORT CGraphicHypeLinks : public CGraphicResObject {
public:
    CGraphicHypeLinks();
    ~CGraphicHypeLinks() override;

    void Rotate(float degrees) override;  // icons are never rotated
    int32_t HitTest(int32_t x, int32_t y, int32_t flag) override;
    IGraphicObject* Clone() override;
    void Draw(osui::gfx::Graphics* g, const RECT* clip, int32_t antialias) override;
    int32_t WriteSvg(SvgIoContext* context) override;
    int32_t ReadSvg(SvgIoContext* context) override;

    // The picture-pack id of a kind's icon, 0 for a kind without one; whether the kind has a caption.
    static uint32_t IconOf(const std::wstring& kind);
    static bool HasCaption(const std::wstring& kind);
    // The caption's characters that fit `width` pixels: all of them, or the first (count / r) where
    // r is the caption's measured path width over `width`.
    static std::wstring CutCaption(const std::wstring& caption, int32_t width);
    static float CaptionWidth(const std::wstring& caption);  // of the caption's text path

protected:
    const wchar_t* TypeName() const override { return L"hypelinks"; }
    void PaintContent(osui::gfx::Graphics* g) override;
    void CopyLinkTo(CGraphicHypeLinks* clone) const;
    // Common attributes, bound and kind of both element forms.
    void WriteIconAttributes(SvgIoContext* context);
    bool ReadIconAttributes(SvgIoContext* context);

private:
    void DrawIcon(osui::gfx::Graphics* g);
    void DrawCaption(osui::gfx::Graphics* g) const;

    std::unique_ptr<osui::gfx::Image> icon_;
    int32_t iconLoaded_ = 0;
};

// Test attributes as the response system stores them: narrow texts in code page 936, each with room for
// its terminating zero.
struct TestAttributes {
    char testId[21];
    char modeAnswer[17];
    char limitTime[9];
    float score;
    char courseName[51];
};

class WB_EXPORT CGraphicIRSTest : public CGraphicHypeLinks {
public:
    CGraphicIRSTest();

    uint32_t GetFlags() override;
    IGraphicObject* Clone() override;
    int32_t WriteSvg(SvgIoContext* context) override;
    int32_t ReadSvg(SvgIoContext* context) override;

    int32_t LoadTestXml(const wchar_t* xml) override;
    void SetContentPages(const IdList& ids) override;
    void SetAnswerPages(const IdList& ids) override;
    void AddContentPage(int32_t id) override;
    void AddAnswerPage(int32_t id) override;
    void GetContentPages(IdList& out) override;
    void GetAnswerPages(IdList& out) override;
    int32_t GetTestInfo(QuestionTestInfo& out) override;  // 1: the test's attributes

    const TestAttributes& Attributes() const { return attributes_; }

protected:
    const wchar_t* TypeName() const override { return L"irstest"; }

private:
    void ClearTest();
    // Reads the "TestAttribute" child of `root` and its page lists; the data stay cleared without it.
    void ReadTest(IXmlStream* stream, const XmlNode& root);
    void WriteTest(SvgIoContext* context) const;

    IdList contentPageIds_;
    IdList answerPageIds_;
    TestAttributes attributes_{};
};
