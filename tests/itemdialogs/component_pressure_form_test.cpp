/*
 * Drives the dialog that edits the pressure component of a pipe, working its widgets by object
 * name, and then checks what the pipe holds. Steps run inside the callable handed to Open, while
 * the dialog is up; a box that a step will raise is announced to prompt_ before the dialog opens.
 * Edits gather in a working copy, readable through form_.WorkingCopy(), and OK carries them to the
 * pipe, while Cancel drops them. Open returns true after an accepted OK or a confirmed Delete and
 * false after Cancel. The exceptions have tests of their own: an orifice moved at opening stays
 * moved, and an empty curve closes without storing.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include "component_form_fixture.h"
#include "engineering/number_format.h"
#include "itemdialogs/core/orifice_rules.h"
#include "support/person_input.h"
#include "support/stored_text_trial.h"
#include "widgets/text_grid_table.h"

namespace corvane::testing {
namespace {

// The parameter is the number of a TPressureType, used both as the enumerator and as the entry of
// the type list.
class ComponentTypes : public ComponentFormTest, public ::testing::WithParamInterface<int> {};

// Fills in the one input each type needs, confirms it, and reads the stored component back in the
// second switch. Neither switch has a default, so a type without a case is checked only for its
// type and the component count.
TEST_P(ComponentTypes, EachTypeIsStoredWithOK) {
  const int type = GetParam();
  const auto expected = static_cast<TPressureType>(type);
  // A new component lands at 30 percent of the pipe, and picking the orifice moves it to the end
  // with a message. The other types raise no box here.
  if (expected == TPressureType::ComponentPressureOrifice)
    prompt_.Expect(TMsgDlgType::mtInformation, kOrificeAtPipeEndMessage);
  EXPECT_TRUE(Open(single_, [&](QDialog& d) {
    Pick(d, "ComboBoxComponentType", type);
    // The pages of the stack lie in the order of the type list, so one number selects both;
    // reordering either one alone would show the wrong fields.
    EXPECT_EQ(Child<QStackedWidget>(d, "StackedWidgetComponentType")->currentIndex(), type);
    switch (expected) {
      case TPressureType::ComponentPressureFixed:
        TypeInto(d, "RightEditComponentPressure", "0.5");
        break;
      case TPressureType::ComponentPressureCurve: {
        auto* grid = Child<QTableWidget>(d, "StringGridPressureCurve");
        const char* cells[3][2] = {{"0", "0"}, {"1", "0.2"}, {"2", "0.8"}};
        for (int row = 0; row < 3; ++row)
          for (int col = 0; col < 2; ++col) grid->item(row, col)->setText(cells[row][col]);
        break;
      }
      case TPressureType::ComponentPressureCv:
        TypeInto(d, "RightEditCv", "12");
        break;
      case TPressureType::ComponentPressureKv:
        TypeInto(d, "RightEditKv", "9");
        break;
      case TPressureType::ComponentPressureSprinklerKimperial:
        TypeInto(d, "RightEditSprinklerKimperial", "5.6");
        break;
      case TPressureType::ComponentPressureSprinklerKmetric:
        TypeInto(d, "RightEditSprinklerKmetric", "80");
        break;
      case TPressureType::ComponentPressureOrifice:
        TypeInto(d, "RightEditOrificeDiam", "50");
        break;
    }
    Click(d, "ButtonOK");
  }));
  const TComponentPressure& c = Component(single_);
  EXPECT_EQ(c.PressureType, expected);
  EXPECT_EQ(Pipe(single_).ComponentPressureCount, 1);
  switch (expected) {
    // A new component takes the network's units: bar, held in m of water,
    // and l/s.
    case TPressureType::ComponentPressureFixed:
      EXPECT_TRUE(c.SetPressureLoss_Stored_mH2O);
      EXPECT_DOUBLE_EQ(c.FixedPressureLoss_mHd, ConvertGaugePressureUnit(unt_Bar_G, unt_m_H2O, 0.5, 998));
      break;
    case TPressureType::ComponentPressureCurve:
      ASSERT_EQ(c.CurvePoints.PointsCount, 3);
      // The 2 typed in the third row is in l/s, and the point stores it in m³/s: 2 / 1000 = 0.002.
      EXPECT_DOUBLE_EQ(c.CurvePoints.Points[2].Flow_m3s, 0.002);
      break;
    case TPressureType::ComponentPressureCv:
      EXPECT_EQ(c.Cv, 12);
      break;
    case TPressureType::ComponentPressureKv:
      EXPECT_EQ(c.Kv, 9);
      break;
    case TPressureType::ComponentPressureSprinklerKimperial:
      EXPECT_EQ(c.SprinklerKimperial, 5.6);
      break;
    case TPressureType::ComponentPressureSprinklerKmetric:
      EXPECT_EQ(c.SprinklerKmetric, 80);
      break;
    case TPressureType::ComponentPressureOrifice:
      EXPECT_DOUBLE_EQ(c.Orifice.D0_m, 0.05);
      // This is the bore of the pipe after the orifice, also 50 mm here. It equals the typed
      // diameter by coincidence and is not derived from it.
      EXPECT_DOUBLE_EQ(c.Orifice.PipeD2_m, 0.05);
      EXPECT_EQ(Pipe(single_).ComponentPressurePositionPercentageAlongPipe, 90);
      break;
  }
}

// Range leaves out its upper bound, so the numbers run from 0 to kPressureTypeCount - 1 and a type
// added to the count is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(Types, ComponentTypes, ::testing::Range(0, kPressureTypeCount));

// Only a component new to its pipe is given the position of 30 percent; one already placed keeps
// its 45 through the same OK.
TEST_F(ComponentFormTest, ANewComponentLandsAt30PercentAndAPlacedOneStays) {
  EXPECT_TRUE(Open(single_, [](QDialog& d) { Click(d, "ButtonOK"); }));
  EXPECT_EQ(Pipe(single_).ComponentPressurePositionPercentageAlongPipe, 30);
  Give(intoTank_, TPressureType::ComponentPressureFixed, 45);
  EXPECT_TRUE(Open(intoTank_, [](QDialog& d) { Click(d, "ButtonOK"); }));
  EXPECT_EQ(Pipe(intoTank_).ComponentPressurePositionPercentageAlongPipe, 45);
}

// The move from 50 to 90 percent is made at opening, not at OK. Open therefore reports false for
// the cancelled edit while the pipe has changed all the same.
TEST_F(ComponentFormTest, AnOrificeMovesToTheEndAtOpeningEvenWhenCancelled) {
  Give(single_, TPressureType::ComponentPressureOrifice, 50).Orifice.D0_m = 0.05;
  prompt_.Expect(TMsgDlgType::mtInformation, kOrificeAtPipeEndMessage);
  EXPECT_FALSE(Open(single_, [](QDialog& d) { Click(d, "ButtonCancel"); }));
  EXPECT_EQ(Pipe(single_).ComponentPressurePositionPercentageAlongPipe, 90);
}

// The default pipe is not part of the network, so the form is called directly with the index -999.
// The move comes back as an edit whose outcome is Moved, and the caller has to apply it to the
// pipe. No box is announced to prompt_, unlike for a pipe of the network.
TEST_F(ComponentFormTest, TheDefaultPipesOrificeMovesWithoutAMessage) {
  TPipe defaultPipe = MakePipe(10, 0.1);
  defaultPipe.ComponentPressurePositionPercentageAlongPipe = 50;
  defaultPipe.ComponentPressure->PressureType = TPressureType::ComponentPressureOrifice;
  // ModalLoop supplies the steps that run while the dialog is up. It must be set before OpenForm
  // is called.
  form_.ModalLoop = [](QDialog& d) {
    EXPECT_EQ(Child<QLabel>(d, "LabelPipeId")->text(), "Pipe: None");
    EXPECT_EQ(Child<QLabel>(d, "LabelPipeName")->text(), "Default Pipe");
    Click(d, "ButtonCancel");
  };
  // The dialog is cancelled, yet the result holds a value, because the move has to reach the
  // caller even then.
  const std::optional<TComponentEdit> moved =
      form_.OpenForm(defaultPipe.ComponentPressure.Get(), defaultPipe, -999, network_, false);
  ASSERT_TRUE(moved.has_value());
  EXPECT_EQ(moved->Outcome, TComponentEdit::TOutcome::Moved);
  ApplyComponentEdit(defaultPipe, *moved);
  EXPECT_EQ(defaultPipe.ComponentPressurePositionPercentageAlongPipe, 90);
}

// Entry 6 of the type list is the orifice. The diameter after it is worked out as soon as the type
// is picked, before OK, so it is read from the working copy.
TEST_F(ComponentFormTest, TheOrificeTypeWorksOutTheDiameterAfterIt) {
  Open(intoTank_, [&](QDialog& d) {
    Pick(d, "ComboBoxComponentType", 6);
    // A discharge into a tank has no pipe after it; 10000 m stands for an infinite diameter, which
    // the label words as "Infinite Discharge".
    EXPECT_EQ(form_.WorkingCopy().Orifice.PipeD2_m, 10000);
    Click(d, "ButtonCancel");
  });
  Open(twoOut_, [&](QDialog& d) {
    Pick(d, "ComboBoxComponentType", 6);
    // With two pipes leaving the node there is no single diameter, so the value is 0 and the label
    // gives the reason. The picture falls back to the straight pipe.
    EXPECT_EQ(form_.WorkingCopy().Orifice.PipeD2_m, 0);
    EXPECT_EQ(Child<QLabel>(d, "LabelD2")->text(), "d2 = Cannot be multiple pipes");
    EXPECT_EQ(form_.OrificePictureName(), "PngOrificeSharpEdgedStraightPipe");
    Click(d, "ButtonCancel");
  });
}

// The symbols are numbered 0 to 18. A step up from 18 gives 0 and a step down from 0 gives 18, so
// the value stored at OK is the one the test began with.
TEST_F(ComponentFormTest, TheSymbolWrapsAtBothEnds) {
  Give(single_, TPressureType::ComponentPressureFixed, 30).ImageIndex = 18;
  Open(single_, [&](QDialog& d) {
    auto* upDown = Child<QSpinBox>(d, "UpDown1");
    upDown->stepUp();
    EXPECT_EQ(form_.WorkingCopy().ImageIndex, 0);
    upDown->stepDown();
    EXPECT_EQ(form_.WorkingCopy().ImageIndex, 18);
    Click(d, "ButtonOK");
  });
  EXPECT_EQ(Component(single_).ImageIndex, 18);
}

// Of the 25 letters entered, the stored name ends at T, the twentieth.
TEST_F(ComponentFormTest, ANameIsCutTo20Characters) {
  Open(single_, [](QDialog& d) {
    TypeInto(d, "EditName", "ABCDEFGHIJKLMNOPQRSTUVWXY");
    Click(d, "ButtonOK");
  });
  EXPECT_EQ(Component(single_).Name, "ABCDEFGHIJKLMNOPQRST");
}

// Typed as a person types: the name takes the 20 characters the file keeps
// of it and refuses a character the file cannot hold.
TEST_F(ComponentFormTest, TheNameHoldsWhatTheFileKeeps) {
  Open(single_, [&](QDialog& d) {
    ExpectStoredTextRule(*Child<QLineEdit>(d, "EditName"), TComponentPressure::kNameCapacity, prompt_);
    Click(d, "ButtonOK");
  });
  // The twenty x's are what ExpectStoredTextRule leaves in the field; nothing else in this test
  // types a name.
  EXPECT_EQ(Component(single_).Name, std::string(20, 'x'));
}

// Give leaves the diameter at zero, so the first OK is refused and the dialog stays open. Ticking
// auto size hides the diameter field and lifts that demand, and the second OK then needs a flow
// instead.
TEST_F(ComponentFormTest, AnOrificeNeedsADiameterUnlessAutoSized) {
  Give(single_, TPressureType::ComponentPressureOrifice, 90);
  prompt_.Expect(TMsgDlgType::mtInformation, "Orifice Diameter cannot be zero.");
  EXPECT_TRUE(Open(single_, [](QDialog& d) {
    Click(d, "ButtonOK");
    EXPECT_TRUE(d.isVisible());
    Click(d, "CheckBoxAutoSizeFlowRate");
    EXPECT_FALSE(Child<QWidget>(d, "RightEditOrificeDiam")->isVisible());
    // An auto size is sized for a flow.
    TypeKeysInto(d, "RightEditAutoFlowRate", "2");
    Click(d, "ButtonOK");
  }));
  EXPECT_TRUE(Component(single_).Orifice.AutoSize);
  // The diameter stays at zero: OK stores the request for a size, not a computed one.
  EXPECT_EQ(Component(single_).Orifice.D0_m, 0);
  EXPECT_EQ(Component(single_).Orifice.AutoFlow_kgs, 2);
}

// The name, the type and a value of the new type are all changed before Cancel. The reference c
// points at the pipe's own component, so the checks afterwards see any edit that leaked past the
// working copy.
TEST_F(ComponentFormTest, CancelLeavesPipeAndComponentAsTheyWere) {
  TComponentPressure& c = Give(single_, TPressureType::ComponentPressureCv, 40);
  c.Cv = 7;
  c.SetName("Valve");
  EXPECT_FALSE(Open(single_, [](QDialog& d) {
    TypeInto(d, "EditName", "Other");
    Pick(d, "ComboBoxComponentType", 3);
    TypeInto(d, "RightEditKv", "3");
    Click(d, "ButtonCancel");
  }));
  EXPECT_EQ(c.PressureType, TPressureType::ComponentPressureCv);
  EXPECT_EQ(c.Cv, 7);
  // Kv was typed as 3; it is checked beside the type because a leak could write the value alone
  // and leave the type as it was.
  EXPECT_EQ(c.Kv, 0);
  EXPECT_EQ(c.Name, "Valve");
  EXPECT_EQ(Pipe(single_).ComponentPressurePositionPercentageAlongPipe, 40);
}

// The component goes only once the question is answered with yes, which prompt_ is told to do
// here. Delete closes the dialog by itself and counts as a change, so Open returns true.
TEST_F(ComponentFormTest, DeleteRemovesTheComponentAfterItsQuestion) {
  Give(single_, TPressureType::ComponentPressureCv, 40).Cv = 7;
  prompt_.Expect(TMsgDlgType::mtConfirmation,
                 "Are you sure you wish to delete the component and its data from this pipe?", TModalResult::mrYes);
  EXPECT_TRUE(Open(single_, [](QDialog& d) { Click(d, "ButtonDelete"); }));
  EXPECT_EQ(Pipe(single_).ComponentPressureCount, 0);
}

// The last argument of Open, true, opens the dialog in results mode. The controls that edit, load,
// save or confirm are disabled, which leaves Cancel as the way out.
TEST_F(ComponentFormTest, ResultsModeOnlyCancelsAndShowsTheOrificeResults) {
  TComponentPressure& c = Give(single_, TPressureType::ComponentPressureOrifice, 90);
  c.Orifice.D0_m = 0.05;
  Open(
      single_,
      [&](QDialog& d) {
        EXPECT_EQ(d.width(), 720);
        EXPECT_TRUE(Child<QWidget>(d, "PanelOrificeResults")->isVisible());
        for (const char* name : {"ButtonOK", "ButtonClear", "ButtonDelete", "ButtonSaveFile", "ButtonLoadFile",
                                 "ComboBoxComponentType", "EditName"})
          EXPECT_FALSE(Child<QWidget>(d, name)->isEnabled()) << name;
        EXPECT_TRUE(Child<QWidget>(d, "ButtonCancel")->isEnabled());
        // Cells left empty carry no table item: read the grid's texts.
        auto* table = Child<TTextGridTable>(d, "StringGridOrificeData");
        EXPECT_EQ(table->rowCount(), 10);
        // The expected text is formatted from the K0 of the working copy, so this checks that the
        // value is shown and not what the value should be.
        EXPECT_EQ(table->Cell(1, 0), FormatValue(4, form_.WorkingCopy().Orifice.K0));
        EXPECT_EQ(table->Cell(1, 6), "0.50");
        // With a velocity of zero the ratio has no value: the text says so, and Cell(1, 4) stays
        // empty instead of showing a number.
        EXPECT_EQ(table->Cell(0, 4), "Vc = undefined. Vo is zero.");
        EXPECT_EQ(table->Cell(1, 4), "");
        Click(d, "ButtonCancel");
      },
      true);
}

TEST_F(ComponentFormTest, ThickEdgedIntoATankShowsTheDischargePicture) {
  TComponentPressure& c = Give(intoTank_, TPressureType::ComponentPressureOrifice, 95);
  c.Orifice.OrificeType = TOrificeType::OrificeThickEdged;
  Open(intoTank_, [&](QDialog& d) {
    // The picture name is put together from the edge type and the position: ThickEdged, then
    // Discharge for the tank.
    EXPECT_EQ(form_.OrificePictureName(), "PngOrificeThickEdgedDischarge");
    EXPECT_EQ(Child<QLabel>(d, "LabelD2")->text(), "d2 = Infinite Discharge");
    // OrificePicture gives a null pixmap for a name it does not know, so this catches a picture
    // name that leads to no image.
    EXPECT_FALSE(Child<QLabel>(d, "ImageOrifice")->pixmap().isNull());
    Click(d, "ButtonCancel");
  });
}

// The orifice type is left at its default, whose picture is the sharp edge. The single pipe that
// follows has a bore of 50 mm, narrower than this one, which selects the contraction.
TEST_F(ComponentFormTest, ASingleNarrowerPipeAfterShowsTheContraction) {
  Give(single_, TPressureType::ComponentPressureOrifice, 95);
  Open(single_, [&](QDialog& d) {
    EXPECT_EQ(form_.OrificePictureName(), "PngOrificeSharpEdgedTransitionContraction");
    EXPECT_EQ(Child<QLabel>(d, "LabelD2")->text(), "d2 = 50.0000 mm");
    Click(d, "ButtonCancel");
  });
}

// One length unit serves all four lengths, so picking inches for the diameter converts every field
// and moves the other unit list along. Dividing by 0.0254 m gives 0.05 = 1.9685, 0.00254 = 0.1,
// 0.0127 = 0.5 and 0.0254 = 1 inch.
TEST_F(ComponentFormTest, TheLengthUnitConvertsEveryLength) {
  TComponentPressure& c = Give(single_, TPressureType::ComponentPressureOrifice, 95);
  c.Orifice.D0_m = 0.05;
  c.Orifice.r0_m = 0.00254;
  c.Orifice.BevelWidth_m = 0.0127;
  c.Orifice.Thickness_m = 0.0254;
  c.Orifice.D0_DisplayUnit = unt_mm;
  Open(single_, [&](QDialog& d) {
    EXPECT_EQ(TextOf(d, "RightEditOrificeDiam"), "50.0000");
    Pick(d, "ComboBoxOrificeDiamUnits", 3);
    EXPECT_EQ(TextOf(d, "RightEditOrificeDiam"), "1.9685");
    EXPECT_EQ(TextOf(d, "RightEditRadius"), "0.1000");
    EXPECT_EQ(TextOf(d, "RightEditBevelWidth"), "0.5000");
    EXPECT_EQ(TextOf(d, "RightEditThickness"), "1.0000");
    EXPECT_EQ(Child<QComboBox>(d, "ComboBoxThicknessUnits")->currentIndex(), 3);
    Click(d, "ButtonCancel");
  });
}

// The gas adds ten entries to the twenty. The fluid of the zone is changed between two openings,
// so the second dialog has to build its list anew.
TEST_F(ComponentFormTest, TheAutoSizeListHasTheGasEntriesOnlyInAGasZone) {
  Give(single_, TPressureType::ComponentPressureOrifice, 95);
  Open(single_, [&](QDialog& d) {
    EXPECT_EQ(Child<QComboBox>(d, "ComboBoxAutoFlowRateUnits")->count(), 20);
    Click(d, "ButtonCancel");
  });
  network_.ZoneFluid(1) = NaturalGas();
  Open(single_, [&](QDialog& d) {
    EXPECT_EQ(Child<QComboBox>(d, "ComboBoxAutoFlowRateUnits")->count(), 30);
    Click(d, "ButtonCancel");
  });
}

// The points are held in m³/s and m of water and are converted for the grid alone, where row 1 is
// the second point. Picking another flow unit rewrites the cells already shown.
TEST_F(ComponentFormTest, TheCurveShowsAndConvertsItsPoints) {
  TComponentPressure& c = Give(single_, TPressureType::ComponentPressureCurve, 30);
  c.CurvePoints.FlowDisplayUnit = unt_L_sec;
  c.CurvePoints.LossDisplayUnit = unt_m_H2O;
  c.SetPressureLoss_Stored_mH2O = true;
  c.AddCurvePointFlowm3s(0, 0, 998);
  c.AddCurvePointFlowm3s(0.01, 1, 998);
  c.AddCurvePointFlowm3s(0.02, 4, 998);
  Open(single_, [&](QDialog& d) {
    auto* grid = Child<QTableWidget>(d, "StringGridPressureCurve");
    // The unit unt_m_H2O appears in the list as mm.H²O, so the stored loss of 1 m reads 1000.000
    // in the grid.
    EXPECT_EQ(Child<QComboBox>(d, "ComboBoxComponentPressureLossUnits")->currentText(), "mm.H²O");
    EXPECT_EQ(grid->item(1, 1)->text(), "1000.000");
    EXPECT_EQ(grid->item(1, 0)->text(), "10.0000");
    Pick(d, "ComboBoxComponentPressureFlowUnits", 16);  // kg/hour
    // 10 l/s of a fluid of 998 kg/m³.
    EXPECT_EQ(grid->item(1, 0)->text(), "35928.0000");
    Click(d, "ButtonGenerateCurve");
    // The second order curve through the three given points replaces them with eight, so the last
    // filled grid row is 7.
    EXPECT_EQ(form_.WorkingCopy().CurvePoints.PointsCount, 8);
    EXPECT_FALSE(grid->item(7, 0)->text().isEmpty());
    Click(d, "ButtonCancel");
  });
}

// The four points rise in flow and in loss, so their number is the one thing to refuse.
TEST_F(ComponentFormTest, GenerateCurveWantsExactlyThreePoints) {
  prompt_.Expect(TMsgDlgType::mtInformation,
                 "The first three points only must entered to generate a second order curve.");
  Open(single_, [&](QDialog& d) {
    Pick(d, "ComboBoxComponentType", 1);
    auto* grid = Child<QTableWidget>(d, "StringGridPressureCurve");
    const char* cells[4][2] = {{"0", "0"}, {"1", "1"}, {"2", "2"}, {"3", "3"}};
    for (int row = 0; row < 4; ++row)
      for (int col = 0; col < 2; ++col) grid->item(row, col)->setText(cells[row][col]);
    Click(d, "ButtonGenerateCurve");
    Click(d, "ButtonCancel");
  });
}

// A coefficient that passes nothing, or a loss that drives the flow, is
// refused at OK, typed as a person types it; the dialog stays open and a value
// above zero is then taken.
struct TRefusedAtOK {
  // Becomes the name of the generated test, so it may hold only letters, digits and underscores
  // and must be unique in the suite.
  const char* name;
  // The entry picked in the type list, equal to the number of the TPressureType.
  int type;
  const char* field;
  // The keys refused at the first OK; the test then types 12 in the same field.
  const char* typed;
  const char* message;
};

class ComponentValueRefusedAtOK : public ComponentFormTest, public ::testing::WithParamInterface<TRefusedAtOK> {};

// Selecting everything first makes the first key replace the old text instead of adding to it. The
// keys arrive one by one as key events, so a validator on the field sees each of them, which
// setText would bypass.
void TypeAsAPerson(QDialog& d, const char* field, const char* text) {
  auto* edit = Child<QLineEdit>(d, field);
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

// Starts from a fixed loss of 2 and picks the type of the case. One box is announced, for the
// first OK; the 12 typed afterwards must pass without another.
TEST_P(ComponentValueRefusedAtOK, StaysOpenUntilAValueAboveZero) {
  const TRefusedAtOK& c = GetParam();
  TComponentPressure& component = Give(single_, TPressureType::ComponentPressureFixed, 30);
  component.FixedPressureLoss_mHd = 2;
  prompt_.Expect(TMsgDlgType::mtInformation, c.message);
  EXPECT_TRUE(Open(single_, [&](QDialog& d) {
    Pick(d, "ComboBoxComponentType", c.type);
    TypeAsAPerson(d, c.field, c.typed);
    Click(d, "ButtonOK");
    EXPECT_TRUE(d.isVisible());
    // A refused OK must not have stored the newly picked type either. For the fixed loss case the
    // type is the same before and after, so this line says nothing there.
    EXPECT_EQ(Component(single_).PressureType, TPressureType::ComponentPressureFixed);
    TypeAsAPerson(d, c.field, "12");
    Click(d, "ButtonOK");
    EXPECT_FALSE(d.isVisible());
  }));
  EXPECT_EQ(static_cast<int>(component.PressureType), c.type);
  // A fixed loss is read directly. The other types are read through CoefficientK, so a single
  // check covers Cv, Kv and both sprinkler coefficients.
  EXPECT_GT(component.PressureType == TPressureType::ComponentPressureFixed ? component.FixedPressureLoss_mHd
                                                                            : component.CoefficientK(0.1),
            0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComponentValueRefusedAtOK,
    ::testing::Values(TRefusedAtOK{"CvOfZero", 2, "RightEditCv", "0", "Cv Value must be greater than zero."},
                      TRefusedAtOK{"NegativeCv", 2, "RightEditCv", "-5", "Cv Value must be greater than zero."},
                      TRefusedAtOK{"KvOfZero", 3, "RightEditKv", "0.0000", "Kv Value must be greater than zero."},
                      TRefusedAtOK{"ImperialSprinklerKOfZero", 4, "RightEditSprinklerKimperial", "0",
                                   "Sprinkler K (Imperial) must be greater than zero."},
                      TRefusedAtOK{"MetricSprinklerKOfZero", 5, "RightEditSprinklerKmetric", "0",
                                   "Sprinkler K (Metric) must be greater than zero."},
                      TRefusedAtOK{"NegativeFixedLoss", 0, "RightEditComponentPressure", "-50",
                                   "Fixed Loss cannot be negative."}),
    [](const ::testing::TestParamInfo<TRefusedAtOK>& info) { return info.param.name; });

// Clear writes 0 into every field: a valve cleared and confirmed is refused.
TEST_F(ComponentFormTest, AValveClearedToZeroIsRefusedAtOK) {
  TComponentPressure& c = Give(single_, TPressureType::ComponentPressureCv, 30);
  c.Cv = 7;
  prompt_.Expect(TMsgDlgType::mtInformation, "Cv Value must be greater than zero.");
  // The result is false because the dialog ends with Cancel. Clear emptied only the dialog's side,
  // so the pipe's valve still has its Cv of 7.
  EXPECT_FALSE(Open(single_, [&](QDialog& d) {
    Click(d, "ButtonClear");
    Click(d, "ButtonOK");
    EXPECT_TRUE(d.isVisible());
    Click(d, "ButtonCancel");
  }));
  EXPECT_EQ(c.Cv, 7);
}

// OK on a curve without points raises no box and closes the dialog, but stores nothing: Open
// returns false and the picked type is dropped, as after Cancel.
TEST_F(ComponentFormTest, AnEmptyCurveClosesAndLeavesTheComponent) {
  TComponentPressure& c = Give(single_, TPressureType::ComponentPressureCv, 30);
  c.Cv = 4;
  EXPECT_FALSE(Open(single_, [&](QDialog& d) {
    Pick(d, "ComboBoxComponentType", 1);
    Click(d, "ButtonOK");
    EXPECT_FALSE(d.isVisible());
  }));
  EXPECT_EQ(c.PressureType, TPressureType::ComponentPressureCv);
}

}  // namespace
}  // namespace corvane::testing

namespace corvane::testing {
namespace {

// Four edges times four positions make the sixteen names, for example
// PngOrificeSharpEdgedDischarge. These words must match those the form uses to build its picture
// name.
TEST(OrificePictures, AllSixteenLoad) {
  for (const char* edge : {"SharpEdged", "RoundEdged", "BevelEdged", "ThickEdged"})
    for (const char* position : {"Discharge", "TransitionContraction", "TransitionExpansion", "StraightPipe"}) {
      const QPixmap picture = OrificePicture(std::string("PngOrifice") + edge + position);
      EXPECT_FALSE(picture.isNull()) << edge << position;
      EXPECT_EQ(picture.width(), 154);
    }
  EXPECT_TRUE(OrificePicture("PngOrificeNone").isNull());
}

}  // namespace
}  // namespace corvane::testing

namespace corvane::testing {
namespace {

// The loss curve grid typed as a person types: a cell opened with a double
// click, keys one by one, the grid left by "Generate Curve"; the boxes
// answered by a prompt that acts on the windows as a real box does.
struct TCurveCellCase {
  const char* Name;
  int Row;  // the grid's row: point Row + 1
  int Col;  // 0 flow, 1 loss
  const char* Keys;
  const char* Message;  // the box asked; none when null
  const char* Shown;    // the cell afterwards
};

class ComponentCurveTypingTest : public ComponentFormTest, public ::testing::WithParamInterface<TCurveCellCase> {};

// Begins with a valid curve of 0, 10 and 20 l/s at 0, 1 and 4 m, so the single cell typed is the
// only thing that can be wrong.
TEST_P(ComponentCurveTypingTest, TypedIntoACell) {
  const TCurveCellCase& c = GetParam();
  TComponentPressure& component = Give(single_, TPressureType::ComponentPressureCurve, 30);
  component.CurvePoints.FlowDisplayUnit = unt_L_sec;
  component.CurvePoints.LossDisplayUnit = unt_m_hd_fluid;
  component.AddCurvePointFlowm3s(0, 0, 998);
  component.AddCurvePointFlowm3s(0.01, 1, 998);
  component.AddCurvePointFlowm3s(0.02, 4, 998);
  prompt_.OnAsk = [](const std::string&) { ActLikeAModalBox(); };
  if (c.Message != nullptr) prompt_.Expect(TMsgDlgType::mtInformation, c.Message);
  Open(single_, [&](QDialog& d) {
    // TypeKeys is given no widget, so the dialog has to be active and the cell's editor open
    // before any key is sent.
    QApplication::setActiveWindow(&d);
    auto* grid = Child<QTableWidget>(d, "StringGridPressureCurve");
    const QModelIndex index = grid->model()->index(c.Row, c.Col);
    // An item view takes its mouse events on the viewport, and visualRect is in the viewport's
    // coordinates, so the click goes there and not to the grid itself.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    LetEventsThrough();
    TypeKeys(c.Keys);
    // A real mouse click moves the focus off the cell, which closes its editor and commits the
    // text before the curve is generated.
    QTest::mouseClick(Child<QPushButton>(d, "ButtonGenerateCurve"), Qt::LeftButton);
    LetEventsThrough();
    // Asked while the dialog is still open, so the box must have come from the typing or from
    // Generate Curve and not from Cancel. The check after Open covers the closing as well.
    EXPECT_TRUE(prompt_.AllAnswered());
    EXPECT_TRUE(d.isVisible());
    // A refused entry stays in its cell as typed, ready to be corrected.
    EXPECT_EQ(grid->item(c.Row, c.Col)->text().toStdString(), c.Shown);
    Click(d, "ButtonCancel");
  });
  EXPECT_TRUE(prompt_.AllAnswered());
}

// Messages count rows, columns and points from 1, so cell (1, 1) is row 2 column 2. A flow of 5 is
// refused after 10, and a loss of 0.5 after 1. ThirdPointTyped shows the generated curve, not the
// 3 typed: through (10, 1) and (20, 3) the loss is 0.05 Q + 0.005 Q², and the third of eight
// evenly spaced points lies at 2/7 of 20 = 5.714 l/s, giving 0.286 + 0.163 = 0.449.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComponentCurveTypingTest,
    ::testing::Values(
        TCurveCellCase{"LetterInALoss", 1, 1, "4x",
                       "Component pressure data for row 2 column 2 is not valid.\r\rCheck your entries and adjust "
                       "the values to valid numbers.",
                       "4x"},
        TCurveCellCase{"FlowNotIncreasing", 2, 0, "5",
                       "The flow points entered must always be increasing in value.\r\rPlease re-enter the flow "
                       "value in grid for point 3.",
                       "5"},
        TCurveCellCase{"LossFalling", 2, 1, "0.5",
                       "The component loss points entered must always be increasing with increased flow.\r\rPlease "
                       "re-enter the loss value in grid for point 3.",
                       "0.5"},
        TCurveCellCase{"FirstFlowNotEditable", 0, 0, "5", nullptr, "0"},
        TCurveCellCase{"ThirdPointTyped", 2, 1, "3", nullptr, "0.449"}),
    [](const ::testing::TestParamInfo<TCurveCellCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace corvane::testing
