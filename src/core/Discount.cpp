#include "core/Discount.h"

#include <algorithm>
#include <cmath>

namespace Discount {

double roundToKurus(double value, int kurus)
{
    // Scaled in extended precision so that the multiplication itself does not
    // push a value such as 1,115 x 100 onto a tie or off one. nearbyint rounds
    // to nearest with ties to even (the default rounding mode).
    const long double scale = std::pow(10.0L, std::clamp(kurus, 0, 15));
    const long double rounded = std::nearbyint(static_cast<long double>(value) * scale);
    return static_cast<double>(rounded / scale);
}

double discountedPrice(double price, double rate, int kurus)
{
    const long double p = price;
    const double discounted = static_cast<double>(p - p / 100.0L * static_cast<long double>(rate));
    return roundToKurus(discounted, kurus);
}

} // namespace Discount
