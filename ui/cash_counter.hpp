#pragma once
// What the cash counter shows while coins fly: a kill's cash is held back from the balance and
// added share by share as its coins land, so the counter counts up with them and ends exactly at
// the balance. Any other change of the balance (a purchase, a merge, a retry) shows at once and
// drops whatever was still held, so a coin already in the air then adds nothing.

namespace ui {

class CashCounter {
public:
    // The coins of one kill, as they land.
    struct Flight {
        int epoch = 0;     // the settle it belongs to: a later settle voids it
        double share = 0;  // cash each coin adds
        int coins = 0;     // coins still to land
    };

    // Shows `balance` at once.
    void Settle(double balance);
    // The balance is now `balance`, `amount` of which its `coins` bring in as they land (all at
    // once without coins).
    Flight Hold(double balance, double amount, int coins);
    // One coin of `flight` landed; nothing once the flight has no coins left or was voided.
    void Land(Flight& flight);
    // Every coin of `flight` still in the air lands now (a flight cut short).
    void LandAll(Flight& flight);

    double Shown() const { return balance_ - held_; }
    double Balance() const { return balance_; }

private:
    double balance_ = 0;
    double held_ = 0;  // cash of the coins in the air; exactly 0 once the last one lands
    int coins_ = 0;    // coins in the air that carry cash
    int epoch_ = 0;
};

}  // namespace ui
