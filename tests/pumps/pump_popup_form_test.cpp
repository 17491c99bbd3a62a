/*
 * Opens the pump pop-up on a five-point pump and checks the label texts and the choice OpenForm
 * returns. Each test puts its actions in ModalLoop, which runs while the dialog is up and ends by
 * pressing a button or closing it. The form asks its questions through the fixture's scripted
 * prompt, so an answer has to be queued before the press that brings the question up.
 */
#include "pumps/pump_popup_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "engineering/number_format.h"
#include "items/pump_test_data.h"
#include "support/scripted_prompt.h"

namespace corvane::testing {
namespace {

class PumpPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDecimalSeparator('.');
    // Both values differ from the base data's 1450 rpm and 250 mm, so a label filled from the
    // wrong set shows up.
    pump_.Speed_rpm = 1600;
    pump_.ImpellerDiameter_m = 0.26;
  }
  template <class T>
  T* P(const char* name) {
    T* found = popup_.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  std::string LabelText(const char* name) { return P<QLabel>(name)->text().toStdString(); }

  // Declared before popup_, which is constructed with it and must be destroyed first.
  TScriptedPrompt prompt_;
  TPumpPopupForm popup_{prompt_};
  TPump pump_ = MakeFivePointPump();
};

TEST_F(PumpPopupTest, ShowsBaseAndRunningSpeedAndDiameter) {
  popup_.ModalLoop = [&](QDialog&) {
    EXPECT_EQ(LabelText("Label1"), "Speed: 1450 rpm");
    EXPECT_EQ(LabelText("Label2"), "Imp. Diam: 250.000 mm");
    EXPECT_EQ(LabelText("Label3"), "Speed: 1600 rpm");
    EXPECT_EQ(LabelText("Label4"), "Imp. Diam: 260.000 mm");
    QTest::mouseClick(P<QPushButton>("BitBtn1"), Qt::LeftButton);
  };
  EXPECT_EQ(popup_.OpenForm(pump_), TPumpPopupChoice::EditBaseData);
  pump_.ImpellerDiameterDisplayUnit = unt_inch;
  // Refills the labels without opening the dialog: 0.26 m / 0.0254 is about 10.236 inch.
  popup_.PrepareForm(pump_);
  EXPECT_EQ(LabelText("Label4"), "Imp. Diam: " + FormatValue(3, 0.26 / 0.0254) + " inch");
}

TEST_F(PumpPopupTest, TheCloseBoxViewsThePredictedData) {
  popup_.ModalLoop = [](QDialog& p) { p.close(); };
  EXPECT_EQ(popup_.OpenForm(pump_), TPumpPopupChoice::ViewPredictedData);
}

TEST_F(PumpPopupTest, EditingThePredictedDataIsConfirmedFirst) {
  popup_.ModalLoop = [&](QDialog& p) {
    // Answering No leaves the dialog open with its choice unchanged, so the same button can be
    // pressed again for Yes.
    prompt_.Expect(TMsgDlgType::mtConfirmation, kEditPredictedDataQuestion, TModalResult::mrNo);
    QTest::mouseClick(P<QPushButton>("BitBtn2"), Qt::LeftButton);
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(popup_.Choice(), TPumpPopupChoice::ViewPredictedData);
    prompt_.Expect(TMsgDlgType::mtConfirmation, kEditPredictedDataQuestion, TModalResult::mrYes);
    QTest::mouseClick(P<QPushButton>("BitBtn2"), Qt::LeftButton);
    EXPECT_FALSE(p.isVisible());
  };
  EXPECT_EQ(popup_.OpenForm(pump_), TPumpPopupChoice::EditPredictedData);
}

// The pop-up on a pump running faster and on a larger impeller than its
// base data, saved as pump-popup.png into CORVANE_SHOT_DIR when that is set.
TEST_F(PumpPopupTest, ScreenshotOfThePopup) {
  popup_.ModalLoop = [&](QDialog& p) {
    // Lets pending layout and paint events run before the window is grabbed.
    QApplication::processEvents();
    const QImage shot = p.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    const QByteArray folder = qgetenv("CORVANE_SHOT_DIR");
    if (!folder.isEmpty()) {
      EXPECT_TRUE(shot.save(QString::fromUtf8(folder) + "/pump-popup.png"));
    }
    p.close();
  };
  popup_.OpenForm(pump_);
}

}  // namespace
}  // namespace corvane::testing
