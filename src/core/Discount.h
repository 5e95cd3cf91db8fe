#pragma once

// The percentage discount given on the unit prices of a basket.
namespace Discount {

// price - price / 100 * rate, rounded to `kurus` decimals with exact ties to
// the even neighbour (Rounding::toDecimals): with 2, 0,25 less 50 % gives
// 0,12 and 0,75 less 50 % gives 0,38. A rate above 100 gives a negative
// price; nothing limits it.
double discountedPrice(double price, double rate, int kurus);

} // namespace Discount
