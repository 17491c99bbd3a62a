// File Open of a system whose configuration holds a display unit of another
// quantity: the window says which field it replaced and by what, shows the
// system and goes on running.

#include <QAction>

#include "form_fixture.h"
#include "mainwindow/file_controller.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

// Puts the code 0 into one unit field of an example system, saves the result in the work folder
// and opens it through the window's own File Open action. A case holds a pointer to the member, so
// one test body can set the field before the save and read it back from the loaded network. The
// member, the replacement and the message of a case must agree, since the test takes them as they
// stand.
struct TUnitCodeCase {
  const char* field;
  TUnit TConfigOptions::*member;
  TUnit replacement;
  const char* line;
};

// GoogleTest prints a failing case's parameter with this operator; without it the report would
// show the struct's raw bytes.
std::ostream& operator<<(std::ostream& os, const TUnitCodeCase& c) { return os << c.field; }

class UnitCodeOpen : public FormTest, public ::testing::WithParamInterface<TUnitCodeCase> {};

TEST_P(UnitCodeOpen, SaysWhichFieldAndShowsTheSystem) {
  const TUnitCodeCase& c = GetParam();
  Start();
  const fs::path example = Example("General_LoopedWaterDistribution.cvn");
  TNetwork network;
  TScriptedPrompt quiet;
  ASSERT_TRUE(network.LoadSystemFile(example, quiet));
  // The code is changed in memory after a good load, so this field alone sets the saved system
  // apart from the example. The cast is needed because an integer does not convert to TUnit by
  // itself.
  network.ConfigOptions.*c.member = static_cast<TUnit>(0);
  const fs::path file = Work() / "UnitCodes.cvn";
  std::string error;
  ASSERT_TRUE(network.SaveSystemFile(file, &error)) << error;

  // The expected message and the dialog's answer are queued first, because the open that uses them
  // runs inside the trigger below.
  prompt_.ExpectContaining(TMsgDlgType::mtInformation, c.line);
  dialogs_.Answers.push_back(file.string());
  RedrawsOf([this] { Action("Open1")->trigger(); });
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(State().CurrentFilename, file.string());
  EXPECT_EQ(State().CurrentNetwork->GetPipeCount(), network.GetPipeCount());
  EXPECT_EQ(State().CurrentNetwork->ConfigOptions.*c.member, c.replacement);
  EXPECT_TRUE(Form().isVisible());
  EXPECT_EQ(Form().windowTitle(), " Corvane v8.16 - UnitCodes.cvn");
}

// The field label also ends the test's name, so it must be unique and hold only letters, digits
// and underscores, as surface_pressure does.
INSTANTIATE_TEST_SUITE_P(
    Fields, UnitCodeOpen,
    ::testing::Values(
        TUnitCodeCase{"flow", &TConfigOptions::UnitOfFlow, unt_m3_sec,
                      "Configuration options: the flow unit has the code 0, which is not a unit of volume flow; "
                      "m³/sec is used."},
        TUnitCodeCase{"pressure_loss", &TConfigOptions::UnitOfPressureLoss, unt_m_hd_fluid,
                      "Configuration options: the pressure loss unit has the code 0, which is not a unit of gauge "
                      "pressure or fluid head; m.hd Fluid is used."},
        TUnitCodeCase{"volume", &TConfigOptions::UnitOfVolume, unt_m3,
                      "Configuration options: the volume unit has the code 0, which is not a unit of volume; m³ is "
                      "used."},
        TUnitCodeCase{"surface_pressure", &TConfigOptions::UnitOfSurfacePressure, unt_Bar_G,
                      "Configuration options: the surface pressure unit has the code 0, which is not a unit of "
                      "gauge or absolute pressure other than atm. or a fluid head; bar.g is used."},
        TUnitCodeCase{"mass_flow", &TConfigOptions::UnitOfMassFlow, unt_kg_sec,
                      "Configuration options: the mass flow unit has the code 0, which is not a unit of mass flow; "
                      "kg/sec is used."},
        TUnitCodeCase{"pressure", &TConfigOptions::UnitOfPressure, unt_Bar_G,
                      "Configuration options: the pressure unit has the code 0, which is not a unit of gauge or "
                      "absolute pressure other than atm. or a fluid head; bar.g is used."}),
    [](const auto& info) { return std::string(info.param.field); });

}  // namespace
}  // namespace corvane::testing
