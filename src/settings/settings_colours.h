#pragma once

#include <cstdint>

namespace corvane {

// Colours of the settings dialogs, stored as $00BBGGRR (QColorOf shows them).
inline constexpr std::uint32_t kDialogBackgroundColour = 0xFFFCF7;
inline constexpr std::uint32_t kEditedItemPanelColour = 0xFFF3E3;
inline constexpr std::uint32_t kNoteMemoColour = 0xE1FFFF;
inline constexpr std::uint32_t kHighlightedPanelColour = 0xC0C0C0;
inline constexpr std::uint32_t kFlashColour = 0x00FFFF;

}  // namespace corvane
