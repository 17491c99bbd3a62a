#!/usr/bin/env python3
"""Hand calculation of the pipe results checked in pipe_hydraulics_test.cpp.

Written from the textbook formulas, independently of the C++ code: the
Colebrook equation solved by bisection to machine precision, K-factor losses
K v^2/2g, the general isothermal gas-flow equation (Menon, Gas Pipeline
Hydraulics, SI form, Q in m3/day) inverted in closed form for the end
pressure, and isothermal gas densities rho = rho_ref (P/P_ref) / Z.

Run: python3 tests/items/pipe_hydraulics_reference.py
"""
import math

G = 9.80665
TWO_G = 19.6133
REF_ATM = 1.01325  # bar a, the atmosphere of a fluid's reference state


def colebrook(re, d, e):
    # 1/sqrt(f) = 1.14 - 2 log10(e/D + 9.35 / (Re sqrt(f)))
    def F(x):
        return 2 * math.log10(9.35 / (re * x) + e / d) + 1 / x - 1.14
    lo, hi = 0.01, 1.0  # x = sqrt(f)
    for _ in range(200):
        mid = (lo + hi) / 2
        if F(mid) > 0:
            lo = mid
        else:
            hi = mid
    return ((lo + hi) / 2) ** 2


def area(d):
    return math.pi * d * d / 4


def k_from_kv(kv, d):
    h = 1e5 / (998 * G)  # 1 bar of water at 998 kg/m3, in m
    v = (kv / 3600) / area(d)
    return h * 2 * G / (v * v)


def head_to_bar(h, rho):
    return h * rho * G / 1e5


def bar_to_head(p, rho):
    return p * 1e5 / (rho * G)


# Liquid pipe -------------------------------------------------------------
def liquid():
    rho, mu = 998.2, 1.002  # kg/m3, cP
    L, D, e = 100.0, 0.1, 4.5e-5
    Q = 0.01
    entry_k = 0.5 * 1 + 0.3 * 2
    exit_k = 1.0 * 1 + 0.2 * 3 + 0.1 * 1
    total_k = entry_k + exit_k
    kv = 20.0
    z1, z2 = 10.0, 25.0
    v = Q / area(D)
    re = v * D * rho / (mu / 1000)
    f = colebrook(re, D, e)
    friction = f * (L / D) * v * v / TWO_G
    fittings = total_k * v * v / TWO_G
    entry = entry_k * v * v / TWO_G
    exit_ = exit_k * v * v / TWO_G
    comp = k_from_kv(kv, D) * v * v / TWO_G
    total = friction + fittings + comp
    elev = rho * G * (z2 - z1) / 1e5
    print("liquid")
    for name, value in [("velocity", v), ("Re", re), ("f", f), ("friction", friction),
                        ("fittings", fittings), ("entry", entry), ("exit", exit_),
                        ("component", comp), ("total", total), ("elevation_bar", elev),
                        ("total_with_elevation_bar", head_to_bar(total, rho) + elev),
                        ("per100ft", friction / (L / 0.3048) * 100)]:
        print(f"  {name:28s} {value:.17g}")


# Gas pipe ----------------------------------------------------------------
RHO_REF, P_REF, T = 0.8, 0.0, 288.15  # kg/m3 at 0 bar g over 1.01325 bar a, K
MU = 0.011  # cP
ATM = 0.98  # bar a at the site
STD_T, STD_P = 288.15, 101325.0  # K, Pa a
Z = 0.95  # custom compressibility
L, D, E_ROUGH = 1000.0, 0.1, 4.5e-5
FLOW_M3S = 0.5  # at the reference density
M = FLOW_M3S * RHO_REF
P_START, P_END = 5.0, 4.6  # bar g
Z_START, Z_END = 0.0, 30.0  # m
ENTRY_K, EXIT_K = 0.5 + 0.3 * 2, 1.0 + 0.2 * 3 + 0.1
KV = 500.0


