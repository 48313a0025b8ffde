// The axis line: ticks, labels in four modes, grid lines, the unit rate and the record.
#include <osgl/Wgl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "AnalyticKit.h"
#include "figcore/Axes.h"
#include "figcore/GKLine.h"

using namespace figcore_analytic;

namespace {

// No screen holds more ticks than this; a damaged length would otherwise loop for ever.
constexpr float kMostMarks = 20000.0f;

// trunc(x) as a loop bound, limited to what a screen can show.
int countOf(float x) {
    // The negated test also catches NaN, which fails each comparison, so a bad quotient gives 0
    // rounds rather than an undefined conversion to int.
    if (!(x >= 1.0f)) return 0;
    return int(std::min(x, kMostMarks));
}

// The longest result fits in 64 bytes: a float near its maximum has 39 digits before the point,
// and two signs, the point and three decimals bring it to 45 characters.
std::string format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}
std::string format(const char* pattern, int value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

std::string piText(int m) { return std::to_string(m) + kPi; }

}  // namespace

// The defaults agree with each other: rate 25 and valueAffect 1 give realRate 2 * 25 / 1 = 50,
// which is what recomputeRealRate would return. Whoever changes one of them has to change realRate
// too, since the constructor doesn't compute it.
GSAxisLine::GSAxisLine()
    : rate(25.0f),
      align(0),
      textSign(0),
      alignLen(10.0f),
      textAffect(20.0f),
      piType(0),
      xiaoType(0),
      startVal(0.0f),
      valueAffect(1.0f),
      showAffect(1),
      startShow(0),
      hideShortLine(1),
      fivePoint(0),
      textFont(labelFont()),
      textColor(0.0f, 0.0f, 0.0f),
      showText(1),
      realRate(50.0f) {
    lineArrow = 3;
    lineWide = 1;
    setArrowSize(20.0f);
    glFont.setSize(96, 32);
    glFont.setSharedFont(textFont);
}

GSAxisLine::~GSAxisLine() = default;

// textFont and glFont have to change together: the pi modes pass textFont to the print call, while
// the other modes print through whatever glFont was last given.
void GSAxisLine::setTextFont(const LOGFONTA& description) {
    textFont = description;
    glFont.setSharedFont(textFont);
}

void GSAxisLine::createFont(const HDC&) { glFont.setSharedFont(textFont); }
void GSAxisLine::updateFont() { glFont.setSharedFont(textFont); }

// Derives realRate, the window length of a value of 1.0. The label for valueAffect stands 2 * rate
// from the start, so rate 25 with valueAffect 2 gives 25 per 1.0. Call it after any change to
// rate, valueAffect, piType or xiaoType.
void GSAxisLine::recomputeRealRate() {
    if (valueAffect == 0.0f || !(rate > 0.0f)) return;  // no unit: the last one stays
    float r = 2.0f * rate / valueAffect;
    // These factors are the inverse of kFactors in renderXiaoText. With xiaoType 1 the label at 50
    // reads 0.1, so 1.0 lies at 500. The pi modes take precedence in renderText, so xiaoType has
    // no effect here while piType is set.
    if (piType == 0 && xiaoType >= 1 && xiaoType <= 3) r *= xiaoType == 1 ? 10.0f : xiaoType == 2 ? 100.0f : 1000.0f;
    realRate = r;
}

// Stretches the unit with the axis, so the labels keep their values and their relative places:
// from length 400 to 600, rate 25 becomes 37.5. The points must already have moved, because the
// new length is read from them; a zero or NaN length on either side leaves the rate alone.
void GSAxisLine::calculateRate(float oldLength) {
    const float now = getLength();
    if (!(oldLength > 0.0f) || !(now > 0.0f)) return;
    rate *= now / oldLength;
    recomputeRealRate();
}

// Distance between neighbouring ticks, long and short alike, so two of these steps make one unit.
// In pi mode rate 25 gives about 78.5, and fivePoint 6 cuts that to about 13.1.
float GSAxisLine::tickStep() const {
    float s = rate;
    if (piType) {
        s = rate * kPiValue;
        if (fivePoint > 0) s /= float(fivePoint);
    }
    return s;
}

// Half the distance between two labels, since forLabels advances by two steps. The divisor is a
// fixed 6 because renderFivePiText reads its values as sixths of pi: with rate 25 the labels stand
// about 26.2 apart, which is pi / 6 at 50 per unit.
float GSAxisLine::labelStep() const {
    if (!piType) return rate;
    return fivePoint >= 1 ? rate * kPiValue / 6.0f : rate * kPiValue;
}

