#pragma once
// A small expression evaluator (double precision): numbers, variables, + - * /, parentheses, unary minus
// and sin, cos, tan, exp, sqrt. It never reports an error: every error yields 1.0 where it occurs.
// A text is compiled the first time it is evaluated; evaluating the same text again (new variable values)
// runs the compiled program.

#include <numerant/CalculatorCore.h>
#include <oscore/Export.h>

#include <string>

class WB_EXPORT GCalculator : public numerant::CalculatorCore<GCalculator> {
public:
    GCalculator() = default;
    GCalculator(const GCalculator& other) = default;
    GCalculator& operator=(const GCalculator& other) = default;
    ~GCalculator() = default;

    // Sets "pi", lower-cases the text in place and keeps a pointer to it: the text must outlive evaluation.
    void setString(char* text);
    // The same for read-only text: a lower-cased copy is evaluated.
    void setString(const char* text);
    double Engine();
    using CalculatorCore::AddMap;
    using CalculatorCore::SetMap;
    void SetMap(char* name, double value);
    // Lower-cases the caller's name in place, then appends the entry.
    void AddMap(char* name, double value);

protected:
    virtual double findTable(const char* name) { return lookUp(name); }
    double transe(char* name, double x);
    double error(const std::string& message);
    OperationType GetOpType();
    double expr(bool get);
    double term(bool get);
    double prim(bool get);

private:
    template <class>
    friend class numerant::ExpressionGrammar;
    friend class numerant::CalculatorCore<GCalculator>;
};
