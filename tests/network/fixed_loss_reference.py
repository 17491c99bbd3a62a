#!/usr/bin/env python3
"""Whether the pressure-loss example (General_PressureLossComponents.cvn) has a
solution with its header tank (node 1) at a given elevation, for
network_solve_no_solution_test.cpp: an independent scan of the loop through
the strainer's branch.

The branches A (pipes 4, 5, 6), B (7, 8, 9) and C (10, 11, 12) join the
supply headers (nodes 2, 3, 4) to the return headers (13, 14, 15). For a
flow q in branch C the rest of the ladder is solved exactly (the supply main
flow Qt and branch A's flow Qa by nested bisection on the two loop
equations), and the residual of the loop 3 -> 4 -> C -> 15 <- ... <- 3 is
r(q) = (H3 - L3(q)) - H15 - LC(q). A solution is a root of r. The strainer's
fixed loss makes LC jump from -1.5 m to +1.5 m at q = 0 (the loss acts in the
direction of the flow; at no flow the equations take it as +1.5 m).
Losses: Darcy-Weisbach with the friction factor of the program's law
(64/Re to Re 2300, (Re - 1500)/30000 to Re 3500, Colebrook-White above),
fittings K v^2/2g, the TCV's Cv as a K, the orifice's K0 on its bore, the
coolers' loss curves, all in m of water at 998 kg/m3, 1.002 cP.
"""
import math
import sys

G = 9.80665
RHO = 998.0
MU = 1.002e-3
E = 4.60000096e-05
D200, D150, D100 = 0.2027174, 0.154051, 0.1022604


def friction_factor(re, d):
    if re <= 0:
        return 0.0
    if re <= 2300:
        return 64 / re
    if re <= 3500:
        return (re - 1500) / 30000
    x = 0.02 ** 0.5
    for _ in range(200):
        last, x = x, 1 / (1.14 - 2 * math.log10(9.35 / (re * x) + E / d))
        if abs(x - last) <= 1e-16 * x:
            break
    return x * x


def curve(points, q):
    q = abs(q)
    seg = None
    for k in range(len(points) - 1):
        if points[k][0] <= q <= points[k + 1][0]:
            seg = k
    if seg is None:
        seg = 0 if q < points[0][0] else len(points) - 2
    (q0, h0), (q1, h1) = points[seg], points[seg + 1]
    g = (h1 - h0) / (q1 - q0)
    return max(0.0, h0 + (q - q0) * g)


COOLER_AB = [(0, 0), (0.005, 0.9), (0.01, 3.4), (0.015, 7.6), (0.02, 13.5)]
COOLER_C = [(0, 0), (0.005, 1.44), (0.01, 5.44), (0.015, 12.16), (0.02, 21.6)]


def cv_k(cv, d):
    kv = cv * 0.86497767
    h = 1e5 / (998 * G)
    v = (kv / 3600) / (math.pi * (d / 2) ** 2)
    return h * 2 * G / (v * v)


def pipe(length, d, k=0.0, extra=None):
    area = math.pi * d * d / 4

    def loss(q):
        if q == 0:
            return extra(0.0) if extra else 0.0
        v = abs(q) / area
        re = RHO * v * d / MU
        h = friction_factor(re, d) * length / d * v * v / (2 * G) + k * v * v / (2 * G)
        if extra:
            h += extra(q)
        return h if q > 0 else -h

    return loss


ORIFICE_K0, ORIFICE_D0 = 1.5885869714690151, 0.06
FIXED = 1.5
L = {
    1: pipe(60, D200, 1.34), 2: pipe(20, D200), 3: pipe(20, D150),
    4: pipe(15, D100, 0.98 + cv_k(95, D100)), 5: pipe(10, D100, extra=lambda q: curve(COOLER_AB, q)),
    6: pipe(15, D100, 0.13),
    7: pipe(15, D100, 0.98, extra=lambda q: ORIFICE_K0 * (q / (math.pi * ORIFICE_D0 ** 2 / 4)) ** 2 / (2 * G)),
    8: pipe(10, D100, extra=lambda q: curve(COOLER_AB, q)), 9: pipe(15, D100, 0.13),
    # the fixed loss: +1.5 m at no flow, in the direction of the flow otherwise
    10: pipe(15, D100, 0.49, extra=lambda q: FIXED),
    11: pipe(10, D100, extra=lambda q: curve(COOLER_C, q)), 12: pipe(15, D100, 0.13),
    13: pipe(20, D150), 14: pipe(20, D200), 15: pipe(20, D200), 16: pipe(40, D200, 1.0),
}


