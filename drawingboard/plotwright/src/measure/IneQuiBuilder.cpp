/*
 * Turns a text such as "1<x<=5,x!=7" into one region figure holding an inequality for each term
 * that can be read. build normalises the whole text, cuts it at commas and hands each piece to
 * parseIneTerm, which splits it into operand and operator runs and lets rangeTerm or singleTerm
 * judge them. addTerm then makes the inequality from the resulting IneTerm; it uses the region
 * that build has set, so it must not run before that.
 */
#include "measure/IneQuiBuilder.h"

#include <figcore/Axes.h>
#include <figcore/GShapeMgr.h>
#include <figcore/Inequalities.h>
#include <oscore/Text.h>

#include <array>
#include <vector>

namespace plotwright {
namespace {

// One spelling to replace; gbk tells which encoding the bytes belong to, so a UTF-8 text is not
// matched against the GBK pairs, nor the other way round.
struct WideSign {
    bool gbk;
    std::string_view bytes;
    std::string_view ascii;
};

// ≠ ≤ ≥ in UTF-8 and in GBK (the code page of the board's texts).
constexpr std::array<WideSign, 6> kWideSigns{{{false, "\xE2\x89\xA0", "!="},
                                              {false, "\xE2\x89\xA4", "<="},
                                              {false, "\xE2\x89\xA5", ">="},
                                              {true, "\xA1\xD9", "!="},
                                              {true, "\xA1\xDC", "<="},
                                              {true, "\xA1\xDD", ">="}}};

bool isOperatorChar(char c) { return c == '!' || c == '<' || c == '=' || c == '>'; }

bool oneOf(std::string_view op, std::initializer_list<std::string_view> set) {
    for (std::string_view s : set)
        if (op == s) return true;
    return false;
}

bool isLess(std::string_view op) { return oneOf(op, {"<", "<=", "=<"}); }
bool isGreater(std::string_view op) { return oneOf(op, {">", ">=", "=>"}); }
bool isEqual(std::string_view op) { return oneOf(op, {"!=", "==", "="}); }
// "!=" is not among the strict operators, so singleTerm tests for it separately.
bool isStrict(std::string_view op) { return op == "<" || op == ">"; }

// The term without spaces as alternating runs: operand A, operator 1, operand B, operator 2, operand C.
std::array<std::string, 5> readRuns(std::string_view term) {
    std::array<std::string, 5> runs;
    size_t slot = 0;
    // For "-3<x<=2" the runs are -3, <, x, <= and 2. A term that starts with an operator leaves
    // slot 0 empty, which singleTerm rejects as a missing expression.
    for (char c : term) {
        if (c == ' ') continue;
        bool op = isOperatorChar(c);
        // Operands sit in the even slots, operators in the odd ones.
        if (op != (slot % 2 == 1)) ++slot;
        if (slot >= runs.size()) break;
        runs[slot] += c;
    }
    return runs;
}

// "-3<x<=2" gives kind 3 with "-3" and "2", closed1 0 and closed2 1. The middle operand must be
// exactly x, so "1<2x<6" gives nothing.
std::optional<IneTerm> rangeTerm(const std::array<std::string, 5>& r) {
    if (r[2] != "x" || !(isLess(r[1]) || isGreater(r[1]))) return std::nullopt;
    return IneTerm{3, r[0], r[4], isStrict(r[1]) ? 0 : 1, isStrict(r[3]) ? 0 : 1};
}

// The kind is told from x's side, so the operator is mirrored when x stands on the right: x>4 and
// 4<x both give kind 1 with the expression "4".
std::optional<IneTerm> singleTerm(const std::array<std::string, 5>& r) {
    bool xLeft = r[0] == "x";
    const std::string& expression = xLeft ? r[2] : r[0];
    if (expression.empty()) return std::nullopt;
    const std::string& op = r[1];
    int kind;
    if (isLess(op))
        kind = xLeft ? 2 : 1;
    else if (isGreater(op))
        kind = xLeft ? 1 : 2;
    else if (isEqual(op))
        kind = 0;
    else
        return std::nullopt;
    // x=3 and x!=3 share kind 0 and differ only here: the first is closed (1), the second open
    // (0).
    int closed = (isStrict(op) || op == "!=") ? 0 : 1;
    return IneTerm{kind, expression, {}, closed, 0};
}

}  // namespace

std::string normaliseIneText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const bool gbk = !os::IsValidUtf8(text);
    for (size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const WideSign& sign : kWideSigns) {
            if (sign.gbk != gbk) continue;
            // substr clips at the end of the text, so a sign cut short there just fails to match.
            if (text.substr(i, sign.bytes.size()) == sign.bytes) {
                out += sign.ascii;
                i += sign.bytes.size();
                replaced = true;
                break;
            }
        }
        if (replaced) continue;
        char c = text[i++];
        out += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
        // A GBK character's second byte may be an ASCII letter: it stays as it is.
        if (gbk && (unsigned char)c >= 0x81 && i < text.size()) out += text[i++];
    }
    return out;
}

std::optional<IneTerm> parseIneTerm(std::string_view term) {
    std::string text = normaliseIneText(term);
    // The limit applies to the normalised text with its spaces still in, and a ≤ already counts as
    // two characters.
    if (text.size() > kIneTermLimit) return std::nullopt;
    std::array<std::string, 5> runs = readRuns(text);
    if (!runs[4].empty()) return rangeTerm(runs);
    if (!runs[2].empty()) return singleTerm(runs);
    return std::nullopt;
}

GSIneShape* CIneQuiBuilder::build(std::string_view text) {
    region = dynamic_cast<GSIneShape*>(GShape::createShape(90));
    if (!region) return nullptr;
    page->addShape(region, false);
    if (system) {
        region->setHost(system);
        system->addRelatingShape(region);
    }
    region->setPersType(2);
    region->setOrxis(origin);
    region->setRate(xRate);
    std::string all = normaliseIneText(text);
    size_t start = 0;
    // With no comma left, comma becomes all.size(), so start ends at all.size() + 1 and the loop
    // stops. A trailing comma gives one last empty piece, which parses to nothing.
    while (start <= all.size()) {
        size_t comma = all.find(',', start);
        if (comma == std::string::npos) comma = all.size();
        if (auto term = parseIneTerm(std::string_view(all).substr(start, comma - start))) addTerm(*term);
        start = comma + 1;
    }
    return region;
}

void CIneQuiBuilder::addTerm(const IneTerm& term) {
    GSInequality* inequality = GSInequality::createInequality(term.kind);
    if (!inequality) return;
    region->addInequality(inequality);
    region->TransFun(page, term.first.c_str());
    inequality->setExpStr(term.first.c_str());
    // A range carries a second expression and a flag for each end; a GSInePoint takes the first
    // expression and closed1 only.
    if (auto* range = dynamic_cast<GSIneRangeLine*>(inequality)) {
        region->TransFun(page, term.second.c_str());
        range->setExpStr2(term.second.c_str());
        range->setVR1(term.closed1);
        range->setVR2(term.closed2);
    } else if (auto* single = dynamic_cast<GSInePoint*>(inequality)) {
        single->setVR(term.closed1);
    }
    // This comes last, when the expressions and end flags are already in the inequality.
    inequality->calSelfPoint();
}

}  // namespace plotwright
