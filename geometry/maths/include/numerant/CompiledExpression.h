#pragma once
// An expression text compiled once into a postfix program and run many times. The grammar records the
// program while it evaluates a text (numerant/ExpressionGrammar.h), so a program computes exactly what
// reading the text again would; only a zero or not-a-number divisor makes the text read differently
// (the term ends there), and a run that meets one answers false so the caller reads the text instead.
// A binary operation on a constant or a variable is one step, and a run keeps its top value in a
// register: the same operations in the same order, with less moving of values.
#include <oscore/Export.h>

#include <cstdint>
#include <string>
#include <vector>

namespace numerant {

using UnaryFunction = double (*)(double);
// Asks the calculator for a variable's value at each run (a derived calculator's own lookup).
using LookupFunction = double (*)(void* calculator, const char* name);

class WB_EXPORT CompiledExpression {
public:
    CompiledExpression() = default;
    // A program reads the places of one calculator's table: a copy starts without one and compiles anew.
    CompiledExpression(const CompiledExpression&) {}
    CompiledExpression& operator=(const CompiledExpression&) {
        clear();
        return *this;
    }

    // Whether the program was recorded from this text.
    bool isFor(const char* text) const { return state == State::Ready && source == text; }
    // The same for a text of `length` characters.
    bool isFor(const char* text, std::size_t length) const {
        return state == State::Ready && source.size() == length &&
               source.compare(0, length, text, length) == 0;
    }
    // The length of the text the program was recorded from.
    std::size_t length() const { return source.size(); }
    // Whether this text cannot be compiled (a call whose value changes between calls): read it each time.
    bool refuses(const char* text) const { return state == State::Refused && source == text; }
    // Runs the program. False when a divisor is zero or not a number: then nothing is known of the value.
    bool run(double& result, void* calculator, LookupFunction lookup) const {
        if (state != State::Ready) return false;
        double stack[kStackSize];
        const Outcome out =
            maxDepth > kStackSize ? runDeep(calculator, lookup) : execute(stack, calculator, lookup);
        if (out.known) result = out.value;
        return out.known;
    }
    void clear();

    // Recording, in the order the grammar reads the text.
    void begin(const char* text);
    void constant(double value);
    void place(const double* value);  // a value read from the table's own place
    void lookup(const char* name);    // a value asked of the calculator at each run
    void call(UnaryFunction function);
    void replace(double value);  // drops the top value and pushes `value` (unknown and refused calls)
    void drop();
    void add();
    void subtract();
    void multiply();
    void divide();
    void power();
    void negate();
    void abandon();  // the reading went a way a program cannot follow this time
    void refuse();   // the text can never be compiled
    void finish();

    // x to the power p, with the calculators' rule for a negative base and an exponent below one.
    static double signedPower(double x, double p);

private:
    enum class Code : std::uint8_t {
        Constant,
        Place,
        Lookup,
        Call,
        Replace,
        Drop,
        Add,
        Sub,
        Mul,
        Div,
        Pow,
        Neg,
        // A binary operation whose right operand is a constant or a table place, recorded as one step.
        AddConstant,
        AddPlace,
        SubConstant,
        SubPlace,
        MulConstant,
        MulPlace,
        DivConstant,
        DivPlace,
        PowConstant,
        PowPlace
    };
    struct Op {
        Code code;
        union {
            double value;
            const double* place;
            UnaryFunction function;
            std::uint32_t name;
        };
    };
    enum class State : std::uint8_t { Empty, Recording, Abandoned, Refused, Ready };

    void push(Code code, int depthChange);
    // Programs deeper than this run on the heap; almost every text fits.
    static constexpr int kStackSize = 64;
    struct Outcome {  // answered in registers
        double value;
        bool known;
    };
    Outcome runDeep(void* calculator, LookupFunction lookup) const;
    // The evaluation loop, on a boundary of its own: its speed does not shift with the code around it.
    [[gnu::hot, gnu::aligned(64)]] Outcome execute(double* stack, void* calculator, LookupFunction lookup) const;
    // A binary operation, folded into the step before it when that pushed a constant or a place.
    void binary(Code code, Code onConstant, Code onPlace);

    std::string source;
    std::vector<Op> program;
    std::vector<std::string> names;
    State state = State::Empty;
    int depth = 0;
    int maxDepth = 0;
};

}  // namespace numerant
