/*
 * Evaluates arithmetic text by running a shared expression grammar over this object's state.
 * setString and Engine both pass the text to beginText, which also forgets the previous fault;
 * Engine then evaluates at once, while setString leaves that to a later evaluate. The grammar
 * objects are temporaries, so what must last between parsing calls lives in the calculator. Errors
 * do not throw: the first one is stored with its position and a number is returned.
 */
#include "figcore/GMulCalculator.h"

#include <numerant/ExpressionGrammar.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

using numerant::lowerInPlace;

// Agrees with pi as far as 3.141592, so a more exact constant would change results.
const double kPiValue = 3.141592502593994;
const char kPiSign[] = "\xA6\xD0";

bool isLetter(char c) {
    // The cast matters where char is signed: bytes above 127 would be negative and fail the last
    // test. Both bytes of kPiSign are in that range and so count as letters.
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || byte > 127;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// strtod in the C locale: the longest valid prefix, 0 when there is none (as atof gives).
double cNumber(const char* text) {
    double value = 0.0;
    const char* end = text + std::strlen(text);
    const char* start = text;
    if (*start == '.') {  // from_chars wants a digit first; ".5" is 0.5 as atof reads it
        std::string padded = std::string("0") + text;
        std::from_chars(padded.data(), padded.data() + padded.size(), value);
        return value;
    }
    // Without a match from_chars leaves value alone, so the initial 0.0 is the answer.
    std::from_chars(start, end, value);
    return value;
}

double absolute(double x) {
    return std::fabs(x);
}
using namespace numerant::functions;
// Base 10, and reached by both "lg" and "log"; the natural logarithm is "ln".
double logarithm(double x) {
    return std::log10(x);
}
double naturalLogarithm(double x) {
    return std::log(x);
}

// A remainder by zero is undefined: an argument whose integer part is 0 gives 0.
double randomBelow(double x) {
    const double whole = std::trunc(x);
    // The negated comparison also catches NaN, and the upper bound keeps the cast to int defined.
    // For 6.9 the integer part is 6 and the result lies in 0 to 5.
    if (!(std::fabs(whole) >= 1.0) || std::fabs(whole) > 2147483647.0) return 0.0;
    return double(std::rand() % int(whole));
}

numerant::ExpressionDialect::Function function(const char* name) {
    static const numerant::NamedFunction kFunctions[] = {
        {"abs", absolute},    {"sin", sine},     {"cos", cosine},    {"tan", tangent}, {"exp", exponential},
        {"sqrt", squareRoot}, {"lg", logarithm}, {"log", logarithm}, {"ln", naturalLogarithm}};
    if (std::strcmp(name, "rand") == 0) return {randomBelow, false};
    for (const auto& f : kFunctions)
        if (std::strcmp(name, f.name) == 0) return {f.apply, true};
    // A null function pointer marks an unknown name; transe tests for it.
    return {nullptr, true};
}

const numerant::ExpressionDialect kDialect{true, true, true, isSpace, isLetter, cNumber, function};

using Grammar = numerant::ExpressionGrammar<GMulCalculator>;

}  // namespace

GMulCalculator::GMulCalculator() {
    SetMap("pi", kPiValue);
}

void GMulCalculator::beginText(char* text) {
    CalculatorCore::beginText(text);
    // The start is kept so that error can turn the read position into an offset.
    textStart = text;
    fault_.reset();
}

// Lowers the caller's buffer in place and parses from it, so it must be writable and outlive the
// evaluation. The pi names are set again for each text here, which Engine does not do.
void GMulCalculator::setString(char* text) {
    SetMap("pi", kPiValue);
    SetMap(kPiSign, kPiValue);
    if (text) lowerInPlace(text);
    beginText(text);
}

void GMulCalculator::setString(const char* text) {
    SetMap("pi", kPiValue);
    SetMap(kPiSign, kPiValue);
    keep(text);
    beginText(text ? keptText() : nullptr);
}

double GMulCalculator::Engine(char* text) {
    if (text) lowerInPlace(text);
    beginText(text);
    return evaluate();
}

double GMulCalculator::Engine(const char* text) {
    // A text evaluated again (a graph's samples) is usually the one already kept.
    keep(text);
    beginText(text ? keptText() : nullptr);
    return evaluate();
}

double GMulCalculator::transe(const char* name, double x) {
    const numerant::ExpressionDialect::Function f = function(name);
    return f.apply ? f.apply(x) : 0.0;
}

double GMulCalculator::error(const std::string& message) {
    // Later errors do not replace the first. With input four characters past textStart the stored
    // offset is 4; without a text it is 0.
    if (!fault_) fault_ = Fault{message, input && textStart ? std::size_t(input - textStart) : 0};
    return 1.0;
}

GMulCalculator::OperationType GMulCalculator::GetOpType() {
    Grammar(*this, kDialect).step();
    return curType;
}

double GMulCalculator::expr(bool get) {
    return Grammar(*this, kDialect).expr(get);
}

double GMulCalculator::term(bool get) {
    return Grammar(*this, kDialect).term(get);
}

double GMulCalculator::exponent(bool get) {
    return Grammar(*this, kDialect).exponent(get);
}

double GMulCalculator::prim(bool get) {
    return Grammar(*this, kDialect).prim(get);
}

double GMulCalculator::evaluate() {
    if (!input) return error("no pass check!");
    return runText(kDialect);
}
