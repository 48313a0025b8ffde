#pragma once
// A small expression evaluator (double precision): numbers, variables, + - * /, parentheses, unary minus
// and sin, cos, tan, exp, sqrt. It never reports an error: every error yields 1.0 where it occurs.
// A text is compiled the first time it is evaluated; evaluating the same text again (new variable values)
// runs the compiled program.

#include <numerant/CompiledExpression.h>
#include <oscore/Export.h>

#include <list>
#include <string>

namespace numerant {
template <class>
class ExpressionGrammar;
}

class WB_EXPORT GCalculator {
public:
    enum OperationType : int {
        NAME = 0,
        NUMBER = 1,
        END = 2,
        LP = '(',
        RP = ')',
        MUL = '*',
        PLUS = '+',
        MINUS = '-',
        DIV = '/',
        PRINT = ';',
        ASSIGN = '='
    };

    GCalculator();
    GCalculator(const GCalculator& other);
    GCalculator& operator=(const GCalculator& other);
    ~GCalculator();

    // Sets "pi", lower-cases the text in place and keeps a pointer to it: the text must outlive evaluation.
    void setString(char* text);
    // The same for read-only text: a lower-cased copy is evaluated.
    void setString(const char* text);
    double Engine();
    void SetMap(char* name, double value);
    void SetMap(const char* name, double value);
    void AddMap(char* name, double value);
    void AddMap(const char* name, double value);

protected:
    struct ValMap {
        std::string name;
        double value;
    };

    virtual double findTable(const char* name);
    double transe(char* name, double x);
    double error(const std::string& message);
    OperationType GetOpType();
    double expr(bool get);
    double term(bool get);
    double prim(bool get);

    char* input;
    std::list<ValMap*> variables;
    OperationType curType;
    char numberText[50];
    int numberLength;
    char nameText[50];
    int nameLength;

private:
    template <class>
    friend class numerant::ExpressionGrammar;

    // Where a compiled program may read a variable: the table entry's value, unless a derived class
    // decides the lookup (then each run asks findTable).
    const double* placeOf(const char* name) const;
    static double lookupThunk(void* calculator, const char* name);

    void copyFrom(const GCalculator& other);
    void clearVariables();
    void beginText(char* text);
    double read(std::size_t length);  // reads the text (and records its program when it may)

    std::string ownedText;  // the copy evaluated for read-only text
    numerant::CompiledExpression compiled;
    bool keptCompiled = false;  // known that the program was recorded from the kept copy's text
};
