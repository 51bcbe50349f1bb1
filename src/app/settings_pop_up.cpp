/*
 * Builds the settings panel and carries each change straight into the shared local settings, which
 * are stored at once, so there is no step to apply or cancel. The slider and the sound toggle hold
 * values of their own and are filled each time the panel opens, while the three picture switches
 * read their flags live. Coupon, profile and inquiry presses only raise signals for others to
 * handle.
 */
#include "app/settings_pop_up.h"

#include "app/music_manager.h"
#include "platform/engine/install.h"
#include "platform/services/device.h"
#include "platform/services/services.h"
#include "platform/services/settings.h"
#include "record/record_saver.h"

namespace ew {
namespace {

Make<Button> actionButton(std::string_view name, std::string_view icon, std::string_view text, const BoxStyle& tone,
                          Action onClick) {
    return buttonBox(name, tone, std::move(onClick)).height(72).add(image(icon).size(40), caption(text));
}

}  // namespace

SettingPopUpManager::SettingPopUpManager(Context& context)
    : PopUp(context.time, {"설정", "SettingPopUpManager::CloseSettingPopUpp", [this] { CloseSettingPopUpp(); }}),
      context_(context) {
    body().add(card(image("icons/music").size(48), label("배경음", theme::body),
                    slider("SettingPopUpManager::MainVolumeChange", [this](float volume) { MainVolumeChange(volume); })
                        .grow()
                        .into(mainVolumeSlider)));
    // The callback ignores the toggle's new state and inverts the stored flag. The two agree
    // because GetSettings copies the flag into the toggle when the panel opens.
    body().add(card(
        image("icons/sound").size(48), label("효과음", theme::body),
        toggle(
            "SettingPopUpManager::EffectSoundOnOffBtn", [this] { return context_.local.effectSoundOn ? "ON" : "OFF"; },
            [this](bool) { flip(&LocalSettings::effectSoundOn); })
            .grow()
            .into(effectSoundToggle)));
    body().add(grid(
        3, 10, switchButton("SettingPopUpManager::ShakeBtn", "icons/shake", "화면 흔들림", &LocalSettings::shakeOn),
        switchButton("SettingPopUpManager::DamageShowBtn", "icons/damage", "데미지 표시", &LocalSettings::damageTextOn),
        switchButton("SettingPopUpManager::EffectShowBtn", "icons/effect", "이펙트 표시", &LocalSettings::effectOn)));
    body().add(card(image("icons/coupon").size(48),
                    inputField("SettingPopUpManager::_couponInput", "쿠폰번호", 64).grow().into(_couponInput),
                    button("SettingPopUpManager::UseCoupon", "사용", theme::confirm, [this] {
                        // The pointer is read at the press, not when the handler is made, since
                        // into() fills it only while this row is being built.
                        UseCoupon(*_couponInput);
                    }).width(110)));
    body().add(grid(
        2, 10,
        actionButton("SettingPopUpManager::MyInfoClick", "icons/profile", "내 프로필", theme::neutral,
                     [this] { MyInfoClick(); }),
        actionButton("ReportPopUp::ReportOpen", "icons/inquiry", "문의하기", theme::neutral, [this] { ReportOpen(); }),
        actionButton("SettingPopUpManager::Review", "icons/review", "리뷰 남기기", theme::neutral,
                     [this] { Review(); }),
        actionButton("SettingPopUpManager::saveAndExit", "icons/exit", "저장 후 종료", theme::danger,
                     [this] { saveAndExit(); })));
    body().add(label("ver " + std::string(applicationVersion()), theme::note));
    // Submitting from the field takes the same route as the button beside it.
    _couponInput->onSubmit = [this] { UseCoupon(*_couponInput); };
}

// Makes a switch whose caption and opacity follow one flag. The member pointer picks the flag, so
// the same code serves shaking, damage numbers and effects.
Make<Button> SettingPopUpManager::switchButton(std::string_view name, std::string_view icon, std::string text,
                                               bool LocalSettings::*flag) {
    // Refers to the flag inside the context's settings, not to a copy. The lambdas that capture it
    // therefore stay valid after this method returns, for as long as the context lives, and show a
    // flip without being told of it.
    const bool& on = context_.local.*flag;
    auto face = column(
        4, image(icon).size(56),
        liveLabel([&on, text = std::move(text)] { return text + (on ? " ON" : " OFF"); }, theme::onField.sized(20))
            .oneLine());
    return buttonBox(name, theme::quiet, [this, flag] { flip(flag); })
        .height(124)
        .add(face.centred().grow().watch([&on](Node& node) { node.opacity = on ? 1 : 0.5f; }));
}

void SettingPopUpManager::OpenSettingPopUpp() {
    show();
    GetSettings();
}

// Must cover each control that keeps its own value. The picture switches need nothing here.
void SettingPopUpManager::GetSettings() {
    mainVolumeSlider->value = context_.local.mainVolume;
    effectSoundToggle->isOn = context_.local.effectSoundOn;
}

// The music call takes no volume, so the setting is written before it.
void SettingPopUpManager::MainVolumeChange(float volume) {
    context_.local.mainVolume = volume;
    context_.music.MainVolumeChange();
    context_.local.store(context_.services.preferences);
}

// Inverts rather than assigns: two calls in a row bring the flag back to where it was, with a
// store after each.
void SettingPopUpManager::flip(bool LocalSettings::*flag) {
    context_.local.*flag = !(context_.local.*flag);
    context_.local.store(context_.services.preferences);
}

// The save is asked for before quitting, while the game still runs.
void SettingPopUpManager::saveAndExit() {
    context_.saver.Save();
    context_.quit();
}

void SettingPopUpManager::Review() {
    context_.services.device.openAddress(context_.services.settings.storePage);
}

}  // namespace ew
