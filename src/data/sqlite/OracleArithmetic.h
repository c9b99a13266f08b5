#pragma once

struct sqlite3;

namespace data::sqlite {

// Decimal arithmetic for the translated statements, so that amounts entered with a few decimals
// behave as Oracle's NUMBER does although SQLite computes in binary floating point:
//  - ORA_ADD(operators, a, b, ...): a chain of + and - ('+-' for a + b - c). Whole numbers add
//    exactly; otherwise the result is rounded to the 15th significant digit of the largest operand,
//    so that -14 + 12.34 + 1.5 + 0.16 is 0 and 0.1 + 0.2 equals 0.3. NULL (or '') when an operand is.
//  - ORA_MUL(operators, a, b, ...): a chain of * and / ('*/' for a * b / c), left to right. Whole
//    numbers multiply exactly; a division is in floating point (5/2 is 2.5) and fails on a zero
//    divisor (ORA-01476). NULL (or '') when an operand is.
//  - ORA_SUM(x), ORA_AVG(x): SUM and AVG, also as window functions, summed with compensation
//    (Neumaier) and rounded the same way at the end: ten times 0.1 is 1.
// The error left is below the 15th significant digit, where a double has no decimal digits to give.
// Operands are read as Oracle reads them: a text is converted (ORA-01722 when it is no number, where
// SQLite's own operators would take it for 0), and a value or result beyond Oracle's NUMBER (an
// infinity, 10^126 or more) fails with ORA-01426.
void registerDecimalArithmetic(sqlite3* db);
void unregisterDecimalArithmetic(sqlite3* db);

}  // namespace data::sqlite
