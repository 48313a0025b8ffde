#include <numerant/Calculator.h>
#include <numerant/ExpressionGrammar.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <typeinfo>

namespace {

// The single-precision pi widened to double, as every text sees it.
const double kPiValue = double(3.1415925f);

using numerant::lowerInPlace;
using numerant::sameName;

std::string lowered(const char* text) {
    std::string copy(text ? text : "");
    lowerInPlace(copy.data());
    return copy;
}

bool isSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool isLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

double toNumber(const char* digits) {
    return std::atof(digits);
}

using namespace numerant::functions;

numerant::ExpressionDialect::Function function(const char* name) {
    static const numerant::NamedFunction kFunctions[] = {
        {"sin", sine}, {"cos", cosine}, {"tan", tangent}, {"exp", exponential}, {"sqrt", squareRoot}};
    for (const auto& f : kFunctions)
        if (std::strcmp(name, f.name) == 0) return {f.apply, true};
    return {nullptr, true};
}

const numerant::ExpressionDialect kDialect{false, false, false, isSpace, isLetter, toNumber, function};

using Grammar = numerant::ExpressionGrammar<GCalculator>;

}  // namespace

GCalculator::GCalculator()
    : input(nullptr), curType(PRINT), numberText{}, numberLength(0), nameText{}, nameLength(0) {}

GCalculator::GCalculator(const GCalculator& other) : GCalculator() {
    copyFrom(other);
}

GCalculator& GCalculator::operator=(const GCalculator& other) {
    if (this != &other) {
        clearVariables();
        copyFrom(other);
    }
    return *this;
}

GCalculator::~GCalculator() {
    clearVariables();
}

void GCalculator::copyFrom(const GCalculator& other) {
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

void GCalculator::clearVariables() {
    compiled.clear();
    keptCompiled = false;
    for (ValMap* entry : variables) delete entry;
    variables.clear();
}

void GCalculator::beginText(char* text) {
    input = text;
    curType = PRINT;
    numberLength = 0;
    nameLength = 0;
}

void GCalculator::setString(char* text) {
    SetMap("pi", kPiValue);
    if (!text) {
        beginText(nullptr);
        return;
    }
    lowerInPlace(text);
    beginText(text);
}

void GCalculator::setString(const char* text) {
    SetMap("pi", kPiValue);
    if (!text) {
        beginText(nullptr);
        return;
    }
    if (!numerant::lowersTo(text, ownedText)) {
        ownedText = lowered(text);
        keptCompiled = false;
    }
    beginText(ownedText.data());
}

void GCalculator::SetMap(const char* name, double value) {
    for (ValMap* entry : variables) {
        if (sameName(entry->name, name)) {
            entry->value = value;
            return;
        }
    }
    AddMap(name, value);
}

void GCalculator::SetMap(char* name, double value) {
    for (ValMap* entry : variables) {
        if (sameName(entry->name, name)) {
            entry->value = value;
            return;
        }
    }
    AddMap(name, value);
}

void GCalculator::AddMap(char* name, double value) {
    lowerInPlace(name);
    variables.push_back(new ValMap{name, value});
}

void GCalculator::AddMap(const char* name, double value) {
    variables.push_back(new ValMap{lowered(name), value});
}

double GCalculator::findTable(const char* name) {
    for (const ValMap* entry : variables)
        if (sameName(entry->name, name)) return entry->value;
    AddMap(name, 0.0);
    return 0.0;
}

const double* GCalculator::placeOf(const char* name) const {
    if (typeid(*this) != typeid(GCalculator)) return nullptr;
    for (const ValMap* entry : variables)
        if (sameName(entry->name, name)) return &entry->value;
    return nullptr;
}

double GCalculator::lookupThunk(void* calculator, const char* name) {
    return static_cast<GCalculator*>(calculator)->findTable(name);
}

double GCalculator::transe(char* name, double x) {
    const numerant::ExpressionDialect::Function f = function(name);
    return f.apply ? f.apply(x) : 0.0;
}

double GCalculator::error(const std::string&) {
    return 1.0;
}

GCalculator::OperationType GCalculator::GetOpType() {
    Grammar(*this, kDialect).step();
    return curType;
}

double GCalculator::expr(bool get) {
    return Grammar(*this, kDialect).expr(get);
}

double GCalculator::term(bool get) {
    return Grammar(*this, kDialect).term(get);
}

double GCalculator::prim(bool get) {
    return Grammar(*this, kDialect).prim(get);
}

double GCalculator::Engine() {
    if (!input) return error("no pass check!");
    curType = PRINT;
    numberLength = 0;
    nameLength = 0;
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

double GCalculator::read(std::size_t length) {
    keptCompiled = false;  // the reading may record another program
    const bool record = *input && !compiled.isFor(input, length) && !compiled.refuses(input);
    return Grammar(*this, kDialect, record ? &compiled : nullptr).run();
}
