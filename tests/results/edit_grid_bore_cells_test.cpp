// The bores of the edit grid, typed into through the real cell editor: a
// pipe's inside diameter below 0.001 mm or an orifice diameter below 0.0001
// mm, which the checks before a solve refuse, is refused when the cell is
// left, with the invalid-value message, the cell's old text and the old
// bore back; the smallest one an entry takes is kept.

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
  double Kept_m;  // the bore when the text is taken
};

double InsideDiameterOfPipe(const TPipe& p) { return p.InnerDiameter_m; }
double OrificeDiameterOfPipe(const TPipe& p) { return p.ComponentPressure.Get().Orifice.D0_m; }

class EditGridBoreCellTest : public PipeDataFormTest, public ::testing::WithParamInterface<TBoreCellEntry> {
 protected:
  // A tank feeding a join point through a pipe of 100 mm bore that carries
  // an orifice of 50 mm; diameters shown in millimetres.
  int BuildBoreSystem() {
    TNetworkBuilder build(Network());
    const int tank = build.Tank(10000, 6000, 0.5, 1, 2);
    const int joint = build.Joint(11000, 6000, 5, "j");
    const int pipe = build.Pipe(tank, joint, 50, 0.1);
    pipes_ = {pipe};
    TPipe& p = Network().GetPipe(pipe);
    p.ComponentPressureCount = 1;
    TComponentPressure& component = p.ComponentPressure.Get();
    component.PressureType = TPressureType::ComponentPressureOrifice;
    component.Orifice.D0_m = 0.05;
    Network().ConfigOptions.UnitOfDiameter = unt_mm;
    return pipe;
  }
};

TEST_P(EditGridBoreCellTest, IsJudgedWhenTheCellIsLeft) {
  const TBoreCellEntry& c = GetParam();
  StartWithEditGrid();
  const int id = BuildBoreSystem();
  const TPipe& pipe = Network().GetPipe(id);
  const double before = c.Bore(pipe);
  TypeIntoFirstRowAndLeave(c.Sheet, c.Col, id, c.Typed, c.Refused);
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
        TBoreCellEntry{"OrificeOfATenThousandthMm", SheetOrifices, 5, "0.0001", false, OrificeDiameterOfPipe, 1e-7}),
    [](const ::testing::TestParamInfo<TBoreCellEntry>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace corvane::testing
