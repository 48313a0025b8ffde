#pragma once
// The calculator's number and expression logic: the expression during entry with the rules that accept
// or refuse each character, the "=" operation (tidying, function substitution, postfix conversion and
// evaluation), numbers in bases 2, 8, 10 and 16, the angle unit, memory and Ans. Numbers are written and
// read without the process locale.
#include <string>
#include <vector>

#include "oscore/Export.h"

namespace gadgetry {

// The expression as typed: at most 100 8-bit characters, with the last one as the "previous character"
// (' ' while empty). The calculator's edit field shows exactly this text.
class WB_EXPORT CCalcEdit {
public:
    static constexpr int kMaxLength = 100;
    enum FilterMode { FILTER_BINARY = 0, FILTER_DECIMAL = 1, FILTER_OCTAL = 2, FILTER_HEXADECIMAL = 3 };

    void ResetExpression();
    // A character offered by a key, through the insertion rules; true when appended.
    bool Offer(char ch);
    // A name offered character by character; a refused character is skipped.
    void OfferName(const char* name);
    // A typed character (WM_CHAR): '\b' removes the last character; true when accepted.
    bool AppendChar(char ch);
    void Backspace();
    // Delete token (DEL): TrailingTokenLength with names, one backspace each.
    void DeleteToken();
    int TrailingTokenLength(bool withNames) const;
    bool HasOpenBracket() const;
    // Replaces the text; the previous character stays as it was.
    void SetExpression(const std::string& text);

    const std::string& Text() const { return text_; }
    int Length() const { return int(text_.size()); }
    char Previous() const { return previous_; }
    int filterMode = FILTER_DECIMAL;

private:
    void Append(char ch);
    std::string text_;
    char previous_ = ' ';
};

// One token of the postfix sequence.
struct CalcToken {
    enum Kind { Number, Constant, Operator } kind;
    std::string text;  // a number's characters, or the constant ("e", "Pi", "Ans", "M") or operator
};

// The state of the calculator window: the expression, the angle unit, the base, Ans, memory and the
// two lines it shows.
class WB_EXPORT CCalculatorEngine {
public:
    static constexpr double kDegrees = 0.017453292519943295;

    CCalculatorEngine();
    CCalcEdit& Edit() { return edit_; }
    const CCalcEdit& Edit() const { return edit_; }

    void Evaluate();  // "="
    void MemoryAdd();  // M+
    void ClearExpression();  // AC
    void ClearAll();  // ON
    void SetDegrees(bool degrees) { angleFactor_ = degrees ? kDegrees : 1.0; }
    void SetBase(int base);
    // The text of x in the current base.
    std::wstring FormatNumber(double x) const;

    std::vector<CalcToken> ToPostfix(const std::string& work) const;
    // Into `out`; 0 after a zero divisor (the result line then holds the "ZeroErr" text), else 1.
    int EvaluatePostfix(const std::vector<CalcToken>& tokens, double& out);

    int Base() const { return base_; }
    double Ans() const { return ans_; }
    double Memory() const { return memory_; }
    double AngleFactor() const { return angleFactor_; }
    const std::wstring& ResultLine() const { return resultLine_; }
    std::wstring MemoryLine() const { return L"M=" + memoryText_; }

private:
    bool SubstituteFunctions(std::string& work);
    double ReadNumber(const std::string& digits) const;

    CCalcEdit edit_;
    double angleFactor_ = kDegrees;
    int base_ = 10;
    double ans_ = 0;
    double memory_ = 0;
    std::wstring memoryText_ = L"0";
    std::wstring resultLine_;
};

WB_EXPORT std::wstring TrimNumberText(const std::wstring& text);
// printf's "%g" and "%lf" forms, independent of the locale.
WB_EXPORT std::string FormatGeneral(double value);
WB_EXPORT std::string FormatFixed(double value);

}  // namespace gadgetry