def gas_density(p_bar_g, z):
    return RHO_REF * ((p_bar_g + ATM) / (P_REF + REF_ATM)) / z


def ideal_density(p_bar_a, t):
    return RHO_REF * (p_bar_a / (P_REF + REF_ATM)) * (T / t)


def general_end_pressure(p1_bar_g, m, length, f):
    """End pressure (bar g) at which the general equation carries m kg/s."""
    sg = ideal_density(REF_ATM, 288.15) / 1.225
    tb_pb = STD_T / (STD_P / 1000)
    rho_std = ideal_density(STD_P / 1e5, STD_T)
    q_day = m / rho_std * 86400
    d_mm = D * 1000
    bracket = (q_day / (1.1494e-3 * tb_pb * d_mm ** 2.5)) ** 2  # (P1^2 - P2^2) / (G T L Z f)
    p1_kpa = (p1_bar_g + ATM) * 100
    p2_kpa = math.sqrt(p1_kpa ** 2 - bracket * sg * T * (length / 1000) * Z * f)
    return p2_kpa / 100 - ATM


def gas_k_loss(k, p_bar_g):
    rho = gas_density(p_bar_g, Z)
    v = M / rho / area(D)
    return k * v * v / TWO_G * rho / RHO_REF


def gas_common():
    rho1 = gas_density(P_START, Z)
    vs = M / rho1 / area(D)
    re = abs(vs * D * rho1 / (MU / 1000))
    f = colebrook(re, D, E_ROUGH)
    rho2 = gas_density(P_END, Z)
    ve = M / rho2 / area(D)
    return rho1, vs, re, f, rho2, ve


def gas_flow_adjust():
    rho1, vs, re, f, rho2, ve = gas_common()
    entry = gas_k_loss(ENTRY_K, P_START)
    pe = head_to_bar(entry, RHO_REF)
    p1 = P_START - pe
    p2 = general_end_pressure(p1, M, L, f)
    dp = p1 - p2
    friction = bar_to_head(dp, RHO_REF)
    v_ref = FLOW_M3S / area(D)
    comp = k_from_kv(KV, D) * v_ref ** 2 / TWO_G
    pc = head_to_bar(comp, RHO_REF)
    px = p1 - (dp + pc)
    exit_ = gas_k_loss(EXIT_K, px)
    total = entry + friction + comp + exit_
    elev = RHO_REF * G * (Z_END - Z_START) / 1e5
    print("gas, flow adjustment")
    for name, value in [("velocity_ref", v_ref), ("rho_start", rho1), ("velocity_start", vs),
                        ("Re", re), ("f", f), ("transmission", 2 / math.sqrt(f)),
                        ("entry", entry), ("p1_bar_g", p1), ("p2_bar_g", p2), ("friction", friction),
                        ("component", comp), ("p_exit_bar_g", px), ("exit", exit_),
                        ("fittings", entry + exit_), ("total", total), ("elevation_bar", elev),
                        ("total_with_elevation_bar", head_to_bar(total, RHO_REF) + elev),
                        ("per100", friction / L * 100)]:
        print(f"  {name:28s} {value:.17g}")


def gas_node_adjust():
    rho1, vs, re, f, rho2, ve = gas_common()
    total_k = ENTRY_K + EXIT_K
    kc = k_from_kv(KV, D)
    eq_fit = total_k * D / f
    eq_comp = kc * D / f
    length = L + eq_fit + eq_comp
    # Elevation change at the density of the mean pressure of the two ends.
    a1, a2 = P_START + ATM, P_END + ATM
    s = a1 + a2
    p_mean = 2 / 3 * (s - a1 * a2 / s) - ATM
    elev = gas_density(p_mean, Z) * G * (Z_END - Z_START) / 1e5
    p2 = general_end_pressure(P_START, M, length, f)
    loss_all = bar_to_head(P_START - p2, RHO_REF)
    fittings = eq_fit / length * loss_all
    h1, h2 = vs * vs / TWO_G, ve * ve / TWO_G
    wi = ENTRY_K / total_k * h1 / (h1 + h2)
    wo = EXIT_K / total_k * h2 / (h1 + h2)
    entry = wi / (wi + wo) * fittings
    exit_ = wo / (wi + wo) * fittings
    comp = eq_comp / length * loss_all
    friction = L / length * loss_all
    total = friction + fittings + comp
    print("gas, node adjustment")
    for name, value in [("rho_end", rho2), ("velocity_end", ve), ("equiv_fittings", eq_fit),
                        ("equiv_component", eq_comp), ("elevation_bar", elev),
                        ("end_of_length_bar_g", p2), ("friction", friction), ("fittings", fittings),
                        ("entry", entry), ("exit", exit_), ("component", comp), ("total", total),
                        ("total_with_elevation_bar", head_to_bar(total, RHO_REF) + elev)]:
        print(f"  {name:28s} {value:.17g}")


