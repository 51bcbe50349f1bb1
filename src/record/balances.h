#pragma once

#include "platform/engine/signal.h"
#include "record/player_record.h"
#include "record/xp_curve.h"

namespace ew {

/// The balances, the experience and the level of a record. Whoever subtracts has tested the balance first.
class Balances {
public:
    Balances(PlayerRecord& record, const XpCurve& curve) : record_(record), curve_(curve) {}

    /// Once for each level gained, with the level that is left.
    Signal<int> leveledUp;
    /// While it is set, levels are gained without a word.
    bool onStartLoading = true;

    void addCoin(const BigInt& coinvalue) { record_.usercoin += coinvalue; }
    void delCoin(const BigInt& coinvalue) { record_.usercoin -= coinvalue; }
    void addRuby(const BigInt& rubyvalue) { record_.userRuby += rubyvalue; }
    void delRuby(const BigInt& rubyvalue) { record_.userRuby -= rubyvalue; }
    void addUpgradeStone(const BigInt& upgradestonevalue) { record_.userUpgradeStone += upgradestonevalue; }
    void delUpgradeStone(const BigInt& upgradestonevalue) { record_.userUpgradeStone -= upgradestonevalue; }

    /// At the level cap the gain is dropped.
    void addXp(const BigInt& value);
    /// Raises the level as far as the experience allows.
    void xpReload();

    PlayerRecord& record() const { return record_; }

private:
    PlayerRecord& record_;
    const XpCurve& curve_;
};

}  // namespace ew
