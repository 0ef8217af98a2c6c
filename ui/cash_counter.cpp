#include "ui/cash_counter.hpp"

namespace ui {

void CashCounter::Settle(double balance) {
    balance_ = balance;
    held_ = 0;
    coins_ = 0;
    ++epoch_;
}

CashCounter::Flight CashCounter::Hold(double balance, double amount, int coins) {
    balance_ = balance;
    if (coins <= 0) return {epoch_, 0, 0};
    held_ += amount;
    coins_ += coins;
    return {epoch_, amount / coins, coins};
}

void CashCounter::Land(Flight& flight) {
    if (flight.coins <= 0) return;
    --flight.coins;
    if (flight.epoch != epoch_) return;
    --coins_;
    // Shares of several flights need not sum back to the held cash exactly; the last coin
    // clears what rounding left.
    held_ = coins_ > 0 ? held_ - flight.share : 0;
}

void CashCounter::LandAll(Flight& flight) {
    while (flight.coins > 0) Land(flight);
}

}  // namespace ui
