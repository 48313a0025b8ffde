#pragma once
// The figure kernel's expression evaluator: the maths kit's grammar and error rule (every error yields
// 1.0 where it occurs) with a power level ('^', left-associative; a leading minus negates the whole
// power as in school, -x^2 = -(x^2)), more functions (abs, rand, lg and log base 10, ln natural) and the pi sign of code page 936 (A6 D0) as a name; bytes above 127 count as letters.
// Numbers are read in the C locale whatever the process locale is. The grammar is the maths kit's
// (numerant/ExpressionGrammar.h): a text is compiled the first time it is evaluated and evaluating the
// same text again runs the compiled program.
#include <numerant/CalculatorCore.h>
#include <oscore/Export.h>

#include <list>
#include <optional>
#include <string>

class WB_EXPORT GMulCalculator : public numerant::CalculatorCore<GMulCalculator> {
public:
    // The first error the last reading of a text met, and where: bytes into the text. A text whose
    // program was recorded before is run, not read: the answer stays that of the last reading.
    struct Fault {
        std::string message;
        std::size_t place;
    };

    GMulCalculator();
    GMulCalculator(const GMulCalculator& other) = default;
    GMulCalculator& operator=(const GMulCalculator& other) = default;
    virtual ~GMulCalculator() = default;

    // Defines "pi" and the pi sign, lower-cases the text in place and keeps a pointer to it.
    void setString(char* text);
    // The same for read-only text: a lower-cased copy is kept and evaluated; the caller's text stays.
    void setString(const char* text);
    // Lower-cases the text in place and evaluates it.
    double Engine(char* text);
    // Evaluates a lower-cased copy; the caller's text stays as it is.
    double Engine(const char* text);
    std::list<ValMap*>& getTable() { return variables; }
    const std::optional<Fault>& fault() const { return fault_; }

protected:
    virtual double findTable(const char* name) { return lookUp(name); }
    double transe(const char* name, double x);
    double error(const std::string& message);
    OperationType GetOpType();
    double expr(bool get);
    double term(bool get);
    double exponent(bool get);
    double prim(bool get);

private:
    template <class>
    friend class numerant::ExpressionGrammar;
    friend class numerant::CalculatorCore<GMulCalculator>;

    void beginText(char* text);
    double evaluate();

    const char* textStart = nullptr;
    std::optional<Fault> fault_;
};
