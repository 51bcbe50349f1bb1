#pragma once

#include "platform/engine/layout.h"
#include "platform/engine/text.h"

/// Every colour, box and text style of the interface.
namespace ew::theme {

inline constexpr Color ink = rgb(0x2b1d3a);
inline constexpr Color cream = rgb(0xfff9ec);
inline constexpr Color brown = rgb(0x7a5a3a);
inline constexpr Color gold = rgb(0xffd95a);
inline constexpr Color green = rgb(0x63dd7c);
inline constexpr Color blue = rgb(0x6cb8ff);
inline constexpr Color red = rgb(0xff6470);
inline constexpr Color lilac = rgb(0xcdbfff);
/// For what gets better, on cream.
inline constexpr Color leaf = rgb(0x1f8a45);

inline constexpr float outline = 4;
/// No control is smaller than this either way.
inline constexpr float touch = 56;

// Texts: white with the outline over the field and on buttons, white on the dark bars, dark on cream.
inline constexpr TextStyle onField{24, kWhite, ink};
inline constexpr TextStyle onBar{24, kWhite};
inline constexpr TextStyle heading{28, ink};
inline constexpr TextStyle body{22, ink};
inline constexpr TextStyle note{19, brown};

// Boxes.
inline constexpr BoxStyle bar{rgb(0x3a2d5c), rgb(0x261c42), 18, ink, 3};
inline constexpr BoxStyle glass{rgb(0x3a2d5c).withAlpha(0.9f), rgb(0x261c42).withAlpha(0.9f), 18, ink, 3};
inline constexpr BoxStyle menu{rgb(0x3a2d5c), rgb(0x261c42)};
inline constexpr BoxStyle plate{rgb(0x55428a), rgb(0x2e2250), 22, ink, outline};
inline constexpr BoxStyle backdrop{rgb(0x120b22).withAlpha(0.7f), rgb(0x120b22).withAlpha(0.7f)};
inline constexpr BoxStyle panel{cream, rgb(0xf6e9cd), 28, ink, 5};
inline constexpr BoxStyle card{kWhite, rgb(0xfff6e0), 18, rgb(0xdcc59b), 3};
inline constexpr BoxStyle goldCard{rgb(0xfff6cf), rgb(0xffe08e), 18, rgb(0xe2a52e), 3};
inline constexpr BoxStyle well{rgb(0xecdcba), rgb(0xf1e4c6), 18};
inline constexpr BoxStyle field{kWhite, kWhite, 16, ink, 3};
inline constexpr BoxStyle focusedField{kWhite, kWhite, 16, rgb(0xffb020), 5};
inline constexpr BoxStyle track{rgb(0x261c42), rgb(0x3a2d5c), 14, ink, 3};
inline constexpr BoxStyle cover{ink.withAlpha(0.62f), ink.withAlpha(0.62f), 18};
inline constexpr BoxStyle haze{rgb(0xf1e4c6).withAlpha(0.6f), rgb(0xecdcba).withAlpha(0.6f), 18};
inline constexpr BoxStyle veil{cream.withAlpha(0.85f), cream.withAlpha(0.85f), 18};
inline constexpr BoxStyle selection{kClear, kClear, 22, rgb(0xffb020), 6};

// Buttons: green confirms, gold spends, blue is neutral, red closes or fights, grey is disabled.
inline constexpr BoxStyle confirm{rgb(0x7be28b), rgb(0x36b35c), 18, ink, outline, 5};
inline constexpr BoxStyle spend{rgb(0xffd35c), rgb(0xf59b23), 18, ink, outline, 5};
inline constexpr BoxStyle neutral{rgb(0x74b6ff), rgb(0x417ee8), 18, ink, outline, 5};
inline constexpr BoxStyle danger{rgb(0xff7d84), rgb(0xe03a52), 18, ink, outline, 5};
inline constexpr BoxStyle quiet{rgb(0x62529a), rgb(0x40326e), 18, ink, outline, 5};
inline constexpr BoxStyle disabled{rgb(0xc3c2cf), rgb(0x9795a9), 18, ink, outline, 5};

}  // namespace ew::theme

/// The drawing order of the game scene.
namespace ew::layer {

inline constexpr int field = 0;
inline constexpr int hud = 1000;
inline constexpr int lowBars = 1001;     ///< The chat and money bars, while no pop-up raised them.
inline constexpr int menuPopUp = 1002;   ///< The nine pop-ups of the main menu, which stays usable above them.
inline constexpr int drops = menuPopUp;  ///< Over the bars they fly to; a pop-up that opens rises above them.
inline constexpr int mainMenu = 1003;
inline constexpr int popUp = 1004;
inline constexpr int highBars = 1005;
inline constexpr int dialog = 1006;  ///< Pop-ups that cover the bars too.
inline constexpr int flyingIcons = 1008;
inline constexpr int rewards = 1010;
inline constexpr int powerSave = 1020;
inline constexpr int overPowerSave = 1025;  ///< What must be read over power save's cover, as the alerts are.
inline constexpr int fatal = 1030;
inline constexpr int toast = 1040;

}  // namespace ew::layer
