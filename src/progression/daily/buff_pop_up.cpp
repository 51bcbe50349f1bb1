/*
 * Lists the coin and experience buffs as lasting effects, with `kIncomeFactor` in both texts,
 * above a button for advertisements that is kept disabled.
 */
#include "progression/daily/buff_pop_up.h"

#include <fmt/core.h>

#include "app/game_object_manager.h"
#include "battle/income.h"
#include "progression/daily/buff_ads.h"

namespace ew {
namespace {

Make<Node> statusLine(std::string_view picture, std::string_view effect) {
    return card(image(picture).size(60), label(effect, theme::heading.sized(26).left()).grow(),
                label("상시 적용", theme::heading.sized(24).colored(theme::leaf)));
}

}  // namespace

BuffPopUp::BuffPopUp(Context& context, BuffAds& ads)
    : PopUp(context.time, {"버프", "BuffPopUp::CloseBuffPopUp", [this] { CloseBuffPopUp(); }, {580, kAuto}}) {
    body().add(image("ui/buff").size(120));
    body().add(statusLine(GameObjectManager::coinImg, fmt::format("골드 획득량 {}배", kIncomeFactor)));
    body().add(statusLine(GameObjectManager::xpImg, fmt::format("경험치 획득량 {}배", kIncomeFactor)));
    // Switched off once, here, and not enabled again by this class. The handler holds `ads` by
    // reference, so that object must outlive the pop-up.
    body().add(button("GameManager::ShowBuffAd", "광고 보기", theme::neutral, [&ads] { ads.ShowBuffAd(); })).enabled =
        false;
}

}  // namespace ew
