/*
 * Keeps the cube balance as one integer in Preferences, read from and written to the store on each
 * call, so there is no cached copy to refresh.
 */
#include "levels/economy/block_currency.h"

#include "engine/prelude.h"

namespace cubeburst {

int BlockCurrency::Balance() {
    return Preferences::GetInt(Data);
}

void BlockCurrency::SetBalance(int balance) {
    Preferences::SetInt(Data, balance);
}

void BlockCurrency::Add(int amount) {
    // Formed in double, since the sum of two large ints could overflow.
    const int sum = TruncateToInt(static_cast<double>(Balance()) + amount);
    // From 9995, adding 10 stops at 9999; from 12000 the limit is the balance itself, so adding 5
    // leaves 12000.
    SetBalance(std::min(sum, amount < 0 ? Max : std::max(Max, Balance())));
}

void BlockCurrency::Remove(int amount) {
    SetBalance(std::max(0, TruncateToInt(static_cast<double>(Balance()) - amount)));
}

void BlockCurrency::Delete() {
    Preferences::DeleteKey(Data);
}

} // namespace cubeburst