# With a pump -------------------------------------------------------------
def liquid_with_pump():
    rho, mu = 998.2, 1.002
    L, D, e = 100.0, 0.1, 4.5e-5
    Q = 0.02  # a point of the pump's curve: head 44 m, NPSHr 2.6 m
    v = Q / area(D)
    re = v * D * rho / (mu / 1000)
    f = colebrook(re, D, e)
    friction = f * (L / D) * v * v / TWO_G
    print("liquid with pump")
    for name, value in [("friction", friction), ("total", friction - 44)]:
        print(f"  {name:28s} {value:.17g}")


PUMP_HEAD = 2600.0  # m of gas at 0.5 m3/s, a point of the gas pump's curve


def general_start_pressure(p2_bar_g, m, length, f):
    """Start pressure (bar g) from which the general equation carries m kg/s to p2."""
    sg = ideal_density(REF_ATM, 288.15) / 1.225
    tb_pb = STD_T / (STD_P / 1000)
    rho_std = ideal_density(STD_P / 1e5, STD_T)
    q_day = m / rho_std * 86400
    bracket = (q_day / (1.1494e-3 * tb_pb * (D * 1000) ** 2.5)) ** 2
    p2_kpa = (p2_bar_g + ATM) * 100
    return math.sqrt(p2_kpa ** 2 + bracket * sg * T * (length / 1000) * Z * f) / 100 - ATM


def gas_node_adjust_with_pump():
    # Fittings and component left out; a pump lifts the start, so the drop is
    # found from the known end pressure.
    rho1, vs, re, f, rho2, ve = gas_common()
    a1, a2 = P_START + ATM, P_END + ATM
    s = a1 + a2
    p_mean = 2 / 3 * (s - a1 * a2 / s) - ATM
    elev = gas_density(p_mean, Z) * G * (Z_END - Z_START) / 1e5
    p2 = P_END + elev
    p1 = general_start_pressure(p2, M, L, f)
    friction = bar_to_head(p1 - p2, RHO_REF)
    print("gas, node adjustment, pump")
    for name, value in [("pump_bar", head_to_bar(PUMP_HEAD, RHO_REF)), ("p2_bar_g", p2), ("p1_bar_g", p1),
                        ("friction", friction), ("total", friction - PUMP_HEAD)]:
        print(f"  {name:28s} {value:.17g}")


def gas_flow_adjust_with_pump():
    rho1, vs, re, f, rho2, ve = gas_common()
    p1 = P_START + head_to_bar(PUMP_HEAD, RHO_REF)
    p2 = general_end_pressure(p1, M, L, f)
    friction = bar_to_head(p1 - p2, RHO_REF)
    print("gas, flow adjustment, pump")
    for name, value in [("p1_bar_g", p1), ("p2_bar_g", p2), ("friction", friction),
                        ("total", friction - PUMP_HEAD)]:
        print(f"  {name:28s} {value:.17g}")


liquid()
gas_flow_adjust()
gas_node_adjust()
liquid_with_pump()
gas_node_adjust_with_pump()
gas_flow_adjust_with_pump()
