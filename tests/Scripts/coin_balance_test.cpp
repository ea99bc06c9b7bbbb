// The coin balance: sums are held within the range of int, so a balance near
// the largest int stays there instead of wrapping to a negative number.
#include <gtest/gtest.h>

#include <limits>

#include "Scripts/CoinBalance.h"
#include "shared/StoreKeys.h"
#include "platform/store/key_value_store.h"
#include "platform/store/prefs.h"

namespace {
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
}  // namespace

TEST(CoinBalance, SumsStopAtTheEndsOfTheIntRange) {
    struct Case {
        int balance, amount, sum;
    } cases[] = {
        {0, 20, 20},          {kMax - 20, 20, kMax}, {kMax - 19, 20, kMax}, {kMax, 2, kMax},
        {kMax - 1, 2, kMax},  {kMax, 0, kMax},       {-5, 2, -3},           {kMin, -1, kMin},
        {kMin + 1, -2, kMin}, {100, -100, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(coin_balance::saturatingSum(c.balance, c.amount), c.sum) << c.balance << " + " << c.amount;
}

TEST(CoinBalance, AddingStoresTheHeldSum) {
    pal::KeyValueStore store{""};
    EXPECT_EQ(coin_balance::add(20), 20);
    pal::Prefs::SetInt(keys::Coins, kMax - 5);
    EXPECT_EQ(coin_balance::add(20), kMax);
    EXPECT_EQ(pal::Prefs::GetInt(keys::Coins, 0), kMax);
    EXPECT_EQ(coin_balance::balance(), kMax);
}
