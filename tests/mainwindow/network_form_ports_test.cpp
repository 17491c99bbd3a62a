// The main window starts only with every dialog it opens handed over: a
// missing port is refused at its construction, by name, and nothing stands
// in for it. The example browser and the colour dialog are the window's own
// when none is handed over.

#include <string>
#include <vector>

#include "form_fixture.h"
#include "mainwindow/examples_form.h"
#include "mainwindow/help_controller.h"
#include "support/stub_dialog_ports.h"

namespace corvane::testing {
namespace {

// One required port. Name has to match the text the refusal prints, and Clear empties that one
// pointer. Clear is a plain function pointer, so the lambdas in the table cannot capture anything.
struct TMissingPortCase {
  const char* Name;
  void (*Clear)(TDialogPorts&);
};

// The order counts: the test of a window given none joins these names as they stand and compares
// them with what MissingDialogPorts and the refusal report. A new required port goes in at the
// place where MissingDialogPorts names it.
const TMissingPortCase kRequiredPorts[] = {
    {"ResultsLogForm", [](TDialogPorts& p) { p.ResultsLogForm = nullptr; }},
    {"FormResults", [](TDialogPorts& p) { p.FormResults = nullptr; }},
    {"PipeDataForm", [](TDialogPorts& p) { p.PipeDataForm = nullptr; }},
    {"PumpDataForm", [](TDialogPorts& p) { p.PumpDataForm = nullptr; }},
    {"FittingManagerForm", [](TDialogPorts& p) { p.FittingManagerForm = nullptr; }},
    {"ComponentPressureForm", [](TDialogPorts& p) { p.ComponentPressureForm = nullptr; }},
    {"FlowControlForm", [](TDialogPorts& p) { p.FlowControlForm = nullptr; }},
    {"PipeDiameterDataForm", [](TDialogPorts& p) { p.PipeDiameterDataForm = nullptr; }},
    {"FormMessage", [](TDialogPorts& p) { p.FormMessage = nullptr; }},
    {"ConfigForm", [](TDialogPorts& p) { p.ConfigForm = nullptr; }},
    {"FluidDataManagerForm", [](TDialogPorts& p) { p.FluidDataManagerForm = nullptr; }},
    {"DemandsForm", [](TDialogPorts& p) { p.DemandsForm = nullptr; }},
    {"FreeTextsForm", [](TDialogPorts& p) { p.FreeTextsForm = nullptr; }},
    {"FormImageEdit", [](TDialogPorts& p) { p.FormImageEdit = nullptr; }},
    {"FormPDFConfig", [](TDialogPorts& p) { p.FormPDFConfig = nullptr; }},
    {"FormLicenseFile", [](TDialogPorts& p) { p.FormLicenseFile = nullptr; }},
    {"PrintingForm", [](TDialogPorts& p) { p.PrintingForm = nullptr; }},
    {"SendEmail", [](TDialogPorts& p) { p.SendEmail = nullptr; }},
    {"FormDimmer", [](TDialogPorts& p) { p.FormDimmer = nullptr; }},
};

std::string MessageFor(const std::string& missing) {
  return "The main window cannot start without the dialogs it opens; not handed over: " + missing + ".";
}

// The construction's refusal, or an empty text when the window was made.
std::string Refusal(const TNetworkFormOptions& options) {
  try {
    // A window that does get made is destroyed again at the end of this block. An exception of
    // another type passes through and fails the test instead of counting as a refusal.
    TNetworkForm form(options);
  } catch (const TMissingDialogPorts& refusal) {
    return refusal.what();
  }
  return {};
}

class MissingPortTest : public ::testing::TestWithParam<TMissingPortCase> {};

TEST_P(MissingPortTest, TheWindowRefusesToStartAndNamesThePort) {
  TStubDialogPorts stubs;
  TNetworkFormOptions options;
  // The stubs fill the required ports first, so the one that Clear empties is the cause left for a
  // refusal.
  options.Ports = stubs.Fill({});
  GetParam().Clear(options.Ports);
  EXPECT_EQ(MissingDialogPorts(options.Ports), std::vector<std::string>{GetParam().Name});
  EXPECT_EQ(Refusal(options), MessageFor(GetParam().Name));
}

// The port's name becomes part of the test's name, so it has to be unique and hold nothing but
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryRequiredPort, MissingPortTest, ::testing::ValuesIn(kRequiredPorts),
                         [](const ::testing::TestParamInfo<TMissingPortCase>& info) { return info.param.Name; });

TEST(MissingPorts, AWindowGivenNoneNamesThemAllInOrder) {
  std::string all;
  std::vector<std::string> names;
  for (const TMissingPortCase& c : kRequiredPorts) {
    // The text is still empty at the first name, which therefore gets no separator:
    // "ResultsLogForm", then "ResultsLogForm, FormResults".
    all += (all.empty() ? "" : ", ") + std::string(c.Name);
    names.emplace_back(c.Name);
  }
  EXPECT_EQ(MissingDialogPorts(TDialogPorts{}), names);
  EXPECT_EQ(Refusal(TNetworkFormOptions{}), MessageFor(all));
}

TEST(MissingPorts, TwoMissingAreNamedTogether) {
  TStubDialogPorts stubs;
  TNetworkFormOptions options;
  options.Ports = stubs.Fill({});
  options.Ports.PumpDataForm = nullptr;
  options.Ports.SendEmail = nullptr;
  // The names come in the order of kRequiredPorts, joined by a comma and a space in a single
  // message.
  EXPECT_EQ(Refusal(options), MessageFor("PumpDataForm, SendEmail"));
}

TEST(MissingPorts, TheWindowsOwnTwoAreNotRequired) {
  TStubDialogPorts stubs;
  TDialogPorts ports = stubs.Fill({});
  // Shows first that the stubs leave these two null; otherwise the empty list below would prove
  // nothing about them.
  EXPECT_EQ(ports.ExamplesForm, nullptr);
  EXPECT_EQ(ports.ColorDialog, nullptr);
  EXPECT_TRUE(MissingDialogPorts(ports).empty());
}

class StartUpPortsTest : public FormTest {};

// Started without an example browser of its own, the window opens its
// help's.
TEST_F(StartUpPortsTest, WithoutAnExampleBrowserTheWindowUsesItsOwn) {
  Start();
  // The cast gives both sides the same pointer type, so the comparison is between addresses of the
  // same interface.
  EXPECT_EQ(Form().Context().Ports.ExamplesForm, static_cast<IExamplesForm*>(&Form().Help().ExamplesForm()));
  EXPECT_EQ(Form().Context().Ports.ColorDialog, nullptr);
}

}  // namespace
}  // namespace corvane::testing
