#pragma once

#include <string>
#include <string_view>

#include "support/play.h"

namespace ew {

inline constexpr const char* kPresents = "UserData/player/Presents";

class DailyPlay : public Play {
protected:
    /// Today's reset is paid, and the player is too weak to kill anything: the balances change only by claims.
    static RecordKeys quiet(RecordKeys keys) {
        keys.insert(keys.end(), {{"nowmap", "SnowMountainRound1"},
                                 {"bestmap", "SnowMountainRound1"},
                                 {"Att/lastSystemAttDay", "2026-05-01"}});
        return keys;
    }

    void start(RecordKeys keys = {}) { startWith(quiet(std::move(keys))); }

    /// A tap, and the time that a pop-up takes to fill itself.
    void press(std::string_view control) {
        tap(control);
        wait(0.3);
        EXPECT_THAT(overflows(), testing::IsEmpty()) << control;
    }

    void claim(std::string_view control) {
        press(control);
        press("RewardPopUp::Close");
    }

    void enterCoupon(std::string_view code) {
        type("_couponInput", code);
        press("UseCoupon");
    }

    /// Everything that a claim can pay into, as it is stored.
    std::string storedBalances() {
        return stored("rubys") + " " + stored("coins") + " " + stored("upgradestone") + " " + stored("dungeonticket");
    }
};

}  // namespace ew