def branch(ids, q):
    return sum(L[i](q) for i in ids)


def bisect(f, lo, hi):
    flo = f(lo)
    for _ in range(64):
        mid = (lo + hi) / 2
        fm = f(mid)
        if (fm > 0) == (flo > 0):
            lo, flo = mid, fm
        else:
            hi = mid
    return (lo + hi) / 2


def rest(qc, h1, h17):
    """Qt and Qa of the ladder with qc leaving node 3 and entering node 15."""
    def qa_for(qt):
        return bisect(lambda qa: branch((4, 5, 6), qa) + L[13](qa) - L[2](qt - qa) - branch((7, 8, 9), qt - qa - qc),
                      -1.0, 1.0)

    def loop(qt):
        qa = qa_for(qt)
        return L[1](qt) + branch((4, 5, 6), qa) + L[13](qa) + L[14](qt - qc) + L[15](qt) + L[16](qt) - (h1 - h17)

    qt = bisect(loop, -1.0, 1.0)
    return qt, qa_for(qt)


def residual(qc, h1, h17):
    qt, qa = rest(qc, h1, h17)
    h3 = h1 - L[1](qt) - L[2](qt - qa)
    h15 = h17 + L[15](qt) + L[16](qt)
    return h3 - L[3](qc) - h15 - branch((10, 11, 12), qc), h3 - h15


# What network_solve_no_solution_test.cpp takes from this scan: at each
# header elevation, the head across branch C with no flow in it, and whether
# a flow away from zero balances the loop (a solution exists).
EXPECTED = {5: (3.820139, True), 1: (0.0, False), 0.5: (-0.484507, False), 0: (-0.957988, False),
            -0.5: (-1.428445, False), -1: (-1.907425, True)}


def scan(elevation):
    h17 = 0 + 3.0  # basin: elevation 0, 3 m of water
    flows = sorted(s * q for s in (-1, 1) for q in (1e-9, 1e-7, 1e-5, 1e-4, 5e-4, 1e-3, 2e-3, 5e-3, 1e-2, 2e-2, 5e-2))
    h1 = elevation + 2.0  # header tank: 2 m of water
    # the ladder with branch C carrying nothing
    qt, qa = rest(0.0, h1, h17)
    h0 = h1 - L[1](qt) - L[2](qt - qa) - (h17 + L[15](qt) + L[16](qt))
    signs = [(q, residual(q, h1, h17)[0]) for q in flows]
    changes = [(a, b) for (a, ra), (b, rb) in zip(signs, signs[1:]) if (ra > 0) != (rb > 0) and not (a < 0 < b)]
    neg = [r for q, r in signs if q < 0]
    pos = [r for q, r in signs if q > 0]
    print(f"header at {elevation:5} m: head across branch C with no flow in it {h0:+.6f} m; "
          f"r for q<0 in [{min(neg):+.4f}, {max(neg):+.4f}], for q>0 in [{min(pos):+.4f}, {max(pos):+.4f}]; "
          f"sign changes away from q = 0: {changes if changes else 'none'}")
    return h0, bool(changes)


def main():
    """With elevations as arguments: prints the scan of each. Without: scans
    the elevations the test relies on and fails when one disagrees."""
    if sys.argv[1:]:
        for elevation in sys.argv[1:]:
            scan(float(elevation))
        return 0
    faults = 0
    for elevation, (across, solvable) in EXPECTED.items():
        h0, found = scan(elevation)
        if abs(h0 - across) > 5e-7 or found != solvable:
            print(f"header at {elevation} m: expected {across:+.6f} m and "
                  f"{'a' if solvable else 'no'} solution", file=sys.stderr)
            faults += 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
