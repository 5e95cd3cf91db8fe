#pragma once

// Which product price a new basket line takes: the exclusive pair of buttons
// "Satış Fiyat" (sale price, the mode at start and after every posting) and
// "Alış Fiyat" (purchase price, used for goods received).
enum class PriceMode { Satis, Alis };
