#include "core/Discount.h"

#include "core/Money.h"

#include <algorithm>

namespace Discount {

double discountedPrice(double price, double rate, int kurus)
{
    // In extended precision, so that the product itself does not move the
    // discounted price onto a tie or off one before it is rounded.
    const long double p = price;
    const double discounted = static_cast<double>(p - p / 100.0L * static_cast<long double>(rate));
    return Rounding::toDecimals(discounted, std::clamp(kurus, 0, 15), Ties::ToEven);
}

} // namespace Discount
