#pragma once

#include "app/kit/pop_up.h"

namespace ew {

class BuffAds;

/// Tells of the income buff. It is always in effect, so nothing here changes and there is nothing to watch for it.
class BuffPopUp : public PopUp {
public:
    BuffPopUp(Context& context, BuffAds& ads);

    void OpenBuffPopUp() { show(); }
    void CloseBuffPopUp() { hide(); }
};

}  // namespace ew