// Spacing of the grid lines, twice tickStep in each mode, so that they start at the long ticks.
// renderGrid and getAxisLength both count in this step and must go on sharing it.
float GSAxisLine::unitStep() const {
    float u = 2.0f * rate;
    if (piType) {
        u = 2.0f * rate * kPiValue;
        if (fivePoint > 0) u /= float(fivePoint);
    }
    return u;
}

// Guards the divisions and loops of the mark drawing. Steps below one window unit would merge into
// a solid bar and ask for huge counts; a NaN step fails the >= tests as well.
bool GSAxisLine::drawsMarks() const {
    return rate > 0.0f && valueAffect != 0.0f && std::isfinite(valueAffect) && tickStep() >= 1.0f &&
           labelStep() >= 1.0f;
}

void GSAxisLine::render() const {
    if (!show || !intersectShow || !hasEnds()) return;
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_BLEND);
    GSSegLine::render();
    glLineWidth(float(lineWide));
    glColor4f(colour.x, colour.y, colour.z, 1.0f);
    // showText governs the ticks as well as the labels; without it the bare line remains.
    if (showText) {
        renderAxis();
        renderText();
    }
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_BLEND);
}

void GSAxisLine::renderAxis() const {
    if (!drawsMarks()) return;
    const GVector2 s0 = windowOf(point1), e = windowOf(point2);
    GVector2 d = e - s0;
    const float length = d.Normalize();
    const float s = tickStep();
    // Outside pi mode the last step before the end point stays free. With length 500 and step 25
    // the count is 19, so the last long tick is number 18, at 450.
    const int n = countOf(piType ? length / s : length / s - 1.0f);
    const GVector2 tick = d.Perp() * alignLen;
    glBegin(GL_LINES);
    for (int i = 1; i <= n; ++i) {
        // Odd ticks fall on half units and are drawn at half length. They're dropped when
        // hideShortLine is set, and also with fivePoint.
        const bool isShort = i % 2 == 1;
        if (isShort && (hideShortLine || fivePoint > 0)) continue;
        const GVector2 p = s0 + d * (s * float(i));
        const GVector2 q = p + (isShort ? tick * 0.5f : tick);
        glVertex2f(p.x, p.y);
        glVertex2f(q.x, q.y);
    }
    glEnd();
}

void GSAxisLine::renderText() const {
    if (!drawsMarks()) return;  // an axis too short for a step still shows its start label
    // piType is tested first, so a record with both piType and xiaoType set is labelled in pi.
    if (piType)
        fivePoint >= 1 ? renderFivePiText() : renderPiText();
    else if (xiaoType)
        renderXiaoText();
    else
        renderNormalText();
}

// Walks the label places of all four modes and hands each one's window position and value to the
// callback. The start label isn't part of the walk; renderStartLabel draws it.
template <class Label>
void GSAxisLine::forLabels(float step, Label label) const {
    if (!drawsMarks()) return;
    const GVector2 s0 = windowOf(point1);
    GVector2 d = windowOf(point2) - s0;
    const float length = d.Normalize();
    const int n = countOf(length / step - 1.0f);
    int counter = 0;
    for (int t = 2; t <= n; t += 2) {
        // Thins the labels to one in showAffect: with 3, the labels at t = 6, 12, 18 remain. A
        // showAffect of 0 or less never matches the counter, so no label is drawn.
        if (++counter != showAffect) continue;
        counter = 0;
        // t counts half units, hence the 0.5. With startVal 10 and valueAffect 5, t = 2 reads 15
        // and t = 4 reads 20.
        const float value = float(t) * valueAffect * 0.5f + startVal;
        label(s0 + d * (step * float(t)), value);
    }
}

// Moves the text left by its byte count times factor, then away from the axis by textAffect: in y
// for align 0, otherwise in x. "10" with factor 6 shifts by 1.7 * 6 = 10.2. The pi sign counts as
// two bytes.
void GSAxisLine::placeLabel(const GVector2& p, int bytes, float factor) const {
    float x = p.x - (float(bytes) - 0.3f) * factor, y = p.y + 6.0f;
    (align == 0 ? y : x) += textAffect;
    // The colour has to be set before glRasterPos2f, which latches the current colour for the
    // bitmaps that follow; a later glColor wouldn't reach the text.
    glColor4f(textColor.x, textColor.y, textColor.z, 1.0f);
    glRasterPos2f(x, y);
}

// The callers pass the start text without the minus of textSign, so the start label reads the same
// on an axis with the sign set. fixedFont is true for the two pi modes.
void GSAxisLine::renderStartLabel(const std::string& text, bool fixedFont) const {
    if (!startShow) return;
    placeLabel(windowOf(point1), int(text.size()), 6.0f);
    if (fixedFont)
        glFont.glPrintEx("%s", text.c_str());
    else
        glFont.glPrint("%s", text.c_str());
}

