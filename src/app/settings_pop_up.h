/*
 * Declares the settings panel, which changes local settings itself and passes the remaining
 * buttons on as signals.
 */
#pragma once

#include "app/kit/pop_up.h"
#include "app/local_settings.h"

namespace ew {

class SettingPopUpManager : public PopUp {
public:
    explicit SettingPopUpManager(Context& context);

    void OpenSettingPopUpp();
    void CloseSettingPopUpp() { hide(); }

    // The buttons whose work lies in other folders.
    Signal<> MyInfoClick;
    Signal<> ReportOpen;
    // Hands over the field itself, so a listener can read the code and also change what the field
    // shows.
    Signal<InputField&> UseCoupon;

private:
    Make<Button> switchButton(std::string_view name, std::string_view icon, std::string text,
                              bool LocalSettings::*flag);

    void GetSettings();
    void MainVolumeChange(float volume);
    void flip(bool LocalSettings::*flag);
    void saveAndExit();
    void Review();

    Context& context_;
    // The three controls are set while the constructor builds the body.
    Slider* mainVolumeSlider = nullptr;
    Toggle* effectSoundToggle = nullptr;
    InputField* _couponInput = nullptr;
};

}  // namespace ew
