#pragma once
// The one expression grammar of the calculators (GCalculator here, GMulCalculator in the figure kernel):
// a recursive descent that evaluates as it reads, on the calculator's own token state, with the error
// rule both document (every error yields 1.0 where it occurs and reading goes on). While it reads it can
// record the postfix program of the text (numerant/CompiledExpression.h), so that later evaluations of
// the same text run the program instead of reading again.
//
// A calculator befriends the grammar and supplies: the fields input, curType, numberText, numberLength,
// nameText, nameLength; findTable (the variable lookup), error; and placeOf(name), the place of a table
// entry a program may read directly (null when each run must ask findTable).
#include <numerant/CompiledExpression.h>

#include <cmath>
#include <cstring>
#include <string>

namespace numerant {

// The calculators' case rule: ASCII capitals become small letters, every other byte stays.
inline char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Writes only where a capital stands.
inline void lowerInPlace(char* text) {
    for (char* p = text; *p; ++p)
        if (*p >= 'A' && *p <= 'Z') *p = lowerAscii(*p);
}

// Whether `text` lower-cased is `lowered`, a lower-cased copy (a text evaluated again is usually the one
// already kept, and usually written in small letters: then one library comparison answers).
inline bool lowersTo(const char* text, const std::string& lowered) {
    if (std::strcmp(text, lowered.c_str()) == 0) return true;
    std::size_t i = 0;
    for (; text[i]; ++i)
        if (i >= lowered.size() || lowerAscii(text[i]) != lowered[i]) return false;
    return i == lowered.size();
}

// Whether a table entry's name is `name` (table walks run at every evaluation: no library call).
inline bool sameName(const std::string& entry, const char* name) {
    std::size_t i = 0;
    for (; i < entry.size(); ++i)
        if (entry[i] != name[i]) return false;
    return name[i] == '\0';
}

// The functions of one argument both calculators know, as their function tables point to them.
namespace functions {
inline double sine(double x) {
    return std::sin(x);
}
inline double cosine(double x) {
    return std::cos(x);
}
inline double tangent(double x) {
    return std::tan(x);
}
inline double exponential(double x) {
    return std::exp(x);
}
inline double squareRoot(double x) {
    return std::sqrt(x);
}
}  // namespace functions

// A name's entry in a calculator's function table: the function, or none when the table lacks the name.
struct NamedFunction {
    const char* name;
    UnaryFunction apply;
};

// How a calculator reads its text.
struct ExpressionDialect {
    struct Function {
        UnaryFunction apply;  // null: a name no function has, whose value is 0.0
        bool repeatable;      // false: two calls may answer differently (a random number)
    };
    bool power;  // '^' is an operator (the exponent level, between a term and a primary)
    // A factor followed at once by a name, a number or '(' is a product, as a teacher writes it: 2x,
    // 3(x+1), (x+1)(x-1), x(x-2) (a name no function has, before '(', is a variable).
    bool impliedProduct;
    // A leading minus negates the whole power, as in school: -x^2 is -(x^2) and -2^2 is -4 (a minus
    // after '^' still belongs to the exponent: 2^-1 is 0.5). Otherwise it negates the next primary only.
    bool minusOverPower;
    bool (*isSpace)(char);
    bool (*isLetter)(char);
    double (*toNumber)(const char* digits);  // the digits and points of a number as collected
    Function (*function)(const char* name);
};

template <class Calculator>
class ExpressionGrammar {
public:
    // Names and numbers hold at most this many characters; longer ones give the error value.
    static constexpr int kTextLimit = 49;

    ExpressionGrammar(Calculator& calculator, const ExpressionDialect& dialect,
                      CompiledExpression* recording = nullptr)
        : calc(calculator), rules(dialect), program(recording) {}

    // One token step: reads one significant character and stores its type.
    int step() {
        char*& in = calc.input;
        while (*in && rules.isSpace(*in)) ++in;
        const char c = *in;
        if (c == '\0') return setType(kEnd);  // stays on the terminator: nothing is read past the text
        ++in;
        switch (c) {
            case '(':
            case ')':
            case '*':
            case '+':
            case '-':
            case '/':
            case ';':
            case '=':
                return setType(c);
            case '^':
                return setType(rules.power ? '^' : ';');
            default:
                break;
        }
        if ((c >= '0' && c <= '9') || c == '.') {
            collect(calc.numberText, calc.numberLength, c);
            return setType(kNumber);
        }
        if (rules.isLetter(c)) {
            collect(calc.nameText, calc.nameLength, c);
            return setType(kName);
        }
        return setType(';');
    }

    double expr(bool get) {
        double value = term(get);
        for (;;) {
            if (type() == '+') {
                value = term(true) + value;
                if (program) program->add();
            } else if (type() == '-') {
                value = value - term(true);
                if (program) program->subtract();
            } else {
                return value;
            }
        }
    }

