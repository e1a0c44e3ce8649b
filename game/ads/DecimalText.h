#pragma once

#include <string>

/// A number as the game writes it in its log lines: the shortest digits that read back as the same
/// double, in plain decimals ("2.5", "10", "0.0001") for exponents from -4 to 14 and otherwise in
/// exponent form with at least two exponent digits ("1E-05", "1.5E+15"); "NaN", "Infinity",
/// "-Infinity".
class DecimalText {
public:
    DecimalText() = delete;
    static std::string Of(double value);
};
