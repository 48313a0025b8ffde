/*
 * Records an expression as a flat list of stack operations and replays it without reading the text
 * again. After begin, each recording call appends or fuses an operation while depth tracks how
 * many values would be on the stack. finish accepts the program only when exactly one value is
 * left. execute then runs it with a caller-supplied stack, and reports failure when a divisor is
 * one that the grammar would not divide by.
 */
#include <numerant/CompiledExpression.h>

#include <cmath>

namespace numerant {

namespace {

// A divisor the grammar divides by; any other ends the term, so the text reads differently.
bool divides(double divisor) {
    // Not-a-number needs its own test, because it compares unequal to zero.
    return divisor != 0.0 && !std::isnan(divisor);
}

}  // namespace

double CompiledExpression::signedPower(double x, double p) {
    // std::pow gives not-a-number for a negative base with a fractional exponent, so below
    // exponent 1 the sign is taken out and put back: -8 to the power 1/3 gives about -2.
    return (p < 1.0 && x < 0.0) ? -std::pow(-x, p) : std::pow(x, p);
}

void CompiledExpression::clear() {
    source.clear();
    program.clear();
    names.clear();
    state = State::Empty;
    depth = 0;
    maxDepth = 0;
}

void CompiledExpression::begin(const char* text) {
    // Clearing first also lifts an earlier refusal, so each text starts afresh.
    clear();
    source = text;
    state = State::Recording;
}

// Does nothing outside recording, so callers must test the state again before they touch
// program.back(). maxDepth keeps the highest depth reached and sizes the stack in runDeep.
void CompiledExpression::push(Code code, int depthChange) {
    if (state != State::Recording) return;
    Op op;
    op.code = code;
    op.value = 0.0;
    program.push_back(op);
    depth += depthChange;
    if (depth > maxDepth) maxDepth = depth;
}

void CompiledExpression::constant(double value) {
    push(Code::Constant, 1);
    if (state == State::Recording) program.back().value = value;
}

// Stores the address, not the value: each run reads the current number, and the double must
// outlive the program.
void CompiledExpression::place(const double* value) {
    push(Code::Place, 1);
    if (state == State::Recording) program.back().place = value;
}

void CompiledExpression::lookup(const char* name) {
    push(Code::Lookup, 1);
    if (state != State::Recording) return;
    // An index stays right as names grows, where a pointer to a string could be left dangling.
    program.back().name = std::uint32_t(names.size());
    names.emplace_back(name);
}

void CompiledExpression::call(UnaryFunction function) {
    push(Code::Call, 0);
    if (state == State::Recording) program.back().function = function;
}

void CompiledExpression::replace(double value) {
    push(Code::Replace, 0);
    if (state == State::Recording) program.back().value = value;
}

// Folds a right operand that is a constant or a place into the operator, saving a push and a pop.
// For a place followed by the constant 2 and add, the list becomes Place, AddConstant, and depth
// goes from 2 to 1. Other operands get a separate operation that pops.
void CompiledExpression::binary(Code code, Code onConstant, Code onPlace) {
    if (state == State::Recording && !program.empty()) {
        Op& last = program.back();  // it pushed the right operand
        if (last.code == Code::Constant || last.code == Code::Place) {
            last.code = last.code == Code::Constant ? onConstant : onPlace;
            --depth;
            return;
        }
    }
    push(code, -1);
}

void CompiledExpression::drop() {
    push(Code::Drop, -1);
}
void CompiledExpression::add() {
    binary(Code::Add, Code::AddConstant, Code::AddPlace);
}
void CompiledExpression::subtract() {
    binary(Code::Sub, Code::SubConstant, Code::SubPlace);
}
void CompiledExpression::multiply() {
    binary(Code::Mul, Code::MulConstant, Code::MulPlace);
}
void CompiledExpression::divide() {
    binary(Code::Div, Code::DivConstant, Code::DivPlace);
}
void CompiledExpression::power() {
    binary(Code::Pow, Code::PowConstant, Code::PowPlace);
}
void CompiledExpression::negate() {
    push(Code::Neg, 0);
}

void CompiledExpression::abandon() {
    if (state == State::Recording) state = State::Abandoned;
}

void CompiledExpression::refuse() {
    if (state == State::Recording || state == State::Abandoned) state = State::Refused;
}

// Success needs an open recording with one value left. Otherwise everything is cleared, except
// that a refusal is kept; calling this again on a ready program clears it too.
void CompiledExpression::finish() {
    if (state == State::Recording && depth == 1) {
        state = State::Ready;
        return;
    }
    if (state != State::Refused) clear();
}

CompiledExpression::Outcome CompiledExpression::runDeep(void* calculator, LookupFunction lookup) const {
    // maxDepth places suffice: at the deepest point one value is in the register, and the spare
    // takes the place it frees.
    std::vector<double> heap(static_cast<std::size_t>(maxDepth));
    return execute(heap.data(), calculator, lookup);
}

// The top value stays in a register; the values under it are on `stack`, whose first place is a spare,
// so a push never tests for the first value. The operations, and their order, are the grammar's.
CompiledExpression::Outcome CompiledExpression::execute(double* stack, void* calculator,
                                                        LookupFunction lookup) const {
    // The first push stores this zero in the spare place, where no balanced program reads it as an
    // operand.
    double top = 0.0;
    int below = -1;  // index of the value under the top
    for (const Op& op : program) {
        switch (op.code) {
            case Code::Constant:
                stack[++below] = top;
                top = op.value;
                break;
            case Code::Place:
                stack[++below] = top;
                top = *op.place;
                break;
            case Code::Lookup:
                stack[++below] = top;
                top = lookup(calculator, names[op.name].c_str());
                break;
            case Code::Call:
                top = op.function(top);
                break;
            case Code::Replace:
                top = op.value;
                break;
            case Code::Drop:
                top = stack[below--];
                break;
            case Code::Add:
                top = stack[below--] + top;
                break;
            case Code::Sub:
                // The left operand was pushed first and so lies under the top: for 7 - 2 the stack
                // holds 7 and top holds 2.
                top = stack[below--] - top;
                break;
            case Code::Mul:
                top = stack[below--] * top;
                break;
            case Code::Div:
                // Tested on each run, since places and lookups can change between runs. The zero
                // returned with false is only a filler.
                if (!divides(top)) return {0.0, false};
                top = stack[below--] / top;
                break;
            case Code::Pow:
                top = signedPower(stack[below--], top);
                break;
            case Code::Neg:
                top = -top;
                break;
            case Code::AddConstant:
                top += op.value;
                break;
            case Code::AddPlace:
                top += *op.place;
                break;
            case Code::SubConstant:
                top -= op.value;
                break;
            case Code::SubPlace:
                top -= *op.place;
                break;
            case Code::MulConstant:
                top *= op.value;
                break;
            case Code::MulPlace:
                top *= *op.place;
                break;
            case Code::DivConstant:
                if (!divides(op.value)) return {0.0, false};
                top /= op.value;
                break;
            case Code::DivPlace:
                if (!divides(*op.place)) return {0.0, false};
                top /= *op.place;
                break;
            case Code::PowConstant:
                top = signedPower(top, op.value);
                break;
            case Code::PowPlace:
                top = signedPower(top, *op.place);
                break;
        }
    }
    return {top, true};
}

}  // namespace numerant
