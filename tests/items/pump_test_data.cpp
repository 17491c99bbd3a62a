#include "items/pump_test_data.h"

namespace corvane::testing {

TPump MakeFivePointPump() {
  TPump pump;
  pump.Name = "Test pump";
  pump.PumpPoints.FlowDisplayUnit = unt_m3_hour;
  pump.PumpPoints.HeadDisplayUnit = unt_m_hd_fluid;
  pump.PumpPoints.NPSHrDisplayUnit = unt_m_hd_fluid;
  pump.PumpPoints.PowerDisplayUnit = unt_KW;
  pump.AddPumpCurvePointFlowm3s(0.00, 50, 0, 1.5, kWaterDensity);
  pump.AddPumpCurvePointFlowm3s(0.01, 48, 55, 2.0, kWaterDensity);
  pump.AddPumpCurvePointFlowm3s(0.02, 44, 72, 2.6, kWaterDensity);
  pump.AddPumpCurvePointFlowm3s(0.03, 37, 78, 3.5, kWaterDensity);
  pump.AddPumpCurvePointFlowm3s(0.04, 27, 70, 5.0, kWaterDensity);
  pump.Speed_rpm = 1450;
  pump.ImpellerDiameter_m = 0.25;
  pump.PumpImpellerDiameterMin_m = 0.18;
  pump.PumpImpellerDiameterMax_m = 0.27;
  pump.CopyBaseDataFromRunningData();
  pump.CopyBaseDataFromRunningDataOnlyIfRunningOnBaseData();  // the display units too
  return pump;
}

}  // namespace corvane::testing