void GSAxisLine::printListed(const GVector2& p, const std::string& text) const {
    placeLabel(p, int(text.size()), 6.0f);
    glFont.glPrint("%s", text.c_str());
}

// Values are cut towards zero, not rounded: with valueAffect 0.5 the labels read 0, 1, 1, 2.
// textSign merely puts a minus in the text; the value itself still counts up from startVal.
void GSAxisLine::renderNormalText() const {
    renderStartLabel(format("%d", truncated(startVal)), false);
    forLabels(labelStep(), [&](const GVector2& p, float value) {
        printListed(p, format(textSign ? "-%d" : "%d", truncated(value)));
    });
}

// Scales the values down by a power of ten and shows as many decimals: xiaoType 2 turns 3 into
// "0.03". The tables share the index k, and their factors must match recomputeRealRate or the
// read-outs of points will disagree with the labels.
void GSAxisLine::renderXiaoText() const {
    static const char* const kFormats[4] = {"%3.1f", "%3.1f", "%3.2f", "%3.3f"};
    static const char* const kSigned[4] = {"-%3.1f", "-%3.1f", "-%3.2f", "-%3.3f"};
    static const float kFactors[4] = {1.0f, 0.1f, 0.01f, 0.001f};
    // Above 3 there is no format of its own: one place, factor 1.
    const int k = xiaoType >= 1 && xiaoType <= 3 ? xiaoType : 0;
    renderStartLabel(format(kFormats[k], double(startVal * kFactors[k])), false);
    forLabels(labelStep(), [&](const GVector2& p, float value) {
        printListed(p, format(textSign ? kSigned[k] : kFormats[k], double(value * kFactors[k])));
    });
}

void GSAxisLine::renderPiText() const {
    renderStartLabel(piText(truncated(startVal)), true);
    forLabels(labelStep(), [&](const GVector2& p, float value) {
        const int m = truncated(value);
        // A factor of 1 is left out, so the first label is a plain pi sign and the next has a 2
        // before it.
        const std::string text = (textSign ? "-" : "") + (m == 1 ? std::string(kPi) : piText(m));
        placeLabel(p, int(text.size()), 6.0f);
        glFont.glPrintEx2(text.c_str(), textFont);
    });
}

void GSAxisLine::renderFivePiText() const {
    struct Sixth {
        const char* top;
        const char* bottom;  // null: a whole multiple, no bar
    };
    // Indexed by the number of sixths, with fractions already reduced: entry 4 is 2 pi over 3.
    // Entry 0 is a filler that keeps index and count equal; the lookup below starts at 1.
    static const Sixth kSixths[13] = {{"", "6"},
                                      {"\xA6\xD0", "6"},   {"\xA6\xD0", "3"},   {"\xA6\xD0", "2"},
                                      {"2\xA6\xD0", "3"},  {"5\xA6\xD0", "6"},  {"\xA6\xD0", nullptr},
                                      {"7\xA6\xD0", "6"},  {"4\xA6\xD0", "3"},  {"3\xA6\xD0", "2"},
                                      {"5\xA6\xD0", "3"},  {"11\xA6\xD0", "6"}, {"2\xA6\xD0", nullptr}};
    renderStartLabel(piText(truncated(startVal)), true);
    forLabels(labelStep(), [&](const GVector2& p, float value) {
        const int m = truncated(value);
        // Past 12 the numerator is the count itself over 6, without reduction, so 13 gives 13 pi
        // over 6.
        const bool tabled = m >= 1 && m <= 12;
        const std::string top = tabled ? kSixths[m].top : piText(m);
        const char* bottom = tabled ? kSixths[m].bottom : "6";
        if (!bottom) {
            const std::string text = (textSign ? "-" : "") + top;
            // With no fraction to stack, the text is printed in one piece from a position 15 units
            // higher in the window.
            placeLabel(p - GVector2(0.0f, 15.0f), int(text.size()), 3.0f);
            glFont.glPrintEx2(text.c_str(), textFont);
            return;
        }
        placeLabel(p, int(top.size()), 3.0f);
        // The sign travels as a flag here and isn't in top, so the width used by placeLabel leaves
        // it out.
        glFont.glPrintExDon(top.c_str(), bottom, !textSign, textFont);
    });
}

