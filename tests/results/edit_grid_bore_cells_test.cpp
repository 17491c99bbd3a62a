// The bores of the edit grid, typed into through the real cell editor: a
// pipe's inside diameter below 0.001 mm or an orifice diameter below 0.0001
// mm, which the checks before a solve refuse, is refused when the cell is
// left, with the invalid-value message, the cell's old text and the old
// bore back; the smallest one an entry takes is kept, and an orifice below
// the smallest its pipe carries is refused with the orifice dialog's message.

#include <gtest/gtest.h>

#include <QTest>

#include "pipe_data_form_fixture.h"

namespace corvane::testing {
namespace {

struct TBoreCellEntry {
  const char* Name;
  int Sheet;
  int Col;
  const char* Typed;
  bool Refused;
  double (*Bore)(const TPipe&);
  double Kept_m;                  // the bore when the text is taken
  const char* Message = nullptr;  // the refusal's, when not the invalid-value message
};

double InsideDiameterOfPipe(const TPipe& p) { return p.InnerDiameter_m; }
double OrificeDiameterOfPipe(const TPipe& p) { return p.ComponentPressure.Get().Orifice.D0_m; }

class BoreSystemTest : public PipeDataFormTest {
 protected:
  // A tank feeding a join point through a pipe of 100 mm bore that carries
  // an orifice of 50 mm, left out of the calculation so that the bores are
  // judged on their own; diameters shown in millimetres.
  int BuildBoreSystem() {
    TNetworkBuilder build(Network());
    const int tank = build.Tank(10000, 6000, 0.5, 1, 2);
    const int joint = build.Joint(11000, 6000, 5, "j");
    const int pipe = build.Pipe(tank, joint, 50, 0.1);
    pipes_ = {pipe};
    TPipe& p = Network().GetPipe(pipe);
    p.ComponentPressureCount = 1;
    p.ComponentPressureUseInCalc = false;
    TComponentPressure& component = p.ComponentPressure.Get();
    component.PressureType = TPressureType::ComponentPressureOrifice;
    component.Orifice.D0_m = 0.05;
    Network().ConfigOptions.UnitOfDiameter = unt_mm;
    return pipe;
  }
};

class EditGridBoreCellTest : public BoreSystemTest, public ::testing::WithParamInterface<TBoreCellEntry> {};

TEST_P(EditGridBoreCellTest, IsJudgedWhenTheCellIsLeft) {
  const TBoreCellEntry& c = GetParam();
  StartWithEditGrid();
  const int id = BuildBoreSystem();
  const TPipe& pipe = Network().GetPipe(id);
  const double before = c.Bore(pipe);
  if (c.Message != nullptr) {
    TypeIntoFirstRowAndLeave(c.Sheet, c.Col, id, c.Typed, c.Refused, c.Message);
  } else {
    TypeIntoFirstRowAndLeave(c.Sheet, c.Col, id, c.Typed, c.Refused);
  }
  if (c.Refused) {
    EXPECT_EQ(c.Bore(pipe), before);
  } else {
    EXPECT_NEAR(c.Bore(pipe), c.Kept_m, 1e-15);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditGridBoreCellTest,
    ::testing::Values(
        TBoreCellEntry{"PipeDiameterBelowAThousandthMm", SheetPipes, 5, "0.0009", true, InsideDiameterOfPipe, 0},
        TBoreCellEntry{"PipeDiameterOfAThousandthMm", SheetPipes, 5, "0.001", false, InsideDiameterOfPipe, 1e-6},
        TBoreCellEntry{"OrificeBelowATenThousandthMm", SheetOrifices, 5, "0.00009", true, OrificeDiameterOfPipe, 0},
        // The smallest orifice an entry takes is below the smallest the
        // solve carries in a pipe of 100 mm (a ten-thousandth of its bore).
        TBoreCellEntry{"OrificeOfATenThousandthMm", SheetOrifices, 5, "0.0001", true, OrificeDiameterOfPipe, 0,
                       "The orifice diameter cannot be less than 0.0100 mm, the smallest the calculation carries in a "
                       "pipe of 100.0000 mm inside diameter.\r\rNo flow through a bore so small against its pipe can "
                       "be worked out. Please reset the orifice diameter to 0.0100 mm or more."},
        TBoreCellEntry{"OrificeOfAHundredthMm", SheetOrifices, 5, "0.01", false, OrificeDiameterOfPipe, 1e-5}),
    [](const ::testing::TestParamInfo<TBoreCellEntry>& info) { return std::string(info.param.Name); });

// The pipe's bore and its orifice, used in the calculation, held to each
// other: a bore typed below the orifice, or an orifice typed wider than the
// pipe, is refused when the cell is left with the item dialogs' message, and
// the old value comes back; one that fits is kept.
struct TPairCellEntry {
  const char* Name;
  int Sheet;
  int Col;
  const char* Typed;
  const char* Refusal;  // "" when kept
  double (*Bore)(const TPipe&);
  double Kept_m;
};

class EditGridOrificePairCellTest : public BoreSystemTest, public ::testing::WithParamInterface<TPairCellEntry> {};

TEST_P(EditGridOrificePairCellTest, IsJudgedWhenTheCellIsLeft) {
  const TPairCellEntry& c = GetParam();
  StartWithEditGrid();
  const int id = BuildBoreSystem();
  TPipe& pipe = Network().GetPipe(id);
  pipe.ComponentPressureUseInCalc = true;
  const double before = c.Bore(pipe);
  const bool refused = *c.Refusal != '\0';
  TypeIntoFirstRowAndLeave(c.Sheet, c.Col, id, c.Typed, refused, c.Refusal);
  if (refused) {
    EXPECT_EQ(c.Bore(pipe), before);
  } else {
    EXPECT_NEAR(c.Bore(pipe), c.Kept_m, 1e-15);
  }
}

constexpr const char* kBoreBelowOrifice =
    "The pipe's orifice is 50.000 mm across: the inside diameter cannot be less than the orifice diameter.\r\r"
    "Please reset the inside diameter to 50.000 mm or more, or make the orifice smaller first.";
constexpr const char* kOrificeWiderThanPipe =
    "The orifice diameter cannot be greater than the pipe diameter.\r\rThe pipe's inside diameter is 100.0000 mm: "
    "please reset the orifice diameter to 100.0000 mm or less.";

INSTANTIATE_TEST_SUITE_P(
    Cases, EditGridOrificePairCellTest,
    ::testing::Values(TPairCellEntry{"PipeBoreBelowTheOrifice", SheetPipes, 5, "49.99", kBoreBelowOrifice,
                                     InsideDiameterOfPipe, 0},
                      TPairCellEntry{"PipeBoreOfTheOrifice", SheetPipes, 5, "50", "", InsideDiameterOfPipe, 0.05},
                      TPairCellEntry{"OrificeWiderThanThePipe", SheetOrifices, 5, "120", kOrificeWiderThanPipe,
                                     OrificeDiameterOfPipe, 0},
                      TPairCellEntry{"OrificeOfThePipe", SheetOrifices, 5, "100", "", OrificeDiameterOfPipe, 0.1}),
    [](const ::testing::TestParamInfo<TPairCellEntry>& info) { return std::string(info.param.Name); });

// A pipe of 150 mm bore widened round the small orifice it uses, 0.0151 mm
// across: a bore above 10000 times the orifice, whose orifice Calculate then
// refuses, is refused when the cell is left with the widest bore the cell
// takes, and the old bore comes back; that bore is kept.
struct TWidenedCellEntry {
  const char* Name;
  const char* Typed;
  const char* Refusal;  // "" when kept
  double Kept_m;
};

void PrintTo(const TWidenedCellEntry& c, std::ostream* os) { *os << c.Name; }

class EditGridWidenedBoreCellTest : public BoreSystemTest, public ::testing::WithParamInterface<TWidenedCellEntry> {};

TEST_P(EditGridWidenedBoreCellTest, IsJudgedWhenTheCellIsLeft) {
  const TWidenedCellEntry& c = GetParam();
  StartWithEditGrid();
  const int id = BuildBoreSystem();
  TPipe& pipe = Network().GetPipe(id);
  pipe.InnerDiameter_m = 0.15;
  pipe.ComponentPressureUseInCalc = true;
  pipe.ComponentPressure.Get().Orifice.D0_m = 1.51e-5;
  const bool refused = *c.Refusal != '\0';
  TypeIntoFirstRowAndLeave(SheetPipes, 5, id, c.Typed, refused, c.Refusal);
  EXPECT_DOUBLE_EQ(pipe.InnerDiameter_m, c.Kept_m);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditGridWidenedBoreCellTest,
    ::testing::Values(
        TWidenedCellEntry{"TooWideForTheOrifice", "200",
                          "The pipe's orifice is 0.0151 mm across: the inside diameter cannot be more than 10000 "
                          "times the orifice diameter, the widest pipe the calculation carries it in.\r\rNo flow "
                          "through a bore so small against its pipe can be worked out. Please reset the inside "
                          "diameter to 151.000 mm or less, or make the orifice larger first.",
                          0.15},
        TWidenedCellEntry{"TheWidestTheOrificeTakes", "151", "", 0.151}),
    [](const ::testing::TestParamInfo<TWidenedCellEntry>& info) { return std::string(info.param.Name); });

// Update Rows holds every listed pipe to its orifice: nothing is written,
// and the pipe that would break it is named with the pipe manager's message.
TEST_F(PipeDataFormTest, UpdateRowsHoldsEveryPipeToItsOrifice) {
  StartWithEditGrid();
  BuildSystem();
  Network().ConfigOptions.UnitOfDiameter = unt_mm;
  TPipe& pipe = Network().GetPipe(pipes_[1]);
  pipe.SetName("Riser");
  pipe.ComponentPressureCount = 1;
  pipe.ComponentPressure->PressureType = TPressureType::ComponentPressureOrifice;
  pipe.ComponentPressure->Orifice.D0_m = 0.05;
  OpenGrid([&] {
    InGrid<QComboBox>("ComboBoxUpdateColumn")->setCurrentIndex(0);
    TypeInto(InGrid<QLineEdit>("EditUpdateValue"), "40");
    prompt_.ExpectContaining(kConfirmation, "Confirm update of ALL rows listed in edit grid.", TModalResult::mrYes);
    prompt_.Expect(kConfirmation, "Pipe " + std::to_string(pipes_[1]) + ", Riser:\r\r" + kBoreBelowOrifice);
    InGrid<QPushButton>("BitBtnUpdateRows")->click();
    for (const int id : pipes_) EXPECT_NE(Network().GetPipe(id).InnerDiameter_m, 0.04);
    TypeInto(InGrid<QLineEdit>("EditUpdateValue"), "50");
    prompt_.ExpectContaining(kConfirmation, "Confirm update of ALL rows listed in edit grid.", TModalResult::mrYes);
    InGrid<QPushButton>("BitBtnUpdateRows")->click();
    for (const int id : pipes_) EXPECT_DOUBLE_EQ(Network().GetPipe(id).InnerDiameter_m, 0.05);
  });
  EXPECT_TRUE(prompt_.AllAnswered());
}

// An orifice left out of the calculation goes back into it by its "Used in
// Model" cell only while it fits the pipe: typed "y", the orifice dialog's
// message, and the cell's old text back; one that fits goes back.
TEST_F(BoreSystemTest, UsedInModelRefusesAnOrificeWiderThanThePipe) {
  StartWithEditGrid();
  const int id = BuildBoreSystem();
  TPipe& pipe = Network().GetPipe(id);
  pipe.ComponentPressure->Orifice.D0_DisplayUnit = unt_mm;
  pipe.ComponentPressure->Orifice.D0_m = 0.12;
  TypeIntoFirstRowAndLeave(SheetOrifices, 7, id, "y", true,
                           "The orifice diameter cannot be greater than the pipe diameter.\r\rThe pipe's inside "
                           "diameter is 100.0000 mm: please reset the orifice diameter to 100.0000 mm or less.");
  EXPECT_FALSE(pipe.ComponentPressureUseInCalc);
}

TEST_F(BoreSystemTest, UsedInModelTakesAnOrificeThatFits) {
  StartWithEditGrid();
  const int id = BuildBoreSystem();
  TPipe& pipe = Network().GetPipe(id);
  pipe.ComponentPressure->Orifice.D0_m = 0.1;
  TypeIntoFirstRowAndLeave(SheetOrifices, 7, id, "y", false);
  EXPECT_TRUE(pipe.ComponentPressureUseInCalc);
}

}  // namespace
}  // namespace corvane::testing
