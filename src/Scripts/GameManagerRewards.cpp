// The reward of a cleared level: the toast, the coin count-up, the flying coins
// and the stars of the result panel.
#include "Scripts/CoinBalance.h"
#include "Scripts/GameManager.h"
#include "Scripts/LevelSounds.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/i18n/reword.h"
#include "platform/i18n/tr.h"
#include "platform/tween/tween.h"


namespace {
constexpr int kFlyingCoins = 10;
}

int GameManager::CoinsOnWin() { return secondChance == 1 ? 20 : 30; }

void GameManager::RewardCoins() {
    i = 0;
    // Ten empty slots and i back at zero: the coin routines below use i as the index of the coin
    // in hand.
    coins.assign(kFlyingCoins, pal::ObjectRef());
    if (CoinPanel) CoinPanel->setActive(true);
    StartCoroutine(ToastShow());
    showCoinBalance();
}

// Runs the whole reward in sequence: half a second of waiting, a fade-in of about one second, then
// the count-up and the flying coins together, 2.5 seconds on show, and a fade-out of about one
// second.
pal::Routine GameManager::ToastShow() {
    pal::Object* strip = toast.get();
    pal::Object* textObject = strip ? strip->child(0) : nullptr;
    pal::Handle<pal::Image> background = strip ? strip->getComponent<pal::Image>() : nullptr;
    pal::Handle<pal::Text> label = textObject ? textObject->getComponent<pal::Text>() : nullptr;
    // The toast's colours: a dark strip and white text, faded through their alphas.
    auto write = [&](float stripAlpha, float textAlpha) {
        if (background) background->color = pal::Color(0.15f, 0.15f, 0.15f, stripAlpha);
        if (label) label->color = pal::Color(1, 1, 1, textAlpha);
    };
    if (label) {
        const int won = secondChance == 1 ? 20 : 30;
        pal::i18n::show(*label, [won] {
            return pal::fill(pal::trn("You Won {n} Coin.", "You Won {n} Coins.", uint64_t(won)), {{"n", pal::i18n::number(won)}});
        });
    }
    co_await pal::WaitForSeconds{0.5f};
    float a = 0;
    while (a < 1) {
        // The text's alpha runs at twice the strip's, so it is fully opaque when the strip is half
        // way, at a = 0.5.
        write(a, 2 * a);
        a += pal::Time::deltaTime();
        co_await pal::EndOfFrame{};
    }
    // Must be zero before StartCoinAddition starts, which stops by comparing this count with the
    // win.
    totalCoins = 0;
    if (PlayerCtrlr) PlayerCtrlr->setActive(false);
    StartCoroutine(StartCoinAddition());
    StartCoinAnimation();
    co_await pal::WaitForSeconds{2.5f};
    // Starts from the value the fade-in ended on, at or just above 1, so the strip does not jump.
    while (a >= 0) {
        write(a, a);
        a -= pal::Time::deltaTime();
        co_await pal::EndOfFrame{};
    }
    showCoinBalance();
}

// Adds two coins, waits 0.1 seconds and starts itself again until the win is reached. A win of 30
// takes 15 rounds, about 1.5 seconds, and a win of 20 takes 10, so both end while the toast is
// still up. Wins should stay even, as an odd one would be overpaid by a coin.
pal::Routine GameManager::StartCoinAddition() {
    coin_balance::add(2);
    totalCoins += 2;
    level_sounds::coinTick();
    co_await pal::WaitForSeconds{0.1f};
    if (totalCoins < CoinsOnWin()) StartCoroutine(StartCoinAddition());
    showCoinBalance();
}

// Makes one coin and hands over to coinAnimation, which calls back here for the next, so the coins
// leave one after another.
void GameManager::StartCoinAnimation() {
    const float dx = pal::Random::Range(-100.0f, 100.0f);
    const float dy = pal::Random::Range(-100.0f, 100.0f);
    if (!Coin || !CoinPanel) return;
    pal::Object& coin = pal::Engine::current().instantiate(Coin, CoinPanel.get());
    // The slot is how coinAnimation finds this coin after its wait, so i must not change in
    // between.
    if (i >= 0 && i < int(coins.size())) coins[size_t(i)] = &coin;
    coin.setPosition((toast ? toast->position() : glm::vec3(0.0f)) + glm::vec3(dx, dy, 0));
    StartCoroutine(coinAnimation());
}

pal::Routine GameManager::coinAnimation() {
    co_await pal::WaitForSeconds{0.15f};
    pal::Object* coin = i >= 0 && i < int(coins.size()) ? coins[size_t(i)].get() : nullptr;
    if (coin) {
        std::vector<glm::vec3> points;
        for (const pal::ObjectRef& p : Path)
            if (p) points.push_back(p->position());
        pal::TweenParams flight;
        flight.time = 0.8f;
        flight.ease = pal::Ease::EaseInOutCubic;
        flight.ignoreTimeScale = true;
        if (!points.empty()) pal::Tween::MovePath(*coin, std::move(points), flight);
        // The delay equals the flight time above; change both together, or the coin vanishes early
        // or lingers at the end of its path.
        pal::Engine::current().destroy(coin, 0.8f);
    }
    ++i;
    // i now counts the coins sent: 1 to 9 start another, and 10 ends the chain and pops up the two
    // buttons.
    if (i <= kFlyingCoins - 1) {
        StartCoinAnimation();
        co_return;
    }
    if (i == kFlyingCoins) {
        pal::TweenParams pop;
        pop.time = 0.5f;
        pop.ease = pal::Ease::EaseInOutBounce;
        pop.ignoreTimeScale = true;
        if (NextButtn) pal::Tween::ScaleTo(*NextButtn, glm::vec3(1.0f), pop);
        if (HomeButtn) pal::Tween::ScaleTo(*HomeButtn, glm::vec3(1.0f), pop);
        co_await pal::WaitForSeconds{2};
    }
}

void GameManager::animate_stars() {
    if (resultStars) resultStars->setActive(true);
}