// Draws one line across for each whole unit of this axis. The sign of length picks the side of the
// axis, which is how GSAxisGrid reaches both neighbouring quadrants with one method.
void GSAxisLine::renderGrid(float length) const {
    if (!hasEnds()) return;
    const float u = unitStep();
    if (!(u >= 1.0f)) return;
    const GVector2 s0 = windowOf(point1);
    GVector2 d = windowOf(point2) - s0;
    // Normalize returns the old length and leaves d a unit vector; the lines below depend on that
    // side effect. No step is held back here, unlike the ticks: length 520 with unit 50 gives 10
    // lines, the last at 500.
    const int k = countOf(d.Normalize() / u);
    if (k <= 0) return;
    const GVector2 across = d.Perp() * length;
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_BLEND);
    glColor4f(colour.x, colour.y, colour.z, 1.0f);
    glLineWidth(float(lineWide));
    glBegin(GL_LINES);
    for (int i = 1; i <= k; ++i) {
        const GVector2 p = s0 + d * (u * float(i)), q = p + across;
        glVertex2f(p.x, p.y);
        glVertex2f(q.x, q.y);
    }
    glEnd();
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_BLEND);
}

// Length up to the last grid line, so the lines drawn across from the other axis stop there: 520
// with unit 50 gives 500. The count is capped as in countOf.
float GSAxisLine::getAxisLength() const {
    if (!hasEnds()) return 0.0f;
    const float u = unitStep();
    const float length = (point2->getCoord2() - point1->getCoord2()).Length();
    float whole = u > 0.0f ? std::trunc(std::min(length / u, kMostMarks)) * u : 0.0f;
    const auto* system = host && host->type() == 72 ? dynamic_cast<const GSAxisMesh*>(host) : nullptr;
    const GSPoint* origin = system ? system->getAxisPoint() : nullptr;
    // An axis that starts away from the system's origin adds that gap to its length.
    if (origin && origin != point1) whole += (point1->getCoord2() - origin->getCoord2()).Length();
    return whole;
}

// The order of these calls is the record format and must match readFile. The font goes out as the
// raw LOGFONTA bytes, so its layout is part of the format too.
void GSAxisLine::writeFile(void* file, int version) {
    GSSegLine::writeFile(file, version);
    figstream::writeFloat(file, rate);
    figstream::writeInt(file, align);
    figstream::writeInt(file, textSign);
    figstream::writeFloat(file, alignLen);
    figstream::writeFloat(file, textAffect);
    figstream::writeInt(file, piType);
    figstream::writeFloat(file, startVal);
    figstream::writeInt(file, hideShortLine);
    figstream::writeInt(file, fivePoint);
    figstream::writeFloat(file, valueAffect);
    figstream::writeInt(file, showAffect);
    figstream::writeInt(file, startShow);
    writeFont(file, textFont);
    figstream::writeVector(file, textColor);
    figstream::writeInt(file, xiaoType);
    figstream::writeInt(file, showText);
}

void GSAxisLine::readFile(void* file, int version) {
    GSSegLine::readFile(file, version);
    figstream::readFloat(file, rate);
    figstream::readInt(file, align);
    figstream::readInt(file, textSign);
    figstream::readFloat(file, alignLen);
    figstream::readFloat(file, textAffect);
    figstream::readInt(file, piType);
    figstream::readFloat(file, startVal);
    figstream::readInt(file, hideShortLine);
    figstream::readInt(file, fivePoint);
    figstream::readFloat(file, valueAffect);
    figstream::readInt(file, showAffect);
    figstream::readInt(file, startShow);
    readFont(file, textFont);
    figstream::readVector(file, textColor);
    // Records up to version 34 end before xiaoType, and those up to 35 before showText; reading on
    // would eat into the next figure's data. The members then keep what they held, 0 and 1 on a
    // new axis.
    if (version > 34) figstream::readInt(file, xiaoType);
    if (version > 35) figstream::readInt(file, showText);
    // realRate isn't stored, so it's derived here, after the four fields it depends on have been
    // read.
    recomputeRealRate();
    setTextFont(textFont);
}

GShape* GSAxisLine::clone() const {
    auto* copy = new GSAxisLine;
    deepCopy(copy);
    return copy;
}

void GSAxisLine::deepCopy(GShape* target) const {
    GSSegLine::deepCopy(target);
    auto* axis = dynamic_cast<GSAxisLine*>(target);
    if (!axis) return;
    axis->rate = rate;
    axis->align = align;
    axis->textSign = textSign;
    axis->alignLen = alignLen;
    axis->textAffect = textAffect;
    axis->piType = piType;
    axis->xiaoType = xiaoType;
    axis->startVal = startVal;
    axis->hideShortLine = hideShortLine;
    axis->fivePoint = fivePoint;
    axis->valueAffect = valueAffect;
    axis->showAffect = showAffect;
    axis->startShow = startShow;
    axis->textColor = textColor;
    // Copied rather than recomputed, because recomputeRealRate keeps an earlier value when there
    // is no unit, and a new axis would fall back to its own 50.
    axis->realRate = realRate;
    axis->showText = showText;
    // The copy prints with its own description (shared lists cost nothing to name).
    axis->setTextFont(textFont);
}
