/*
 * Turns the text typed into a calculator into a result line. CCalcEdit keeps the expression and
 * refuses characters that cannot follow the last one. CCalculatorEngine::Evaluate then trims a
 * dangling end, closes open brackets, replaces function calls by their values from the inside out,
 * reorders the rest into postfix and computes it on a stack. The result stays in ans_, where a
 * later "Ans" finds it, and is written out in the current base. Changing the base evaluates the
 * text under the old base before rewriting it in the new one.
 */
#include "gadgetry/CalcEngine.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "artbank/TextRes.h"

namespace gadgetry {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexLetter(char c) { return c >= 'A' && c <= 'F'; }
bool IsDigitOrHex(char c) { return IsDigit(c) || IsHexLetter(c); }
bool IsIn(char c, const char* set) { return c && std::strchr(set, c); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// The operators and marks after which an operand must follow.
constexpr char kOpenEnds[] = "%*+./^";

// True when `text` ends with `name` followed by "(" (letters compared without case).
bool EndsWithCall(const std::string& text, const char* name) {
    const size_t n = std::strlen(name);
    if (text.size() < n + 1 || text.back() != '(') return false;
    const size_t start = text.size() - n - 1;
    for (size_t i = 0; i < n; ++i)
        if (Lower(text[start + i]) != name[i]) return false;
    return true;
}

// The functions in substitution order of recognition, with their codes.
struct Function {
    const char* name;
    int code;
};
// The low 32 bits of a value's integer part (truncated toward zero), as `%` and the base switch use it.
// Values beyond the 64-bit range saturate to its bounds; infinities and NaN have no integer part.
std::optional<uint32_t> Whole32(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    constexpr double kTop = 9223372036854775808.0;  // 2^63
    const double t = std::trunc(v);
    const int64_t whole = t >= kTop ? INT64_MAX : t < -kTop ? INT64_MIN : int64_t(t);
    // The unsigned cast keeps the low half of the two's complement: -3.7 becomes -3 and then
    // 4294967293.
    return uint32_t(uint64_t(whole));
}

constexpr Function kFunctions[] = {{"sin", 1}, {"cos", 2}, {"tan", 3}, {"cot", 4},
                                   {"ln", 5},  {"lg", 6},  {"abs", 7}};

// The function whose name and "(" start at `i`, or 0.
int FunctionAt(const std::string& work, size_t i, size_t& nameLength) {
    for (const Function& f : kFunctions) {
        const size_t n = std::strlen(f.name);
        if (i + n >= work.size() || work[i + n] != '(') continue;
        // abs needs its capital: "Abs(" matches, "abs(" does not. The other names match in either
        // case.
        bool match = f.code == 7 ? work[i] == 'A' : Lower(work[i]) == f.name[0];
        for (size_t k = 1; match && k < n; ++k) match = Lower(work[i + k]) == f.name[k];
        if (match) {
            nameLength = n;
            return f.code;
        }
    }
    return 0;
}

// The angle factor turns the argument into radians for the four trigonometric functions; the rest
// ignore it. The logarithm of zero or less gives an infinity or NaN, which SubstituteFunctions
// reports as a failure.
double Apply(int function, double x, double angle) {
    switch (function) {
        case 1: return std::sin(angle * x);
        case 2: return std::cos(angle * x);
        case 3: return std::tan(angle * x);
        case 4: return 1 / std::tan(angle * x);
        case 5: return std::log(x);
        case 6: return std::log10(x);
        default: return std::fabs(x);
    }
}

// A function call found by the scan: its name's place, its argument's start and its closing ")".
struct Call {
    int function;
    size_t nameStart, argument, end;
};

// The scan of the work text: the call whose ")" comes first with no later name pending, or none.
std::optional<Call> InnermostCall(const std::string& work) {
    // In "Sin(Cos(0)+1)" Sin is pending until Cos replaces it. The first ")" then closes Cos, with
    // its name at 4, its argument at 8 and its end at 9.
    int depth = -1;
    std::optional<Call> pending;
    for (size_t i = 0; i < work.size(); ++i) {
        size_t nameLength = 0;
        if (work[i] == '(') {
            ++depth;
        } else if (int f = FunctionAt(work, i, nameLength)) {
            pending = Call{f, i, i + nameLength + 1, 0};
            // Makes the call's own "(" count as depth 0. In "ln((1+2)*3)" the first ")" finds
            // depth 1 and goes on; the second finds 0 and ends the call.
            depth = -1;
            i += nameLength - 1;  // its "(" is counted next
        } else if (work[i] == ')' && pending) {
            if (depth-- <= 0) {
                pending->end = i;
                return pending;
            }
        }
    }
    return std::nullopt;
}

std::wstring Widen(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// `%` binds tighter than `^`, so 2^7%4 is 2^3 = 8.
int Precedence(char op) {
    switch (op) {
        case '%': return 3;
        case '^': return 2;
        case '*':
        case '/': return 1;
        default: return 0;
    }
}

}  // namespace

std::string FormatGeneral(double value) {
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, r.ptr);
}

std::string FormatFixed(double value) {
    // The longest double takes 309 digits, a sign, a point and six decimals, so any finite value
    // fits.
    char buffer[400];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    return r.ec == std::errc() ? std::string(buffer, r.ptr) : FormatGeneral(value);
}

std::wstring TrimNumberText(const std::wstring& text) {
    // "12.500000" becomes "12.5" and "3.000000" becomes "3". A text without a point is left whole,
    // so "100" keeps its zeros.
    std::wstring out = text;
    // An exponent ends the mantissa: its digits are never trailing zeros.
    if (out.find(L'.') != std::wstring::npos && out.find(L'e') == std::wstring::npos) {
        while (!out.empty() && out.back() == L'0') out.pop_back();
        if (!out.empty() && out.back() == L'.') out.pop_back();
    }
    return out.empty() ? L"0" : out;
}

// ---- CCalcEdit ----

void CCalcEdit::ResetExpression() {
    text_.clear();
    previous_ = ' ';
}

void CCalcEdit::Append(char ch) {
    text_ += ch;
    previous_ = ch;
}

// Judges a character by the one before it and appends it if the pair can stand; a refusal changes
// nothing. Capitals A to F count as digits whatever the base. A minus may open the text, where the
// other operators are refused, but none of them may follow another operator.
bool CCalcEdit::Offer(char ch) {
    const char p = previous_;
    const int n = Length();
    if (n >= kMaxLength) return false;
    bool refused = false;
    if (IsDigitOrHex(ch))
        refused = p == ')';
    else if (ch == '.')
        refused = !IsDigitOrHex(p);
    else if (IsIn(ch, "+*/^%"))
        refused = IsIn(p, " (%*+./^") || (p == '-' && n != 0);
    else if (ch == '-')
        refused = n != 0 && IsIn(p, " (%*+./^-");
    else if (ch == '(')
        refused = IsDigitOrHex(p) || p == '.';
    else if (ch == ')')
        refused = IsIn(p, " %*+./^") || (p == '-' && n != 0) || !HasOpenBracket();
    else
        refused = p == '.';  // a letter of a name
    if (!refused) Append(ch);
    return !refused;
}

void CCalcEdit::OfferName(const char* name) {
    for (const char* c = name; *c; ++c) Offer(*c);
}

// Handles the backspace besides adding characters. A minus passes as the first character, yet not
// after an operator or "(": with "5*" in the field it is refused.
bool CCalcEdit::AppendChar(char ch) {
    if (ch == '\b') {
        Backspace();
        return true;
    }
    const char p = previous_;
    const int n = Length();
    const bool operandDue = p == ' ' || IsIn(p, kOpenEnds) || (p == '-' && n != 0);
    if (operandDue && ch == ')') return false;
    if ((operandDue || p == '(') && (IsIn(ch, kOpenEnds) || (ch == '-' && n != 0))) return false;
    if (ch == '(' && IsDigitOrHex(p)) return false;
    if (IsDigitOrHex(ch) && p == ')') return false;
    if (ch == ')' && !HasOpenBracket()) return false;
    if (ch == '.' && !IsDigitOrHex(p)) return false;
    if (p == '.' && !IsDigitOrHex(ch)) return false;
    if (n >= kMaxLength) return false;
    Append(ch);
    return true;
}

void CCalcEdit::Backspace() {
    if (text_.empty()) return;
    text_.pop_back();
    previous_ = text_.empty() ? ' ' : text_.back();
}

// The length is taken once, before the text shrinks: "2+Sin(" loses four characters and leaves
// "2+".
void CCalcEdit::DeleteToken() {
    for (int k = TrailingTokenLength(true); k > 0; --k) Backspace();
}

// `withNames` adds Pi and Ans. Evaluate passes false, because it strips an ending longer than one
// character as an unfinished call, while a closing Pi or Ans is a complete operand.
int CCalcEdit::TrailingTokenLength(bool withNames) const {
    for (const char* name : {"sin", "cos", "tan", "cot", "abs"})
        if (EndsWithCall(text_, name)) return 4;
    for (const char* name : {"ln", "lg"})
        if (EndsWithCall(text_, name)) return 3;
    if (withNames && !text_.empty() && text_.back() != '(') {
        const size_t n = text_.size();
        if (n >= 2 && Lower(text_[n - 1]) == 'i' && Lower(text_[n - 2]) == 'p') return 2;
        if (n >= 3 && Lower(text_[n - 1]) == 's' && Lower(text_[n - 2]) == 'n' && Lower(text_[n - 3]) == 'a')
            return 3;
    }
    return 1;
}

bool CCalcEdit::HasOpenBracket() const {
    int open = 0, close = 0;
    for (size_t i = 0; i < text_.size(); ++i) {
        // A "(" at the very end is not counted, so a ")" right after a lone "(" is refused.
        if (text_[i] == '(' && i + 1 != text_.size()) ++open;
        if (text_[i] == ')') ++close;
    }
    return open > close;
}

void CCalcEdit::SetExpression(const std::string& text) {
    text_ = text.substr(0, kMaxLength);
}

// ---- CCalculatorEngine ----

CCalculatorEngine::CCalculatorEngine() = default;

void CCalculatorEngine::ClearExpression() {
    edit_.ResetExpression();
}

void CCalculatorEngine::ClearAll() {
    ClearExpression();
    memory_ = 0;
    memoryText_ = L"0";
}

void CCalculatorEngine::MemoryAdd() {
    // Evaluated first, so that the text now in the field counts. An empty field evaluates to 0 and
    // leaves the memory as it was.
    Evaluate();
    memory_ += ans_;
    memoryText_ = FormatNumber(memory_);
}

void CCalculatorEngine::Evaluate() {
    // 1-2: the expression and the brackets still to close.
    const std::string& text = edit_.Text();
    // A final "(" is left out, because step 4 strips it. "2*(3+4" has one missing and becomes
    // "2*(3+4)".
    int missing = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(' && i + 1 != text.size()) ++missing;
        if (text[i] == ')') --missing;
    }
    const bool tooLong = missing > 0 && edit_.Length() + missing >= CCalcEdit::kMaxLength;
    // 3: the work text, cut at the first line end.
    std::string work = text.empty() ? "0" : text.substr(0, CCalcEdit::kMaxLength);
    work = work.substr(0, work.find_first_of("\r\n"));
    // 4: a dangling operator, point, opener or function opener goes, from the field too.
    int w = edit_.TrailingTokenLength(false);
    // "5+Sin(" loses four characters as a call opener, then the plus with `w` back at 1, and "5"
    // remains. DeleteToken does the same in the field.
    while (!work.empty() && (IsIn(work.back(), "%*+./^-(") || w > 1)) {
        work.erase(work.size() - std::min<size_t>(size_t(w), work.size()));
        w = 1;
        edit_.DeleteToken();
    }
    // 5: the missing brackets, in the work text and the field.
    for (int k = 0; k < missing; ++k) {
        if (int(work.size()) < CCalcEdit::kMaxLength) work += ')';
        edit_.Offer(')');
    }
    if (tooLong) {
        resultLine_ = L"Error";
        return;
    }
    // 6-9.
    if (!SubstituteFunctions(work)) {
        resultLine_ = L"Error";
        return;
    }
    // On 0 the result line already holds the division message from EvaluatePostfix.
    if (EvaluatePostfix(ToPostfix(work), ans_) == 1) resultLine_ = L"=" + FormatNumber(ans_);
}

// Replaces calls by their values, innermost first: "Sin(Cos(0)+1)" becomes "Sin(1+1)". A pass
// removes one call, so the loop ends.
bool CCalculatorEngine::SubstituteFunctions(std::string& work) {
    while (true) {
        const std::optional<Call> call = InnermostCall(work);
        if (!call) return true;
        // ans_ serves as scratch for the argument and is put back, so that an "Ans" further on
        // still means the previous result.
        const double savedAns = ans_;
        if (EvaluatePostfix(ToPostfix(work.substr(call->argument, call->end - call->argument)), ans_) == 0) ans_ = 0;
        double value = Apply(call->function, ans_, angleFactor_);
        ans_ = savedAns;
        if (!std::isfinite(value)) return false;
        // Rounding leftovers, such as about 6e-17 for the cosine of a right angle, become 0; so
        // does any other result this small.
        if (value > -0.002 && value < 0.002) value = 0;
        work.replace(call->nameStart, call->end + 1 - call->nameStart, FormatGeneral(value));
    }
}

// Operators wait on the stack until one that binds no tighter arrives: "2+3*4" gives 2 3 4 * +.
// Characters that fit no case are skipped without an error.
std::vector<CalcToken> CCalculatorEngine::ToPostfix(const std::string& work) const {
    std::vector<CalcToken> out;
    std::string stack;  // operators and "(", top at the back
    auto emit = [&out](char op) { out.push_back({CalcToken::Operator, std::string(1, op)}); };
    auto popWhile = [&](auto keep) {
        while (!stack.empty() && keep(stack.back())) {
            emit(stack.back());
            stack.pop_back();
        }
    };
    const bool hex = base_ == 16;
    for (size_t i = 0; i < work.size();) {
        const char c = work[i];
        const bool startsAns = c == 'A' && work.compare(i, 3, "Ans") == 0;
        if (IsDigit(c) || c == '.' || (hex && IsHexLetter(c)) || (c == 'A' && !startsAns)) {
            const bool takesLetters = hex || c == 'A';
            size_t end = i;
            while (end < work.size() &&
                   (IsDigit(work[end]) || work[end] == '.' || (takesLetters && IsHexLetter(work[end]))))
                ++end;
            out.push_back({CalcToken::Number, work.substr(i, end - i)});
            i = end;
            continue;
        }
        if (startsAns) {
            out.push_back({CalcToken::Constant, "Ans"});
            i += 3;
            continue;
        }
        if (c == 'P') {
            if (i + 1 < work.size() && Lower(work[i + 1]) == 'i') {
                out.push_back({CalcToken::Constant, "Pi"});
                i += 2;
            } else {
                ++i;
            }
            continue;
        }
        if (c == 'M') out.push_back({CalcToken::Constant, "M"});
        if (c == 'e' && !hex) out.push_back({CalcToken::Constant, "e"});
        if (c == 'E') out.push_back({CalcToken::Constant, "e"});  // in base 16 "E" starts a number above
        if (c == '(') stack += '(';
        if (c == ')') {
            popWhile([](char top) { return top != '('; });
            if (!stack.empty()) stack.pop_back();
        }
        if (c == '+' || c == '-') {
            // A leading sign works on a 0 put before it: "(-5)" is read as 0 5 -.
            if (i == 0 || work[i - 1] == '(') out.push_back({CalcToken::Number, "0"});
            popWhile([](char top) { return top != '('; });
            stack += c;
        }
        if (c == '*' || c == '/' || c == '^' || c == '%') {
            const int mine = Precedence(c);
            // With >= equal operators group from the left: 8/4/2 is (8/4)/2 = 1, and 2^3^2 is 8^2
            // = 64.
            popWhile([mine](char top) { return top != '(' && Precedence(top) >= mine; });
            stack += c;
        }
        ++i;
    }
    popWhile([](char) { return true; });
    // A "(" left on the stack is no operator.
    std::erase_if(out, [](const CalcToken& t) { return t.kind == CalcToken::Operator && t.text == "("; });
    return out;
}

// Reads the digits as one whole number, then divides by the base once per digit after the point:
// "1A.8" in base 16 is 424 / 16 = 26.5.
double CCalculatorEngine::ReadNumber(const std::string& digits) const {
    double value = 0;
    int afterPoint = -1;
    for (char c : digits) {
        if (afterPoint >= 0) ++afterPoint;
        if (c == '.') {
            if (afterPoint < 0) afterPoint = 0;
            continue;
        }
        value = value * base_ + (IsDigit(c) ? c - '0' : c - 'A' + 10);
    }
    return afterPoint > 0 ? value / std::pow(double(base_), afterPoint) : value;
}

int CCalculatorEngine::EvaluatePostfix(const std::vector<CalcToken>& tokens, double& out) {
    constexpr int kPlaces = 101;
    // values[0] is a zero floor below the first pushed value, so an empty token list yields 0.
    double values[kPlaces] = {};
    int top = 0;
    auto push = [&](double v) {
        if (top + 1 < kPlaces) values[++top] = v;
    };
    for (const CalcToken& t : tokens) {
        if (t.kind == CalcToken::Number) {
            push(ReadNumber(t.text));
        } else if (t.kind == CalcToken::Constant) {
            push(t.text == "e" ? 2.718281828459 : t.text == "Pi" ? 3.1415926535898 : t.text == "Ans" ? ans_ : memory_);
        } else if (top > 0) {
            const double a = values[top - 1], b = values[top];
            const char op = t.text[0];
            // `%` works on unsigned 32-bit integer parts: 7.9 % 4.2 is 3, and a divisor of 0.5
            // counts as zero. An infinite divisor gives NaN, which FormatNumber shows as "Error".
            const std::optional<uint32_t> wa = Whole32(a), wb = Whole32(b);
            if ((op == '/' && b == 0) || (op == '%' && wb == 0u)) {
                resultLine_ = GetText(L"ZeroErr");
                out = 0;
                return 0;
            }
            double r = 0;
            switch (op) {
                case '+': r = a + b; break;
                case '-': r = a - b; break;
                case '*': r = a * b; break;
                case '/': r = a / b; break;
                case '^': r = std::pow(a, b); break;
                default: r = wa && wb ? double(*wa % *wb) : std::nan(""); break;
            }
            values[--top] = r;
        }
    }
    out = values[top];
    return 1;
}

std::wstring CCalculatorEngine::FormatNumber(double x) const {
    // Zero would never leave the first scaling loop below, nor infinity the second, so both return
    // before them.
    if (x == 0) return L"0";
    std::wstring sign;
    if (x < 0) {
        sign = L"-";
        x = -x;
    }
    if (!std::isfinite(x)) return L"Error";
    const int b = base_;
    int f = 0;
    // Scales to a fraction below 1 with value = x * base^f: 26 in base 16 becomes 0.1015625 with f
    // = 2.
    while (x < 1) {
        x *= b;
        --f;
    }
    while (x >= 1) {
        x /= b;
        ++f;
    }
    if (b == 16) {
        std::wstring out = sign, exponent;
        if (f > 20 || f < -1) {
            exponent = L"e" + std::to_wstring(f);
            out += L"0.";
        } else if (f == 0) {
            out += L"0.";
        } else if (f == -1) {
            out += L"0.0";  // the value is a sixteenth of the normalised digits
        }
        for (int written = 0; written < 21;) {
            x *= 16;
            const int digit = int(x);
            x -= digit;
            out += L"0123456789ABCDEF"[digit];
            // The point goes in after `f` digits unless what is left is negligible: 26 writes 1
            // and A, has 0 left and stops at "1A".
            if (++written == f) {
                if (x <= 0.001) break;
                out += L'.';
            }
        }
        return out + exponent;
    }
    // The base's digits are packed as if they were decimal. 5 in base 2 is 0.625 with f = 3; its
    // digits 1, 0, 1 give 0.101, and times 10^3 that prints as 101.
    double digits = 0;
    for (int k = 0; k < 21; ++k) {
        x *= b;
        const int digit = int(x);
        x -= digit;
        digits = digits * 10 + digit;
    }
    double q = digits / 1e21 * std::pow(10.0, f);
    if (!sign.empty()) q = -q;
    std::string text = FormatFixed(q);
    if (text.size() > 30) text = FormatGeneral(q);
    return TrimNumberText(Widen(text));
}

void CCalculatorEngine::SetBase(int base) {
    static constexpr struct {
        int base, mode;
    } kModes[] = {{2, CCalcEdit::FILTER_BINARY}, {8, CCalcEdit::FILTER_OCTAL}, {10, CCalcEdit::FILTER_DECIMAL},
                  {16, CCalcEdit::FILTER_HEXADECIMAL}};
    for (const auto& m : kModes)
        if (m.base == base) edit_.filterMode = m.mode;
    std::string text = edit_.Text();
    if (!text.empty()) {
        // The text has to be evaluated under the old base, while FormatNumber below needs the new
        // one already in place.
        Evaluate();
        base_ = base;
        if (base == 10) {
            const std::wstring formatted = FormatNumber(ans_);
            text.assign(formatted.begin(), formatted.end());
        } else {
            // A value with no integer part (after 10^400, say) leaves the field empty.
            const std::optional<uint32_t> value = Whole32(ans_);
            text.clear();
            // Digits come out lowest first, so they go in at the front: 10 in base 2 gives 1010.
            // The fraction is dropped, and -1 in base 16 is FFFFFFFF. Testing at the end of the
            // loop lets 0 write its one digit.
            for (uint32_t whole = value.value_or(0); value;) {
                text.insert(text.begin(), "0123456789ABCDEF"[whole % uint32_t(base)]);
                whole /= uint32_t(base);
                if (!whole) break;
            }
        }
    }
    base_ = base;
    edit_.SetExpression(text);
}

}  // namespace gadgetry
