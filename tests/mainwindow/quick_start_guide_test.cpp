// The quick start guide says what the window shows: the drawing tools in the
// order of their tool bar, and the buttons of the row that holds CALCULATE.

#include <QAction>
#include <QPushButton>
#include <QToolBar>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "form_fixture.h"

namespace corvane::testing {
namespace {

std::string GuideText() {
  std::ifstream in(std::filesystem::path(CORVANE_GUIDE_SOURCE_DIR) / "QuickStartGuide.txt", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The names a guide's sentence lists after `opening`, up to its full stop:
// "A, B and C (note)." gives A, B, C.
std::vector<std::string> ListedAfter(const std::string& text, const std::string& opening) {
  const std::size_t at = text.find(opening);
  if (at == std::string::npos) return {};
  std::string list = text.substr(at + opening.size(), text.find(".\n", at) - at - opening.size());
  for (std::size_t open = list.find(" ("); open != std::string::npos; open = list.find(" ("))
    list.erase(open, list.find(')', open) - open + 1);
  std::vector<std::string> names;
  std::string name;
  std::istringstream words(list);
  for (std::string word; words >> word;) {
    const bool ends = !word.empty() && word.back() == ',';
    if (ends) word.pop_back();
    if (word == "and" || word == "then") {
      if (!name.empty()) names.push_back(name);
      name.clear();
      continue;
    }
    name += (name.empty() ? "" : " ") + word;
    if (ends) {
      names.push_back(name);
      name.clear();
    }
  }
  if (!name.empty()) names.push_back(name);
  return names;
}

std::vector<std::string> ToolBarCaptions(const QToolBar& bar) {
  std::vector<std::string> captions;
  for (QAction* action : bar.actions()) {
    if (action->isSeparator() || !action->isVisible()) continue;
    QString caption = action->text();
    if (auto* button = qobject_cast<QPushButton*>(bar.widgetForAction(action))) caption = button->text();
    if (!caption.isEmpty()) captions.push_back(caption.toStdString());
  }
  return captions;
}

TEST_F(FormTest, TheQuickStartGuideNamesTheToolsAndButtonsTheWindowShows) {
  Start();
  const std::string guide = GuideText();
  ASSERT_FALSE(guide.empty());
  EXPECT_EQ(ListedAfter(guide, "The drawing tool bar below that holds the tools: "),
            ToolBarCaptions(*Find<QToolBar>("ToolBar2")));
  std::vector<std::string> row = ToolBarCaptions(*Find<QToolBar>("ToolBarCalculate"));
  EXPECT_EQ(ListedAfter(guide, "The row below it holds "), row);
  // Each of these has a section of its own.
  for (const char* section : {"\n## The edit grid\n", "\n## Control valves\n",
                              "\n## The pump library and its duty search\n", "\n## Gas systems\n"})
    EXPECT_NE(guide.find(section), std::string::npos) << section;
}

}  // namespace
}  // namespace corvane::testing
