/*
 * Keeps the coin balance in the preferences: add reads it, sums with saturation and writes the
 * total back.
 */
#include "Scripts/CoinBalance.h"

#include <limits>

#include "shared/StoreKeys.h"
#include "platform/store/prefs.h"

namespace coin_balance {

int saturatingSum(int balance, int amount) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // Comparing with kMax - amount keeps the test itself from overflowing, as balance + amount
    // could.
    if (amount > 0 && balance > kMax - amount) return kMax;
    if (amount < 0 && balance < kMin - amount) return kMin;
    return balance + amount;
}

int balance() { return pal::Prefs::GetInt(keys::Coins, 0); }

int add(int amount) {
    const int total = saturatingSum(balance(), amount);
    pal::Prefs::SetInt(keys::Coins, total);
    return total;
}

}  // namespace coin_balance
