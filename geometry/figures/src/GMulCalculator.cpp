#include "figcore/GMulCalculator.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

const double kPiValue = 3.141592502593994;
const char kPiSign[] = "\xA6\xD0";

void lowerInPlace(char* text) {
    for (char* p = text; *p; ++p)
        if (*p >= 'A' && *p <= 'Z') *p = char(*p - 'A' + 'a');
}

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
    for (ValMap* entry : variables) delete entry;
    variables.clear();
}

void GMulCalculator::beginText(char* text) {
    input = text;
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
    ownedText = text ? text : "";
    lowerInPlace(ownedText.data());
    beginText(text ? ownedText.data() : nullptr);
}

double GMulCalculator::Engine(char* text) {
    if (text) lowerInPlace(text);
    beginText(text);
    return evaluate();
}

double GMulCalculator::Engine(const char* text) {
    ownedText = text ? text : "";
    lowerInPlace(ownedText.data());
    beginText(text ? ownedText.data() : nullptr);
    return evaluate();
}

void GMulCalculator::SetMap(const char* name, double value) {
    for (ValMap* entry : variables) {
        if (entry->name == name) {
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
        if (entry->name == name) return entry->value;
    AddMap(name, 0.0);
    return 0.0;
}

double GMulCalculator::transe(const char* name, double x) {
    if (std::strcmp(name, "abs") == 0) return std::fabs(x);
    if (std::strcmp(name, "sin") == 0) return std::sin(x);
    if (std::strcmp(name, "cos") == 0) return std::cos(x);
    if (std::strcmp(name, "tan") == 0) return std::tan(x);
    if (std::strcmp(name, "rand") == 0) {
        // A remainder by zero is undefined: an argument whose integer part is 0 gives 0.
        const double whole = std::trunc(x);
        if (!(std::fabs(whole) >= 1.0) || std::fabs(whole) > 2147483647.0) return 0.0;
        return double(std::rand() % int(whole));
    }
    if (std::strcmp(name, "exp") == 0) return std::exp(x);
    if (std::strcmp(name, "sqrt") == 0) return std::sqrt(x);
    // "ln" is the base-10 logarithm too, as stored documents expect.
    if (std::strcmp(name, "lg") == 0 || std::strcmp(name, "log") == 0 || std::strcmp(name, "ln") == 0)
        return std::log10(x);
    return 0.0;
}

double GMulCalculator::error(const std::string&) {
    return 1.0;
}

GMulCalculator::OperationType GMulCalculator::GetOpType() {
    while (*input && isSpace(*input)) ++input;
    const char c = *input;
    if (c == '\0') return curType = END;
    ++input;
    switch (c) {
        case '(':
        case ')':
        case '*':
        case '+':
        case '-':
        case '/':
        case ';':
        case '=':
        case '^':
            return curType = OperationType(c);
        default:
            break;
    }
    if ((c >= '0' && c <= '9') || c == '.') {
        if (numberLength < kTextLimit) numberText[numberLength] = c;
        if (numberLength <= kTextLimit) ++numberLength;
        return curType = NUMBER;
    }
    if (isLetter(c)) {
        if (nameLength < kTextLimit) nameText[nameLength] = c;
        if (nameLength <= kTextLimit) ++nameLength;
        return curType = NAME;
    }
    return curType = PRINT;
}

double GMulCalculator::expr(bool get) {
    double value = term(get);
    for (;;) {
        if (curType == PLUS)
            value = term(true) + value;
        else if (curType == MINUS)
            value = value - term(true);
        else
            return value;
    }
}

double GMulCalculator::term(bool get) {
    double value = exponent(get);
    for (;;) {
        if (curType == MUL) {
            value = exponent(true) * value;
        } else if (curType == DIV) {
            const double divisor = exponent(true);
            if (divisor == 0.0 || std::isnan(divisor)) return error("devide by 0.");
            value = value / divisor;
        } else {
            return value;
        }
    }
}

double GMulCalculator::exponent(bool get) {
    double value = prim(get);
    while (curType == POWER) {
        const double p = prim(true);
        value = (p < 1.0 && value < 0.0) ? -std::pow(-value, p) : std::pow(value, p);
    }
    return value;
}

double GMulCalculator::prim(bool get) {
    if (get) GetOpType();
    switch (curType) {
        case NUMBER: {
            while (GetOpType() == NUMBER) {
            }
            const bool tooLong = numberLength > kTextLimit;
            numberText[tooLong ? kTextLimit : numberLength] = '\0';
            const double value = cNumber(numberText);
            std::memset(numberText, 0, sizeof numberText);
            numberLength = 0;
            return tooLong ? error("number too long") : value;
        }
        case NAME: {
            while (GetOpType() == NAME) {
            }
            const bool tooLong = nameLength > kTextLimit;
            nameText[tooLong ? kTextLimit : nameLength] = '\0';
            if (curType == LP) {
                char function[sizeof nameText];
                std::memcpy(function, nameText, sizeof nameText);
                std::memset(nameText, 0, sizeof nameText);
                nameLength = 0;
                const double argument = expr(true);
                const double value = tooLong ? error("name too long") : transe(function, argument);
                if (curType == RP) {
                    GetOpType();
                    return value;
                }
                return error(")expected");
            }
            const double value = tooLong ? error("name too long") : findTable(nameText);
            std::memset(nameText, 0, sizeof nameText);
            nameLength = 0;
            return value;
        }
        case LP: {
            const double value = expr(true);
            if (curType == RP) {
                GetOpType();
                return value;
            }
            return error(")expected");
        }
        case MINUS:
            return -prim(true);
        default:
            return error("primary expected");
    }
}

double GMulCalculator::evaluate() {
    if (!input) return error("no pass check!");
    double result = 0.0;
    for (;;) {
        GetOpType();
        if (curType == PRINT) continue;
        result = expr(false);
        if (curType == END) return result;
    }
}
