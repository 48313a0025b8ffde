#include <numerant/CompiledExpression.h>

#include <cmath>

namespace numerant {

namespace {

// Deeper programs run on the heap; almost every text fits.
constexpr int kStackSize = 64;

}  // namespace

double CompiledExpression::signedPower(double x, double p) {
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
    clear();
    source = text;
    state = State::Recording;
}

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

void CompiledExpression::place(const double* value) {
    push(Code::Place, 1);
    if (state == State::Recording) program.back().place = value;
}

void CompiledExpression::lookup(const char* name) {
    push(Code::Lookup, 1);
    if (state != State::Recording) return;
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

void CompiledExpression::drop() {
    push(Code::Drop, -1);
}
void CompiledExpression::add() {
    push(Code::Add, -1);
}
void CompiledExpression::subtract() {
    push(Code::Sub, -1);
}
void CompiledExpression::multiply() {
    push(Code::Mul, -1);
}
void CompiledExpression::divide() {
    push(Code::Div, -1);
}
void CompiledExpression::power() {
    push(Code::Pow, -1);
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

void CompiledExpression::finish() {
    if (state == State::Recording && depth == 1) {
        state = State::Ready;
        return;
    }
    if (state != State::Refused) clear();
}

bool CompiledExpression::run(double& result, void* calculator, LookupFunction lookup) const {
    if (state != State::Ready) return false;
    double local[kStackSize];
    std::vector<double> heap;
    double* stack = local;
    if (maxDepth > kStackSize) {
        heap.resize(std::size_t(maxDepth));
        stack = heap.data();
    }
    int top = -1;  // index of the top value
    for (const Op& op : program) {
        switch (op.code) {
            case Code::Constant:
                stack[++top] = op.value;
                break;
            case Code::Place:
                stack[++top] = *op.place;
                break;
            case Code::Lookup:
                stack[++top] = lookup(calculator, names[op.name].c_str());
                break;
            case Code::Call:
                stack[top] = op.function(stack[top]);
                break;
            case Code::Replace:
                stack[top] = op.value;
                break;
            case Code::Drop:
                --top;
                break;
            case Code::Add:
                stack[top - 1] += stack[top];
                --top;
                break;
            case Code::Sub:
                stack[top - 1] -= stack[top];
                --top;
                break;
            case Code::Mul:
                stack[top - 1] *= stack[top];
                --top;
                break;
            case Code::Div:
                if (stack[top] == 0.0 || std::isnan(stack[top])) return false;
                stack[top - 1] /= stack[top];
                --top;
                break;
            case Code::Pow:
                stack[top - 1] = signedPower(stack[top - 1], stack[top]);
                --top;
                break;
            case Code::Neg:
                stack[top] = -stack[top];
                break;
        }
    }
    result = stack[0];
    return true;
}

}  // namespace numerant
