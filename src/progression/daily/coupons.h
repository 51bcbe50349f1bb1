#pragma once

#include <string>

#include "app/context.h"
#include "platform/engine/controls.h"
#include "platform/engine/routine.h"

namespace ew {

/// Redeems the codes of "GameData/Coupon", each once for each account.
class Coupons {
public:
    explicit Coupons(SceneContext& context) : context_(context), routines_(context.time) {}

    /// Checks the code in the field, which must outlive the check. Does nothing while another check runs.
    void UseCoupon(InputField& input);

private:
    Routine CouponCheck(InputField& input);
    void refuse(InputField& input, std::string why);
    void failToRead();

    SceneContext& context_;
    RoutineId check_;
    Routines routines_;
};

}  // namespace ew
