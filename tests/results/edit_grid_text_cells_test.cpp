// The text cells of the edit grid, typed into through the real cell editor,
// and the value of Update Rows: each takes what the system file keeps of its
// text, cut where it is typed, and refuses a character the file cannot hold,
// naming it, so that what the grid shows is what is saved.

#include <gtest/gtest.h>

#include <QTest>

#include "engineering/text_encoding.h"
#include "pipe_data_form_fixture.h"
#include "support/scripted_prompt.h"

namespace corvane::testing {
namespace {

struct TNotesCell {
  const char* Name;
  int Sheet;
  int Col;
};

class EditGridNotesCellTest : public PipeDataFormTest, public ::testing::WithParamInterface<TNotesCell> {};

// 230 characters typed into a notes cell: the 200 the file keeps are shown,
// held and saved.
TEST_P(EditGridNotesCellTest, TakesWhatTheFileKeeps) {
  const TNotesCell& c = GetParam();
  StartWithEditGrid();
  TNetworkBuilder build(Network());
  const int tank = build.Tank(10000, 6000, 0.5, 1);
  const int joint = build.Joint(11000, 6000, 5, "j");
  const int end = build.EndPressure(12000, 6000, 0.25);
  const int pipe = build.Pipe(tank, joint, 50);
  build.Pipe(joint, end, 100);
  const std::string kept(200, 'n');
  OpenGrid([&] {
    ChooseSheet(c.Sheet);
    EditCell(c.Col, 2, std::string(230, 'n'));
    EXPECT_EQ(Editor()->text().toStdString(), kept);
    Leave();
    EXPECT_EQ(Table().Cell(c.Col, 2), kept);
  });
  LetEventsThrough();
  EXPECT_TRUE(prompt_.Asked().empty());
  const std::vector<std::string> notes = c.Sheet == SheetPipes   ? Network().GetPipe(pipe).Notes
                                         : c.Sheet == SheetTanks ? Network().GetNode(tank).Notes
                                         : c.Sheet == SheetNodes ? Network().GetNode(joint).Notes
                                                                 : Network().GetNode(end).Notes;
  EXPECT_EQ(notes, std::vector<std::string>{kept});
}

INSTANTIATE_TEST_SUITE_P(Cases, EditGridNotesCellTest,
                         ::testing::Values(TNotesCell{"PipeNotes", SheetPipes, 8},
                                           TNotesCell{"TankNotes", SheetTanks, 6},
                                           TNotesCell{"EndPressureNotes", SheetEndPressures, 5},
                                           TNotesCell{"NodeNotes", SheetNodes, 6}),
                         [](const ::testing::TestParamInfo<TNotesCell>& info) { return std::string(info.param.Name); });

// "mega€éΩ" typed as a pipe's name: Ω is refused as it is typed, named in a
// box once its key has returned, and the rest is the name the file keeps.
TEST_F(PipeDataFormTest, ANameCellRefusesACharacterTheFileCannotHold) {
  StartWithEditGrid();
  BuildSystem();
  const std::filesystem::path file = Work() / "Names.cvn";
  const std::string kept = "mega\xE2\x82\xAC\xC3\xA9";
  prompt_.Expect(kInformation, CharacterWithoutAnsiFormText(U'\u03A9'));
  OpenGrid([&] {
    ChooseSheet(SheetPipes);
    OpenEditor(1, 2);
    QTest::keyClick(Editor(), Qt::Key_A, Qt::ControlModifier);
    TypeCharacters(nullptr, "mega\xE2\x82\xAC\xC3\xA9\xCE\xA9");
    Leave();
    EXPECT_EQ(Table().Cell(1, 2), kept);
  });
  LetEventsThrough();
  EXPECT_TRUE(prompt_.AllAnswered());
  const int id = pipes_.front();
  EXPECT_EQ(Network().GetPipe(id).Name, kept);
  ASSERT_TRUE(Network().SaveSystemFile(file));
  TNetwork saved;
  TScriptedPrompt quiet;
  ASSERT_TRUE(saved.LoadSystemFile(file, quiet));
  EXPECT_EQ(saved.GetPipe(id).Name, kept);
}

// Update Rows' value takes what the entry writes: an item's name holds 20
// characters, a number the value's own 40.
TEST_F(PipeDataFormTest, TheUpdateValueTakesWhatItsEntryWrites) {
  StartWithEditGrid();
  BuildSystem();
  OpenGrid([&] {
    ChooseSheet(SheetFCVs);
    auto* value = InGrid<QLineEdit>("EditUpdateValue");
    auto* entry = InGrid<QComboBox>("ComboBoxUpdateColumn");
    ASSERT_EQ(entry->currentText().toStdString(), "FCV Name");
    TypeInto(value, std::string(25, 'v'));
    EXPECT_EQ(value->text().toStdString(), std::string(20, 'v'));
    entry->setCurrentIndex(1);
    TypeInto(value, std::string(45, '1'));
    EXPECT_EQ(value->text().toStdString(), std::string(40, '1'));
  });
}

}  // namespace
}  // namespace corvane::testing
