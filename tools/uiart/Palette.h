#pragma once
// The UI palette: one set of hues shared by every generated image so panels,
// buttons, icons and awards read as one family.

#include "tools/uiart/Color.h"

namespace uiart::palette {

// A coloured surface: light top, base, darker bottom edge and outline.
struct Swatch {
    Color light;
    Color base;
    Color edge;
    Color outline;
};

inline constexpr Swatch kGreen{Color::Hex(0x8BE05A), Color::Hex(0x4DBB3B), Color::Hex(0x2F8F2B),
                               Color::Hex(0x2A7A27)};
inline constexpr Swatch kBlue{Color::Hex(0x6CC4FF), Color::Hex(0x3293E6), Color::Hex(0x2064B4),
                              Color::Hex(0x1D559A)};
inline constexpr Swatch kRed{Color::Hex(0xFF8A78), Color::Hex(0xE9503F), Color::Hex(0xB0302A),
                             Color::Hex(0x962924)};
inline constexpr Swatch kYellow{Color::Hex(0xFFE066), Color::Hex(0xFBB92C), Color::Hex(0xD0831A),
                                Color::Hex(0xB06E14)};
inline constexpr Swatch kPurple{Color::Hex(0xC59BFF), Color::Hex(0x8F5FE8), Color::Hex(0x6440B8),
                                Color::Hex(0x55359C)};
inline constexpr Swatch kTeal{Color::Hex(0x86E8DC), Color::Hex(0x2DB3A6), Color::Hex(0x1E8379),
                              Color::Hex(0x196E66)};
inline constexpr Swatch kGrey{Color::Hex(0xE1E1E1), Color::Hex(0xBDBDBD), Color::Hex(0x949494),
                              Color::Hex(0x858585)};

// Metals of cups, medals and stars.
inline constexpr Swatch kGold{Color::Hex(0xFFE68A), Color::Hex(0xFFC93C), Color::Hex(0xD98E14),
                              Color::Hex(0xB5720E)};
inline constexpr Swatch kSilver{Color::Hex(0xF4F7FA), Color::Hex(0xC9D2DC), Color::Hex(0x8D99A8),
                                Color::Hex(0x77828F)};
inline constexpr Swatch kBronze{Color::Hex(0xF6BE8A), Color::Hex(0xD98A4E), Color::Hex(0xA65C2A),
                                Color::Hex(0x8A4A22)};

// Panels: warm cream paper with a caramel border.
inline constexpr Color kPanelTop = Color::Hex(0xFFFCF4);
inline constexpr Color kPanelBottom = Color::Hex(0xF6E8CF);
inline constexpr Color kPanelBorder = Color::Hex(0xD9B98A);
inline constexpr Color kInsetFill = Color::Hex(0xEEDDBF);
inline constexpr Color kInsetBorder = Color::Hex(0xD8BE94);

// Ink for dark details and shadows (a deep navy, never pure black).
inline constexpr Color kInk = Color::Hex(0x2E3A59);
inline constexpr Color kShadow = Color::Hex(0x1C2340);
inline constexpr Color kWhite = Color::Hex(0xFFFFFF);

}  // namespace uiart::palette