    double term(bool get) {
        double value = exponent(get);
        for (;;) {
            if (type() == '*') {
                value = exponent(true) * value;
                if (program) program->multiply();
            } else if (rules.impliedProduct && (type() == kName || type() == kNumber || type() == '(')) {
                value = exponent(false) * value;  // the factor's first token is read already
                if (program) program->multiply();
            } else if (type() == '/') {
                const double divisor = exponent(true);
                if (divisor == 0.0 || std::isnan(divisor)) {
                    // The term ends here, so the rest of the text reads differently from a run with
                    // another divisor: no program comes of this reading.
                    if (program) program->abandon();
                    return calc.error("devide by 0.");
                }
                value = value / divisor;
                if (program) program->divide();
            } else {
                return value;
            }
        }
    }

    double exponent(bool get) {
        if (get) step();
        if (rules.minusOverPower && type() == '-') {
            const double value = -exponent(true);
            if (program) program->negate();
            return value;
        }
        double value = prim(false);
        while (type() == '^') {
            const double p = prim(true);
            value = CompiledExpression::signedPower(value, p);
            if (program) program->power();
        }
        return value;
    }

    double prim(bool get) {
        if (get) step();
        switch (type()) {
            case kNumber:
                return number();
            case kName:
                return name();
            case '(': {
                const double value = expr(true);
                if (type() == ')') {
                    step();
                    return value;
                }
                return failAfterValue(")expected");
            }
            case '-': {
                const double value = -prim(true);
                if (program) program->negate();
                return value;
            }
            default:
                if (program) program->constant(1.0);
                return calc.error("primary expected");
        }
    }

    // The evaluation loop: expressions separated by ';' (or by any token at which one stops); the value
    // of the last is the result.
    double run() {
        if (program) program->begin(calc.input);
        double result = 0.0;
        bool first = true;
        for (;;) {
            step();
            if (type() == ';') continue;
            if (program && !first) program->drop();
            first = false;
            result = expr(false);
            if (type() == kEnd) break;
            if (type() != ';') calc.error("operator expected");  // a new expression starts here
        }
        if (program) program->finish();
        return result;
    }

private:
    enum : int { kName = 0, kNumber = 1, kEnd = 2 };

    int type() const { return int(calc.curType); }
    int setType(int t) {
        calc.curType = typename Calculator::OperationType(t);
        return t;
    }

    // Past the limit the characters are counted but not stored; the caller refuses the text.
    static void collect(char* text, int& length, char c) {
        if (length < kTextLimit) text[length] = c;
        if (length <= kTextLimit) ++length;
    }

    // Terminates a collected text; answers whether it was too long.
    static bool terminate(char* text, int length) {
        const bool tooLong = length > kTextLimit;
        text[tooLong ? kTextLimit : length] = '\0';
        return tooLong;
    }

    double number() {
        while (step() == kNumber) {
        }
        const bool tooLong = terminate(calc.numberText, calc.numberLength);
        const double value = tooLong ? calc.error("number too long") : rules.toNumber(calc.numberText);
        std::memset(calc.numberText, 0, sizeof calc.numberText);
        calc.numberLength = 0;
        if (program) program->constant(value);
        return value;
    }

    double name() {
        while (step() == kName) {
        }
        const bool tooLong = terminate(calc.nameText, calc.nameLength);
        if (type() == '(' && (tooLong || !rules.impliedProduct || rules.function(calc.nameText).apply))
            return call(tooLong);
        double value;
        if (tooLong) {
            value = calc.error("name too long");
            if (program) program->constant(value);
        } else {
            value = calc.findTable(calc.nameText);
            if (program) recordVariable(calc.nameText);
        }
        std::memset(calc.nameText, 0, sizeof calc.nameText);
        calc.nameLength = 0;
        return value;
    }

    // A function call: the name is kept aside so the argument may hold further names and calls.
    double call(bool tooLong) {
        char function[sizeof calc.nameText];
        std::memcpy(function, calc.nameText, sizeof function);
        std::memset(calc.nameText, 0, sizeof calc.nameText);
        calc.nameLength = 0;
        const double argument = expr(true);
        double value;
        if (tooLong) {
            value = calc.error("name too long");
            if (program) program->replace(value);
        } else {
            const ExpressionDialect::Function f = rules.function(function);
            value = f.apply ? f.apply(argument) : 0.0;
            if (program) {
                if (!f.repeatable) program->refuse();
                if (f.apply)
                    program->call(f.apply);
                else
                    program->replace(0.0);
            }
        }
        if (type() == ')') {
            step();
            return value;
        }
        return failAfterValue(")expected");
    }

    // A missing ')' after a value that was computed: the value is dropped for the error value.
    double failAfterValue(const char* message) {
        if (program) program->replace(1.0);
        return calc.error(message);
    }

    void recordVariable(const char* variable) {
        if (const double* p = calc.placeOf(variable))
            program->place(p);
        else
            program->lookup(variable);
    }

    Calculator& calc;
    const ExpressionDialect& rules;
    CompiledExpression* program;
};

}  // namespace numerant
