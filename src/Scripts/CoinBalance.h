#pragma once
// The stored coin balance. Coins are added with saturation: a balance at or
// near the largest int stays at the largest int instead of wrapping around.
namespace coin_balance {

// The stored "Coins" (0 when absent).
int balance();
// Adds `amount` to the stored balance, held within the range of int; returns
// the new balance.
int add(int amount);
// `balance + amount`, held within the range of int.
int saturatingSum(int balance, int amount);

}  // namespace coin_balance
