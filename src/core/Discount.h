#pragma once

// The percentage discount given on the unit prices of a basket.
namespace Discount {

// `value` rounded to `kurus` decimals, exact ties to the even neighbour:
// with 2, 0,125 gives 0,12 and 0,375 gives 0,38.
double roundToKurus(double value, int kurus);
// price - price / 100 * rate, rounded to `kurus` decimals. A rate above 100
// gives a negative price; nothing limits it.
double discountedPrice(double price, double rate, int kurus);

} // namespace Discount
