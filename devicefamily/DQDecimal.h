#pragma once
// Decimal numbers in device replies and settings lines. The devices write plain decimals, so exactly that is
// read, whatever the locale: leading blanks, an optional sign, digits and an optional fraction after ".",
// which rounds to the nearest integer, halves to the even neighbour. Anything else (an empty text, a
// thousands separator, an exponent, a hexadecimal prefix, trailing characters) raises type mismatch (13), a
// value outside the type raises overflow (6). A raised error ends the handling of the whole reply line.

#include <cstdint>
#include <string_view>

// As a 16-bit integer (-32768 to 32767).
std::int16_t DQDecimal16(std::string_view text);
// As a 32-bit integer, for the few long values (screen-saver times).
std::int32_t DQDecimal32(std::string_view text);
