#pragma once
// Integer division with the rounding the law asks for, wide enough for money values with four
// decimals times a double's 53-bit mantissa.

namespace rokuvane {

__extension__ using Int128 = __int128;

// n / d to the nearest integer, exact halves to the even one; d > 0.
constexpr Int128 DivideHalfEven(Int128 n, Int128 d) {
  Int128 quotient = n / d;
  Int128 remainder = n % d;
  if (remainder < 0) {  // floor division, so that the remainder lies in [0, d)
    remainder += d;
    quotient -= 1;
  }
  if (2 * remainder > d || (2 * remainder == d && quotient % 2 != 0)) quotient += 1;
  return quotient;
}

// n / d to the nearest integer, exact halves away from zero (四捨五入 on the amount's size:
// 2.5 gives 3, -2.5 gives -3); d > 0.
constexpr Int128 DivideHalfUp(Int128 n, Int128 d) {
  if (n < 0) return -DivideHalfUp(-n, d);
  return (2 * n + d) / (2 * d);
}

}  // namespace rokuvane
