#include <numerant/Calculator.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// The single-precision pi widened to double, as every text sees it.
const double kPiValue = double(3.1415925f);

void lowerInPlace(char* text) {
    for (char* p = text; *p; ++p)
        if (*p >= 'A' && *p <= 'Z') *p = char(*p - 'A' + 'a');
}

std::string lowered(const char* text) {
    std::string copy(text ? text : "");
    lowerInPlace(copy.data());
    return copy;
}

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
    ownedText = lowered(text);
    beginText(ownedText.data());
}

void GCalculator::SetMap(const char* name, double value) {
    for (ValMap* entry : variables) {
        if (entry->name == name) {
            entry->value = value;
            return;
        }
    }
    AddMap(name, value);
}

void GCalculator::SetMap(char* name, double value) {
    for (ValMap* entry : variables) {
        if (entry->name == name) {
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
        if (entry->name == name) return entry->value;
    AddMap(name, 0.0);
    return 0.0;
}

double GCalculator::transe(char* name, double x) {
    if (std::strcmp(name, "sin") == 0) return std::sin(x);
    if (std::strcmp(name, "cos") == 0) return std::cos(x);
    if (std::strcmp(name, "tan") == 0) return std::tan(x);
    if (std::strcmp(name, "exp") == 0) return std::exp(x);
    if (std::strcmp(name, "sqrt") == 0) return std::sqrt(x);
    return 0.0;
}

double GCalculator::error(const std::string&) {
    return 1.0;
}

GCalculator::OperationType GCalculator::GetOpType() {
    while (*input && std::isspace(static_cast<unsigned char>(*input))) ++input;
    const char c = *input;
    if (c == '\0') return curType = END;  // stays on the terminator: nothing is read past the text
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
            return curType = OperationType(c);
        default:
            break;
    }
    if ((c >= '0' && c <= '9') || c == '.') {
        // Past the limit the characters are counted but not stored; prim refuses the number.
        if (numberLength < kTextLimit) numberText[numberLength] = c;
        if (numberLength <= kTextLimit) ++numberLength;
        return curType = NUMBER;
    }
    if (std::isalpha(static_cast<unsigned char>(c))) {
        if (nameLength < kTextLimit) nameText[nameLength] = c;
        if (nameLength <= kTextLimit) ++nameLength;
        return curType = NAME;
    }
    return curType = PRINT;
}

double GCalculator::expr(bool get) {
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

double GCalculator::term(bool get) {
    double value = prim(get);
    for (;;) {
        if (curType == MUL) {
            value = prim(true) * value;
        } else if (curType == DIV) {
            const double divisor = prim(true);
            if (divisor == 0.0 || std::isnan(divisor)) return error("devide by 0.");
            value = value / divisor;
        } else {
            return value;
        }
    }
}

double GCalculator::prim(bool get) {
    if (get) GetOpType();
    switch (curType) {
        case NUMBER: {
            while (GetOpType() == NUMBER) {
            }
            const bool tooLong = numberLength > kTextLimit;
            numberText[tooLong ? kTextLimit : numberLength] = '\0';
            const double value = std::atof(numberText);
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

double GCalculator::Engine() {
    if (!input) return error("no pass check!");
    curType = PRINT;
    numberLength = 0;
    nameLength = 0;
    double result = 0.0;
    for (;;) {
        GetOpType();
        if (curType == PRINT) continue;
        result = expr(false);
        if (curType == END) return result;
    }
}
