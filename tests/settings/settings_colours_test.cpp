#include "settings/settings_colours.h"

#include <gtest/gtest.h>

#include "widgets/model_colour.h"

namespace corvane {
namespace {

// A stored colour keeps red in its low byte.
TEST(SettingsColour, RedIsTheLowByte) {
  EXPECT_EQ(QColorOf(0x0000FF), QColor(255, 0, 0));
  EXPECT_EQ(QColorOf(kEditedItemPanelColour), QColor(0xE3, 0xF3, 0xFF));
  EXPECT_EQ(QColorOf(kNoteMemoColour), QColor(0xFF, 0xFF, 0xE1));
}

}  // namespace
}  // namespace corvane
