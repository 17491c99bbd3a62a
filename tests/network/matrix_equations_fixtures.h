#pragma once

// Hand-built systems shared by the tests of the matrix-equation object.

#include <array>
#include <cstdint>

#include "network/matrix_equations.h"

namespace corvane::testing {

inline constexpr double kFixtureWater_kg_m3 = 1000.0;

struct TTestPipe {
  double Diameter_m;
  double Length_m;
};
inline constexpr std::array<TTestPipe, 5> kLoopedNetworkPipes = {
    {{0.10, 100}, {0.08, 200}, {0.10, 150}, {0.06, 120}, {0.09, 80}}};

// The rows of the looped test network, five pipes:
//
//   T1 --1--> J1 --2--> J2 (discharge 5 kg/s)
//              |         |
//              3         4
//              v         v
//              J3 <------+
//              |
//              5--> T2        HGL(T1) - HGL(T2) = dH
//
// Continuity at J1, J2, J3 (inflow - outflow = discharge - supply), the real
// loop J1-J2-J3-J1 (pipes 2, 4 along, 3 against; known 0) and the pseudo
// loop T1-J1-J3-T2 (pipes 1, 3, 5 along; known dH in bar). Clears the object
// first; the pipe data are the caller's.
inline void SetLoopedNetworkRows(TMatrixEquations& m, double dH_bar) {
  using E = TMatrixElementEnum;
  m.ClearResults(5, 5);
  m.QMatrix.Set(1, 1, E::one);
  m.QMatrix.Set(1, 2, E::minus_one);
  m.QMatrix.Set(1, 3, E::minus_one);
  m.QMatrix.Set(2, 2, E::one);
  m.QMatrix.Set(2, 4, E::minus_one);
  m.QKnowns[2] = 5.0;
  m.QMatrix.Set(3, 3, E::one);
  m.QMatrix.Set(3, 4, E::one);
  m.QMatrix.Set(3, 5, E::minus_one);
  m.QMatrix.Set(4, 2, E::HeadKqn);
  m.QMatrix.Set(4, 4, E::HeadKqn);
  m.QMatrix.Set(4, 3, E::minus_HeadKqn);
  m.QMatrix.Set(5, 1, E::HeadKqn);
  m.QMatrix.Set(5, 3, E::HeadKqn);
  m.QMatrix.Set(5, 5, E::HeadKqn);
  m.QKnowns[5] = dH_bar;
}

// A pump curve in m of fluid on the quadratic 50 + 100 q - 20000 q², q in m³/s
// (50 + 0.1 Q - 0.02 Q² with Q in kg/s of water), through three points, with
// its curves fitted.
inline TPump QuadraticCurvePump() {
  TPump pump;
  pump.PumpType = TPumpType::PumpFixedSpeed;
  pump.PumpPoints.SetHead_Stored_mH2O = false;
  pump.PumpPoints.PointsCount = 3;
  const std::array<double, 3> flows = {0.0, 0.02, 0.04};
  for (int i = 1; i <= 3; ++i) {
    const double q = flows[static_cast<std::size_t>(i - 1)];
    pump.PumpPoints.Points[i].Flow_m3s = q;
    pump.PumpPoints.Points[i].Flow_kgs = q * kFixtureWater_kg_m3;
    pump.PumpPoints.Points[i].Head_mHd = 50 + 100 * q - 20000 * q * q;
  }
  pump.calcPumpCurves(kFixtureWater_kg_m3);
  return pump;
}

}  // namespace corvane::testing
