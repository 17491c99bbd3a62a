// Pictures of the component dialog on its orifice and curve panels, the valve dialog
// and the demand dialog, each filled as on a pipe or node of a system, for
// the screenshot script (written when CORVANE_SHOT_DIR names a folder); every
// text of each shows whole.

#include <QPixmap>

#include "component_form_fixture.h"
#include "itemdialogs/demands_form.h"
#include "itemdialogs/flow_control_form.h"
#include "support/text_fit.h"

namespace corvane::testing {
namespace {

// Saves the shown dialog as NAME.png in the shot folder; checks that it has
// more than a few colours and that every text of it shows whole either way.
void Shoot(QDialog& dialog, const char* name) {
  ExpectTextsFit(dialog, name);
  const QImage image = dialog.grab().toImage();
  QVector<QRgb> seen;
  for (int y = 0; y < image.height() && seen.size() < 16; y += 3)
    for (int x = 0; x < image.width() && seen.size() < 16; x += 3)
      if (!seen.contains(image.pixel(x, y))) seen.push_back(image.pixel(x, y));
  EXPECT_GE(seen.size(), 16) << name;
  if (const char* dir = std::getenv("CORVANE_SHOT_DIR")) {
    EXPECT_TRUE(image.save(QString(dir) + "/" + name + ".png")) << name;
  }
}

TEST_F(ComponentFormTest, ScreenshotOfTheOrificePanel) {
  TComponentPressure& c = Give(single_, TPressureType::ComponentPressureOrifice, 95);
  c.SetName("Balancing orifice");
  c.Orifice.OrificeType = TOrificeType::OrificeBevelEdged;
  c.Orifice.D0_m = 0.042;
  c.Orifice.BevelWidth_m = 0.003;
  c.Orifice.BevelAngleDegrees = 45;
  c.ImageIndex = c.GetDefaultImageIndex();
  Open(single_, [](QDialog& d) {
    Shoot(d, "component-dialog-orifice");
    Click(d, "ButtonCancel");
  });
}

// A curve entered in US gallons and feet of fluid on a network shown in l/s
// and bar: the grid's titles name the units of the lists beside it.
TEST_F(ComponentFormTest, ScreenshotOfTheCurvePanel) {
  TComponentPressure& c = Give(single_, TPressureType::ComponentPressureCurve, 30);
  c.SetName("Strainer");
  c.CurvePoints.FlowDisplayUnit = unt_gpm_USA;
  c.CurvePoints.LossDisplayUnit = unt_ft_hd_fluid;
  const double density = network_.ZoneFluid(1).density_kgs_m3;
  const double points[4][2] = {{0, 0}, {100, 2.5}, {200, 9}, {300, 20}};
  for (const auto& [gpm, ft] : points)
    c.AddCurvePointFlowm3s(ConvertCurveFlow(unt_gpm_USA, unt_m3_sec, gpm, density),
                           ConvertGaugePressureUnit(unt_ft_hd_fluid, unt_m_hd_fluid, ft, density), density);
  c.ImageIndex = c.GetDefaultImageIndex();
  Open(single_, [](QDialog& d) {
    Shoot(d, "component-dialog-curve");
    Click(d, "ButtonCancel");
  });
}

TEST(ItemDialogScreenshots, TheValveDialog) {
  TScriptedPrompt prompt;
  TFlowControlForm form(prompt);
  TNetwork network;
  TNetworkBuilder b(network);
  const int pipe = b.Pipe(b.Tank(0, 0, 2), b.Joint(100, 0, 3.5), 20, 0.08);
  b.Pipe(2, b.EndPressure(200, 0), 10, 0.08);
  network.GetPipe(pipe).SetName("Feed");
  prompt.AnswerEverything = true;
  form.ModalLoop = [](QDialog& d) {
    // The other kinds of valve show their texts whole too.
    for (const char* kind : {"RadioButtonFCV", "RadioButtonBPV"}) {
      Click(d, kind);
      ExpectTextsFit(d, kind);
    }
    TypeInto(d, "EditName", "Pressure control");
    Click(d, "RadioButtonPRV");
    TypeInto(d, "RightEditFlowControl", "1.5");
    Click(d, "CheckBoxIncludeDpRange");
    TypeInto(d, "RightEditFromDpRange", "0.2");
    TypeInto(d, "RightEditToDpRange", "2");
    Shoot(d, "valve-dialog");
    Click(d, "ButtonCancel");
  };
  form.OpenForm(network, network.GetPipe(pipe), pipe, network.ConfigOptions, false);
}

TEST(ItemDialogScreenshots, TheDemandDialog) {
  TScriptedPrompt prompt;
  TDemandsForm form(prompt);
  TNode node;
  node.NodeType = TNodeType::Joint;
  node.SetName("Outlet J4");
  node.JointSupply_m3s = 0.0015;
  node.JointDischarge_m3s = 0.004;
  TConfigOptions options;
  form.ModalLoop = [](QDialog& d) {
    Shoot(d, "demand-dialog");
    Click(d, "ButtonCancel");
  };
  form.OpenForm(node, 4, options, TFluid(), false);
}

}  // namespace
}  // namespace corvane::testing
