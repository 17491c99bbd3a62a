#!/usr/bin/env python3
"""Independent figures for calculate_gas_near_vacuum_test.cpp: isothermal gas
lines whose far joint sits close to absolute zero, worked by the General
flow equation alone,

    Q = 1.1494e-3 (Tb/Pb) [(P1^2 - P2^2) / (G Tf L Z f)]^0.5 D^2.5

with Q in standard m3/day, P in kPa a, L in km, D in mm, Z = 1 (ideal gas)
and f the Darcy friction factor of the pipe at its Reynolds number by the
program's law (64/Re in laminar flow; in turbulent flow Colebrook-White in
the form 1/sqrt(f) = 1.14 - 2 log10(e/D + 9.35 / (Re sqrt(f)))); a gas's
Reynolds number 4 m / (pi D mu) depends on the mass flow alone. The gas is natural gas of
0.68 kg/m3 at 0 bar g over 1.01325 bar a and 288.15 K, 0.011 cP; standard
conditions 288.15 K and 101.325 kPa a; the system's atmosphere 1.01325 bar a.

1. Tank at 2 bar g, one pipe of 77.9 mm bore (roughness 0.046 mm) to a joint
   drawing 0.05 kg/s: the lengths at which the joint is at 0.030, 0.060 and
   0.090 bar a.
2. Tank at -1.0 bar g (0.01325 bar a), three pipes of 10 m each of the same
   bore in series to a joint drawing 0.001 kg/s: the pressures of the three
   joints.

Prints the figures and fails when one differs from what the test holds.
"""
import math
import sys

R = 8314.4621
RHO_REF, P_REF_PA, T = 0.68, 101325.0, 288.15
MU = 0.011e-3
ATMOSPHERE_BAR_A = 1.01325
D, EPS = 0.0779, 4.6e-5

M = R * RHO_REF * T / P_REF_PA
RHO_STD = 101325.0 / (R / M * 288.15)
G = RHO_STD / 1.225
TB_PB = 288.15 / 101.325


def friction_factor(m_kgs):
    re = 4 * m_kgs / (math.pi * D * MU)
    if re <= 2300:
        return 64 / re
    f = 0.02
    for _ in range(200):
        f = (1.14 - 2 * math.log10(EPS / D + 9.35 / (re * math.sqrt(f)))) ** -2
    return f


def squares_drop_kPa2(m_kgs, length_m):
    """P1^2 - P2^2 in kPa^2 for the mass flow through length_m of pipe."""
    q = m_kgs * 86400 / RHO_STD
    c = 1.1494e-3 * TB_PB * (D * 1000) ** 2.5
    return (q / c) ** 2 * G * T * (length_m / 1000) * friction_factor(m_kgs)


# The figures the test holds.
EXPECTED_LENGTHS_M = {0.030: 20037.739, 0.060: 20031.780, 0.090: 20021.848}
EXPECTED_TANK_JOINTS_BAR_A = {2: 0.0131123, 3: 0.0129732, 4: 0.0128326}


def main():
    """Prints the figures and fails when one differs from what the test holds."""
    faults = 0
    p1 = (2.0 + ATMOSPHERE_BAR_A) * 100
    for p2_bar_a, expected in EXPECTED_LENGTHS_M.items():
        length_m = (p1 ** 2 - (p2_bar_a * 100) ** 2) / squares_drop_kPa2(0.05, 1.0)
        print(f"joint at {p2_bar_a:.3f} bar a: length {length_m:.3f} m")
        if abs(length_m - expected) > 0.0005:
            print(f"  the test holds {expected:.3f} m", file=sys.stderr)
            faults += 1
    p = (-1.0 + ATMOSPHERE_BAR_A) * 100
    for joint, expected in EXPECTED_TANK_JOINTS_BAR_A.items():
        p = math.sqrt(p ** 2 - squares_drop_kPa2(0.001, 10.0))
        print(f"joint {joint}: {p / 100:.7f} bar a")
        if abs(p / 100 - expected) > 5e-8:
            print(f"  the test holds {expected:.7f} bar a", file=sys.stderr)
            faults += 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
