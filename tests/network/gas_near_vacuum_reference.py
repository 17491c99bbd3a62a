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
3. The line of 1. whose joint would need 0 bar a for its 0.05 kg/s, made
   longer until the demand lies 0.006 % above what it can carry at absolute
   zero (the flow falls as the square root of the length).
4. The line of 1. with a bore of 80 mm by the complete isothermal equation

    m^2 = A^2 (P1^2 - P2^2) / ((Pref / rho_ref) (2 ln(P1 / P2) + f L / D))

   (P in Pa a, A the bore's area, Pref / rho_ref the gas's reference state):
   the lengths at which the joint is at 0.060 and 0.090 bar a; and the length
   that puts it at 0.030 bar a past the choke (where the flow would fall as
   the end pressure falls), at which the joint is at the pressure on the
   near side of the choke that gives the same flow.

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


def friction_factor(m_kgs, d=D):
    re = 4 * m_kgs / (math.pi * d * MU)
    if re <= 2300:
        return 64 / re
    f = 0.02
    for _ in range(200):
        f = (1.14 - 2 * math.log10(EPS / d + 9.35 / (re * math.sqrt(f)))) ** -2
    return f


def squares_drop_kPa2(m_kgs, length_m):
    """P1^2 - P2^2 in kPa^2 for the mass flow through length_m of pipe."""
    q = m_kgs * 86400 / RHO_STD
    c = 1.1494e-3 * TB_PB * (D * 1000) ** 2.5
    return (q / c) ** 2 * G * T * (length_m / 1000) * friction_factor(m_kgs)


def complete_length_m(p1_bar_a, p2_bar_a, m_kgs, d):
    """The length of the bore d over which m_kgs falls from p1 to p2."""
    area = math.pi * d * d / 4
    p1, p2 = p1_bar_a * 1e5, p2_bar_a * 1e5
    squares = area * area * (p1 * p1 - p2 * p2) / (m_kgs * m_kgs * P_REF_PA / RHO_REF)
    return d / friction_factor(m_kgs, d) * (squares - 2 * math.log(p1 / p2))


def near_side_of_choke(p1_bar_a, length_m, m_kgs, d, far_bar_a):
    """The end pressure above the choke at which the length gives m_kgs."""
    # The choke: the end pressure of the longest line that carries m_kgs.
    lo, hi = far_bar_a, p1_bar_a
    for _ in range(200):
        a, b = lo + (hi - lo) / 3, hi - (hi - lo) / 3
        if complete_length_m(p1_bar_a, a, m_kgs, d) < complete_length_m(p1_bar_a, b, m_kgs, d):
            lo = a
        else:
            hi = b
    lo, hi = (lo + hi) / 2, p1_bar_a
    for _ in range(200):
        mid = (lo + hi) / 2
        if complete_length_m(p1_bar_a, mid, m_kgs, d) > length_m:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


# The figures the test holds.
EXPECTED_LENGTHS_M = {0.030: 20037.739, 0.060: 20031.780, 0.090: 20021.848}
EXPECTED_TANK_JOINTS_BAR_A = {2: 0.0131123, 3: 0.0129732, 4: 0.0128326}
EXPECTED_BEYOND_ZERO_LENGTH_M = 20042.130
EXPECTED_COMPLETE_LENGTHS_M = {0.060: 22835.791, 0.090: 22827.466}
EXPECTED_PAST_THE_CHOKE_LENGTH_M = 22837.444
EXPECTED_NEAR_SIDE_OF_CHOKE_BAR_A = 0.0474595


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

    def check(what, figure, expected, within):
        nonlocal faults
        if abs(figure - expected) > within:
            print(f"  {what}: the test holds {expected}", file=sys.stderr)
            faults += 1

    # 0.006 % above what the line carries at absolute zero: 1.00006^2 of
    # the length that carries it exactly there.
    length_m = p1 ** 2 / squares_drop_kPa2(0.05, 1.0) * 1.00006 ** 2
    print(f"demand 0.006 % beyond absolute zero: length {length_m:.3f} m")
    check("length beyond absolute zero", length_m, EXPECTED_BEYOND_ZERO_LENGTH_M, 0.0005)

    p1_bar_a = 2.0 + ATMOSPHERE_BAR_A
    for p2_bar_a, expected in EXPECTED_COMPLETE_LENGTHS_M.items():
        length_m = complete_length_m(p1_bar_a, p2_bar_a, 0.05, 0.08)
        print(f"complete, 80 mm, joint at {p2_bar_a:.3f} bar a: length {length_m:.3f} m")
        check(f"complete length at {p2_bar_a}", length_m, expected, 0.0005)
    length_m = complete_length_m(p1_bar_a, 0.030, 0.05, 0.08)
    near = near_side_of_choke(p1_bar_a, EXPECTED_PAST_THE_CHOKE_LENGTH_M, 0.05, 0.08, 0.030)
    print(f"complete, 80 mm, joint at 0.030 bar a past the choke: length {length_m:.3f} m; "
          f"near side of the choke {near:.7f} bar a")
    check("length past the choke", length_m, EXPECTED_PAST_THE_CHOKE_LENGTH_M, 0.0005)
    check("near side of the choke", near, EXPECTED_NEAR_SIDE_OF_CHOKE_BAR_A, 5e-8)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
