#pragma once

#include <array>
#include <functional>
#include <vector>

#include "gacha/draws.h"
#include "record/rewards.h"

namespace ew {

EW_NAMED_ENUM(DrawKind, weapons, skills, relics)

/// A number of draws, and their price in ruby.
struct Offer {
    int count;
    int price;
};

inline constexpr EnumArray<DrawKind, std::array<Offer, 2>> kOffers{{{
    {{{30, 5'000}, {300, 50'000}}},
    {{{3, 10'000}, {30, 100'000}}},
    {{{30, 2'000}, {300, 20'000}}},
}}};

struct Batch {
    enum class Outcome {
        Drawn,
        NoSuchOffer,
        TooLittleRuby,
        /// Every skill is at its cap, or got there on the way. Only the draws that were made are paid.
        SkillsAtCap,
    };

    Outcome outcome = Outcome::Drawn;
    std::vector<RewardKind> items;
};

/// Sells batches of draws for ruby.
class Gacha {
public:
    /// Credits the codes before it returns.
    using Grant = std::function<void(const std::vector<RewardCode>&)>;

    Gacha(Balances& balances, Random& random, Grant grant)
        : balances_(balances), random_(random), grant_(std::move(grant)) {}

    /// Pays, draws and grants. The gacha level rises after a batch of weapons, never inside it.
    Batch buy(DrawKind kind, int count);

    SkillShares skillShares;

private:
    Batch drawWeapons(int count);
    Batch drawSkills(const Offer& offer);
    Batch drawRelics(int count);
    void grantAll(const std::vector<RewardKind>& items) const;

    Balances& balances_;
    Random& random_;
    Grant grant_;
};

}  // namespace ew
