#pragma once

// The two forms through which a player writes to the operators.

#include <string>

#include "app/kit/pop_up.h"

namespace ew {

class SettingPopUpManager;
enum class ReportChannel;

/// A form that says it was received only once it was.
class OperatorForm : public PopUp {
protected:
    OperatorForm(Context& context, const Frame& frame) : PopUp(context.time, frame), context_(context) {}

    /// Covers the form until the endpoint answers, then alerts `thanks` or the failure, and says whether it arrived.
    Task<bool> submit(std::string message, ReportChannel channel, std::string thanks);

    Context& context_;
};

/// Reports another player.
class UserReportPopUp : public OperatorForm {
public:
    explicit UserReportPopUp(Context& context);

    void OpenUserReportPopUp(const std::string& userid, const std::string& nickname);
    void CloceUserReportPopUp();

private:
    Routine SendUserReport();

    std::string getUserid;
    Label* userNicknameTitleTxt = nullptr;
    InputField* userReportInputField = nullptr;
};

/// The customer inquiry. It stands in for the settings while it is open.
class ReportPopUp : public OperatorForm {
public:
    ReportPopUp(SceneContext& context, SettingPopUpManager& settings);

    void ReportOpen();
    void ReportClose();

private:
    Routine SendReport();
    void setEditable(bool editable);

    PopUpManager& popUps_;
    SettingPopUpManager& settings_;
    InputField* userId = nullptr;
    InputField* userEmail = nullptr;
    InputField* userReportInputField = nullptr;
};

}  // namespace ew
