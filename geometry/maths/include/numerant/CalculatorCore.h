#pragma once
// What the two calculators (GCalculator here, GMulCalculator in the figure kernel) share besides their
// grammar: the read position and the token buffers, the variable table and its lookups, the lower-cased
// copy of a read-only text and the program recorded from it, and the evaluation that runs that program
// or reads the text. Each calculator derives from CalculatorCore<itself> and keeps its own token type
// (curType), dialect, functions, error rule and virtual operations (findTable, answered by lookUp).
#include <numerant/CompiledExpression.h>
#include <numerant/ExpressionGrammar.h>

#include <cstring>
#include <list>
#include <string>
#include <typeinfo>

namespace numerant {

template <class Calculator>
class CalculatorCore {
public:
    // The current token: a name, a number, the end of the text, or a one-character token by its code
    // ('^' only where the dialect reads powers).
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
        ASSIGN = '=',
        POWER = '^'
    };

    struct ValMap {
        std::string name;
        double value;
    };

    // Sets the first entry whose name is `name` byte for byte; without one, adds it.
    void SetMap(const char* name, double value) {
        for (ValMap* entry : variables) {
            if (sameName(entry->name, name)) {
                entry->value = value;
                return;
            }
        }
        AddMap(name, value);
    }
    // Appends an entry under the lower-cased name; the caller's text stays.
    void AddMap(const char* name, double value) {
        std::string lowered(name ? name : "");
        lowerInPlace(lowered.data());
        variables.push_back(new ValMap{lowered, value});
    }

protected:
    CalculatorCore() = default;
    // A copy reads the same caller's text (or its own copy of the kept text) and owns its own entries.
    CalculatorCore(const CalculatorCore& other) { copyFrom(other); }
    CalculatorCore& operator=(const CalculatorCore& other) {
        if (this != &other) {
            clearVariables();
            copyFrom(other);
        }
        return *this;
    }
    ~CalculatorCore() { clearVariables(); }

    // The first entry's value; a name the table lacks is added with 0. Each calculator's virtual
    // findTable answers so unless a derived class decides the lookup.
    double lookUp(const char* name) {
        for (const ValMap* entry : variables)
            if (sameName(entry->name, name)) return entry->value;
        AddMap(name, 0.0);
        return 0.0;
    }

    // The text to read from its start, with empty token buffers.
    void beginText(char* text) {
        input = text;
        curType = PRINT;
        numberLength = 0;
        nameLength = 0;
    }
    // A lower-cased copy of a read-only text is kept (the program recorded from the last one stays when
    // the text is the same).
    void keep(const char* text) {
        if (lowersTo(text ? text : "", ownedText)) return;
        ownedText = text ? text : "";
        lowerInPlace(ownedText.data());
        keptCompiled = false;
    }
    bool holdsKeptText() const { return input == ownedText.data(); }
    char* keptText() { return ownedText.data(); }

    // Evaluates the text at `input`: the recorded program when it is the text's, else a reading (which
    // records the program when it may).
    double runText(const ExpressionDialect& dialect) {
        // The kept copy's length is known, and once checked whether the program is its own; a caller's
        // text is measured and compared each time.
        const bool kept = holdsKeptText();
        const std::size_t length = kept ? ownedText.size() : std::strlen(input);
        if (kept && !keptCompiled) keptCompiled = compiled.isFor(input, length);
        double result = 0.0;
        if ((kept ? keptCompiled : compiled.isFor(input, length)) && compiled.run(result, this, lookupThunk)) {
            input += compiled.length();  // where reading the text would have stopped
            curType = END;
            return result;
        }
        return read(dialect, length);
    }

    char* input = nullptr;
    std::list<ValMap*> variables;
    OperationType curType = PRINT;
    char numberText[50] = {};
    int numberLength = 0;
    char nameText[50] = {};
    int nameLength = 0;

private:
    template <class>
    friend class ExpressionGrammar;

    Calculator& self() { return static_cast<Calculator&>(*this); }
    const Calculator& self() const { return static_cast<const Calculator&>(*this); }

    // Where a compiled program may read a variable: the table entry's value, unless a derived class
    // decides the lookup (then each run asks findTable).
    const double* placeOf(const char* name) const {
        if (typeid(self()) != typeid(Calculator)) return nullptr;
        for (const ValMap* entry : variables)
            if (sameName(entry->name, name)) return &entry->value;
        return nullptr;
    }
    static double lookupThunk(void* calculator, const char* name) {
        return static_cast<CalculatorCore*>(calculator)->self().findTable(name);
    }

    // Kept out of line: the run of a recorded program, the usual case, then carries no frame of the
    // reading.
    [[gnu::noinline]] double read(const ExpressionDialect& dialect, std::size_t length) {
        keptCompiled = false;  // the reading may record another program
        const bool record = *input && !compiled.isFor(input, length) && !compiled.refuses(input);
        return ExpressionGrammar<Calculator>(self(), dialect, record ? &compiled : nullptr).run();
    }

    void copyFrom(const CalculatorCore& other) {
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
    void clearVariables() {
        compiled.clear();
        keptCompiled = false;
        for (ValMap* entry : variables) delete entry;
        variables.clear();
    }

    std::string ownedText;  // the copy evaluated for read-only text
    CompiledExpression compiled;
    bool keptCompiled = false;  // known that the program was recorded from the kept copy's text
};

}  // namespace numerant
