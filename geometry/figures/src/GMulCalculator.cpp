#include "figcore/GMulCalculator.h"

#include <numerant/ExpressionGrammar.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <typeinfo>

namespace {

using numerant::lowerInPlace;
using numerant::lowersTo;
using numerant::sameName;

const double kPiValue = 3.141592502593994;
const char kPiSign[] = "\xA6\xD0";

bool isLetter(char c) {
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
    std::from_chars(start, end, value);
    return value;
}

double absolute(double x) {
    return std::fabs(x);
}
using namespace numerant::functions;
double logarithm(double x) {
    return std::log10(x);
}
double naturalLogarithm(double x) {
    return std::log(x);
}

// A remainder by zero is undefined: an argument whose integer part is 0 gives 0.
double randomBelow(double x) {
    const double whole = std::trunc(x);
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
    return {nullptr, true};
}

const numerant::ExpressionDialect kDialect{true, true, true, isSpace, isLetter, cNumber, function};

using Grammar = numerant::ExpressionGrammar<GMulCalculator>;

}  // namespace

GMulCalculator::GMulCalculator()
    : input(nullptr), curType(PRINT), numberText{}, numberLength(0), nameText{}, nameLength(0) {
    SetMap("pi", kPiValue);
}

GMulCalculator::GMulCalculator(const GMulCalculator& other)
    : input(nullptr), curType(PRINT), numberText{}, numberLength(0), nameText{}, nameLength(0) {
    copyFrom(other);
}

GMulCalculator& GMulCalculator::operator=(const GMulCalculator& other) {
    if (this != &other) {
        clearVariables();
        copyFrom(other);
    }
    return *this;
}

GMulCalculator::~GMulCalculator() {
    clearVariables();
}

void GMulCalculator::copyFrom(const GMulCalculator& other) {
    ownedText = other.ownedText;
    const bool intoOwned = other.input && !other.ownedText.empty() && other.input >= other.ownedText.data() &&
                           other.input <= other.ownedText.data() + other.ownedText.size();
    input = intoOwned ? ownedText.data() + (other.input - other.ownedText.data()) : other.input;
    curType = other.curType;
    std::memcpy(numberText, other.numberText, sizeof numberText);
    numberLength = other.numberLength;
    std::memcpy(nameText, other.nameText, sizeof nameText);
    nameLength = other.nameLength;
    for (const ValMap* entry : other.variables) variables.push_back(new ValMap(*entry));
}

void GMulCalculator::clearVariables() {
    compiled.clear();
    keptCompiled = false;
    for (ValMap* entry : variables) delete entry;
    variables.clear();
}

void GMulCalculator::beginText(char* text) {
    input = text;
    textStart = text;
    fault_.reset();
    curType = PRINT;
    numberLength = 0;
    nameLength = 0;
}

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
    beginText(text ? ownedText.data() : nullptr);
}

void GMulCalculator::keep(const char* text) {
    ownedText = text ? text : "";
    lowerInPlace(ownedText.data());
    keptCompiled = false;
}

double GMulCalculator::Engine(char* text) {
    if (text) lowerInPlace(text);
    beginText(text);
    return evaluate();
}

double GMulCalculator::Engine(const char* text) {
    // A text evaluated again (a graph's samples) is usually the one already kept.
    if (!lowersTo(text ? text : "", ownedText)) keep(text);
    beginText(text ? ownedText.data() : nullptr);
    return evaluate();
}

void GMulCalculator::SetMap(const char* name, double value) {
    for (ValMap* entry : variables) {
        if (sameName(entry->name, name)) {
            entry->value = value;
            return;
        }
    }
    AddMap(name, value);
}

void GMulCalculator::AddMap(const char* name, double value) {
    std::string lowered(name ? name : "");
    lowerInPlace(lowered.data());
    variables.push_back(new ValMap{lowered, value});
}

double GMulCalculator::findTable(const char* name) {
    for (const ValMap* entry : variables)
        if (sameName(entry->name, name)) return entry->value;
    AddMap(name, 0.0);
    return 0.0;
}

const double* GMulCalculator::placeOf(const char* name) const {
    if (typeid(*this) != typeid(GMulCalculator)) return nullptr;
    for (const ValMap* entry : variables)
        if (sameName(entry->name, name)) return &entry->value;
    return nullptr;
}

double GMulCalculator::lookupThunk(void* calculator, const char* name) {
    return static_cast<GMulCalculator*>(calculator)->findTable(name);
}

double GMulCalculator::transe(const char* name, double x) {
    const numerant::ExpressionDialect::Function f = function(name);
    return f.apply ? f.apply(x) : 0.0;
}

double GMulCalculator::error(const std::string& message) {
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
    // The kept copy's length is known, and once checked whether the program is its own; a caller's text
    // is measured and compared each time.
    const bool kept = input == ownedText.data();
    const std::size_t length = kept ? ownedText.size() : std::strlen(input);
    if (kept && !keptCompiled) keptCompiled = compiled.isFor(input, length);
    double result = 0.0;
    if ((kept ? keptCompiled : compiled.isFor(input, length)) && compiled.run(result, this, lookupThunk)) {
        input += compiled.length();  // where reading the text would have stopped
        curType = END;
        return result;
    }
    return read(length);
}

double GMulCalculator::read(std::size_t length) {
    keptCompiled = false;  // the reading may record another program
    const bool record = *input && !compiled.isFor(input, length) && !compiled.refuses(input);
    return Grammar(*this, kDialect, record ? &compiled : nullptr).run();
}
