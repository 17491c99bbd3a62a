# Independent reference values for the gas network tests: the complete
# isothermal flow equation (ideal gas, Z = 1) with the Colebrook-White friction
# factor, in its form 1/sqrt(f) = 1.14 - 2 log10(e/D + 9.35 / (Re sqrt(f))),
# at Re = 4 m / (pi D mu), which does not depend on the gas density. The
# joint pressures come from a plain Newton iteration on the nodal flow
# balances. Run: python3 tools/gas_network_reference.py
import math
ATM = 1.01325          # bar a, system and reference atmosphere
RHO0, P0, T = 0.68, 0.0, 288.15   # natural gas reference state (bar g)
MU = 0.011e-3          # Pa s
EPS = 4.6e-5

def colebrook(re, d, e=EPS):
    if re <= 2300: return 64/re
    x = 0.02
    for _ in range(200):
        x = (1.14 - 2*math.log10(e/d + 9.35/(re*math.sqrt(x))))**-2
    return x

def flow(p1g, p2g, L, d):
    """mass flow kg/s from p1 to p2 (bar g), f at that flow (fixed point)."""
    s = 1.0
    if p2g > p1g: p1g, p2g, s = p2g, p1g, -1.0
    p1 = (p1g+ATM)*1e5; p2 = (p2g+ATM)*1e5
    if p1 == p2: return 0.0
    rho1 = RHO0*(p1g+ATM)/(P0+ATM)
    A = math.pi*d*d/4
    m = 1.0
    for _ in range(100):
        f = colebrook(4*m/(math.pi*d*MU), d)
        m = math.sqrt(A*A*(p1*p1-p2*p2)/(p1/rho1*(2*math.log(p1/p2)+f*L/d)))
    return s*m

def solve(nodes, pipes, fixed, demand):
    """Newton on joint pressures: sum of in-flows - out-flows - discharge = 0."""
    P = dict(fixed); free = [n for n in nodes if n not in fixed]
    for n in free: P[n] = min(fixed.values())
    for it in range(200):
        F = []
        for n in free:
            s = -demand.get(n, 0.0)
            for (a, b, L, d) in pipes:
                if b == n: s += flow(P[a], P[b], L, d)
                if a == n: s -= flow(P[a], P[b], L, d)
            F.append(s)
        if max(abs(x) for x in F) < 1e-13: break
        J = []
        for i, n in enumerate(free):
            row = []
            for k in free:
                h = 1e-7
                P[k] += h
                s = -demand.get(n, 0.0)
                for (a, b, L, d) in pipes:
                    if b == n: s += flow(P[a], P[b], L, d)
                    if a == n: s -= flow(P[a], P[b], L, d)
                P[k] -= h
                row.append((s-F[i])/h)
            J.append(row)
        # Gaussian elimination
        nfree = len(free); M = [J[i][:] + [-F[i]] for i in range(nfree)]
        for c in range(nfree):
            piv = max(range(c, nfree), key=lambda r: abs(M[r][c])); M[c], M[piv] = M[piv], M[c]
            for r in range(nfree):
                if r != c:
                    t = M[r][c]/M[c][c]
                    M[r] = [M[r][k]-t*M[c][k] for k in range(nfree+1)]
        for i, n in enumerate(free): P[n] += M[i][nfree]/M[i][i]
    return P

# Series: tank 1 (5 bar g) -P1 800 m 0.1- J2 (0.2 kg/s) -P2 600 m 0.08- J3 (0.3 kg/s)
P = solve([1,2,3], [(1,2,800,0.1),(2,3,600,0.08)], {1:5.0}, {2:0.2, 3:0.3})
print("series", repr(P[2]), repr(P[3]))
# Loop: tank 1 (4 bar g); J2,J3,J4,J5; end pressures 6 (2.5), 7 (2.0)
pipes = [(1,2,500,0.15),(2,3,400,0.1),(3,4,300,0.1),(5,4,400,0.1),(2,5,300,0.1),(3,6,200,0.08),(4,7,250,0.08)]
P = solve([1,2,3,4,5,6,7], pipes, {1:4.0, 6:2.5, 7:2.0}, {5:0.25})
print("loop", {k: repr(v) for k, v in P.items()})
for (a,b,L,d) in pipes: print("flow", a, b, repr(flow(P[a],P[b],L,d)))

# A PRV line: tank 1 (6 bar g) -P1 500 m 0.08- J2 -P2 PRV at 3 bar g- J3
# -P3 400 m 0.08- J4 drawing 0.3 kg/s.
def upstream_end(p1, m, L, d):
    lo, hi = -1.0, p1
    for _ in range(200):
        mid = (lo+hi)/2
        if flow(p1, mid, L, d) > m: lo = mid
        else: hi = mid
    return mid
print("prv J2", repr(upstream_end(6.0, 0.3, 500, 0.08)), "J4", repr(upstream_end(3.0, 0.3, 400, 0.08)))

# A BPV line: tank 1 (6 bar g) -P1 500 m 0.08- J2 -P2 BPV at 5 bar g- J3
# -P3 400 m 0.08- end pressure 4 (3 bar g): J2 is held at 5 bar g.
def start_for(p2, m, L, d):
    lo, hi = p2, p2 + 50
    for _ in range(200):
        mid = (lo+hi)/2
        if flow(mid, p2, L, d) < m: lo = mid
        else: hi = mid
    return mid
m = flow(6.0, 5.0, 500, 0.08)
print("bpv flow", repr(m), "J3", repr(start_for(3.0, m, 400, 0.08)))

# A compressor of 2 bar fixed head lifts gas from a tank at 3 bar g through
# 1000 m of 100 mm to an end pressure at 4 bar g.
print("compressor flow", repr(flow(5.0, 4.0, 1000, 0.1)))

# An air loop: tank 1 (7 bar g) -P1 200 m 0.08- J2 (0.05 kg/s) -P2 300 m 0.04-
# J3 (0.1 kg/s) -P3 800 m 0.04- J4 (0.1 kg/s), and J2 -P4 300 m 0.05- J4;
# air of 1.204 kg/m³ at 0 bar g and 0.0181 cP. P3 carries its flow from J4
# to J3, against its drawn direction.
RHO0, MU = 1.204, 0.0181e-3
pipes = [(1,2,200,0.08),(2,3,300,0.04),(3,4,800,0.04),(2,4,300,0.05)]
P = solve([1,2,3,4], pipes, {1:7.0}, {2:0.05, 3:0.1, 4:0.1})
print("air loop", {k: repr(v) for k, v in P.items()})
for (a,b,L,d) in pipes: print("flow", a, b, repr(flow(P[a],P[b],L,d)))

# A grid of air: joints 1 to 4 (0.01946, 0.00796, 0.01462, 0.00758 kg/s),
# tank 5 (7 bar g) joined to joint 3, end pressure 6 (6 bar g) to joint 4;
# pipes as drawn (from, to, length m, bore m): four of them carry their flow against the
# drawn direction.
pipes = [(2,1,484.5,0.04),(1,3,408.5,0.04),(2,4,216,0.12),(4,3,436.5,0.048),(3,5,278,0.04),(4,6,351,0.12)]
P = solve([1,2,3,4,5,6], pipes, {5:7.0, 6:6.0}, {1:0.01946, 2:0.00796, 3:0.01462, 4:0.00758})
print("air grid", {k: repr(v) for k, v in P.items()})
for (a,b,L,d) in pipes: print("flow", a, b, repr(flow(P[a],P[b],L,d)))
RHO0, MU = 0.68, 0.011e-3
