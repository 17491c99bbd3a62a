#!/usr/bin/env python3
"""Independent steady-flow solutions of the small networks of network_solve_test.cpp.

Node-head formulation: the heads of the free joints are the unknowns; each
pipe's flow follows from the head difference across it (friction by
Darcy-Weisbach with Colebrook-White, 1/sqrt(f) = 1.14 - 2 log10(e/D + 9.35 /
(Re sqrt(f))), a fixed-head pump adding its head); the continuity of every
free joint is solved by Newton's method with a numerical Jacobian. Fixed
flows (FCVs) are demands; nodes held by a PRV (downstream) or a BPV
(upstream) are fixed heads. Prints flows (m3/s) and pressures (bar g).
"""
import math

G = 9.80665
RHO = 998.0
MU = 1.002e-3


def friction_head(q, length, d, e):
    if q == 0:
        return 0.0
    a = math.pi * d * d / 4
    v = abs(q) / a
    re = RHO * v * d / MU
    if re <= 3500.0:
        f = 64.0 / re  # only met while searching; every solved flow is turbulent
    else:
        x = 0.13
        for _ in range(100):
            x = 1 / (1.14 - 2 * math.log10(e / d + 9.35 / (re * x)))
        f = x * x
    h = f * length / d * v * v / (2 * G)
    return h if q > 0 else -h


def flow_for_head(dh, length, d, e):
    """The flow whose friction loss is dh (m), by bisection."""
    lo, hi = -10.0, 10.0
    for _ in range(200):
        mid = (lo + hi) / 2
        if friction_head(mid, length, d, e) < dh:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


def solve(nodes, pipes, fixed_flows=()):
    """nodes: id -> dict(z, head=None or fixed head, demand=m3/s out);
    pipes: id -> (from, to, length, d, e, pump_head);
    fixed_flows: (from, to, q) demands of fixed-flow pipes taken out."""
    free = [n for n in sorted(nodes) if nodes[n].get('head') is None]
    h = {n: nodes[n]['head'] for n in nodes if nodes[n].get('head') is not None}
    guess = max(h.values())
    for n in free:
        h[n] = guess - 1

    def flows(heads):
        return {p: flow_for_head(heads[f] + pump - heads[t], L, d, e)
                for p, (f, t, L, d, e, pump) in pipes.items()}

    def residual(heads):
        q = flows(heads)
        r = []
        for n in free:
            s = -nodes[n].get('demand', 0.0)
            for p, (f, t, *_rest) in pipes.items():
                if t == n:
                    s += q[p]
                if f == n:
                    s -= q[p]
            for f, t, qf in fixed_flows:
                if t == n:
                    s += qf
                if f == n:
                    s -= qf
            r.append(s)
        return r

    for _ in range(100):
        r = residual(h)
        if max(abs(x) for x in r) < 1e-13:
            break
        n = len(free)
        jac = [[0.0] * n for _ in range(n)]
        for j, node in enumerate(free):
            step = 1e-6
            h2 = dict(h)
            h2[node] += step
            r2 = residual(h2)
            for i in range(n):
                jac[i][j] = (r2[i] - r[i]) / step
        # Gaussian elimination with partial pivoting
        m = [row[:] + [-r[i]] for i, row in enumerate(jac)]
        for c in range(n):
            piv = max(range(c, n), key=lambda k: abs(m[k][c]))
            m[c], m[piv] = m[piv], m[c]
            for k in range(c + 1, n):
                fct = m[k][c] / m[c][c]
                for cc in range(c, n + 1):
                    m[k][cc] -= fct * m[c][cc]
        dx = [0.0] * n
        for c in reversed(range(n)):
            dx[c] = (m[c][n] - sum(m[c][k] * dx[k] for k in range(c + 1, n))) / m[c][c]
        for j, node in enumerate(free):
            h[node] += dx[j]
    q = flows(h)
    p = {n: (h[n] - nodes[n]['z']) * RHO * G / 1e5 for n in nodes}
    return q, p


def head(z, p_bar=0.0, level=0.0):
    return z + level + p_bar * 1e5 / (RHO * G)


def report(title, q, p):
    print(title)
    for k in sorted(q):
        print('  pipe %d flow %.9f m3/s' % (k, q[k]))
    for k in sorted(p):
        print('  node %d pressure %.9f bar g' % (k, p[k]))


if __name__ == '__main__':
    # Looped network with demands (LoopWithDemands).
    nodes = {1: dict(z=30.0, head=head(30.0)), 2: dict(z=0.0), 3: dict(z=2.0, demand=0.01),
             4: dict(z=1.0, demand=0.015), 5: dict(z=0.0, demand=0.005),
             6: dict(z=0.0, head=head(0.0, 0.5))}
    pipes = {1: (1, 2, 300.0, 0.15, 4.6e-5, 0), 2: (2, 3, 200.0, 0.1, 4.6e-5, 0),
             3: (3, 4, 150.0, 0.08, 4.6e-5, 0), 4: (5, 4, 250.0, 0.1, 4.6e-5, 0),
             5: (2, 5, 180.0, 0.1, 4.6e-5, 0), 6: (2, 4, 400.0, 0.08, 4.6e-5, 0),
             7: (4, 6, 100.0, 0.1, 4.6e-5, 0)}
    report('LoopWithDemands', *solve(nodes, pipes))

    # Fixed-head pump lifting from a low tank to a high tank, a branch to an end pressure.
    nodes = {1: dict(z=0.0, head=head(0.0, 0.0, 2.0)), 2: dict(z=0.0), 3: dict(z=5.0, demand=0.004),
             4: dict(z=25.0, head=head(25.0)), 5: dict(z=0.0, head=head(0.0, 1.0))}
    pipes = {1: (1, 2, 10.0, 0.1, 4.6e-5, 35.0), 2: (2, 3, 200.0, 0.1, 4.6e-5, 0),
             3: (3, 4, 150.0, 0.1, 4.6e-5, 0), 4: (3, 5, 300.0, 0.05, 4.6e-5, 0)}
    report('Pump', *solve(nodes, pipes))

    # FCV of 0.012 m3/s on pipe 2 (joint 2 -> joint 3) in a loop fed from one tank.
    nodes = {1: dict(z=20.0, head=head(20.0)), 2: dict(z=0.0), 3: dict(z=0.0), 4: dict(z=0.0, demand=0.02),
             5: dict(z=0.0, head=head(0.0, 0.2))}
    pipes = {1: (1, 2, 100.0, 0.15, 4.6e-5, 0), 3: (3, 4, 100.0, 0.1, 4.6e-5, 0),
             4: (2, 4, 200.0, 0.1, 4.6e-5, 0), 5: (4, 5, 150.0, 0.1, 4.6e-5, 0)}
    q, p = solve(nodes, pipes, fixed_flows=[(2, 3, 0.012)])
    q[2] = 0.012
    report('Fcv', q, p)
    print('  FCV loss %.9f bar' % (p[2] - p[3] - friction_head(0.012, 50.0, 0.1, 4.6e-5) * RHO * G / 1e5))

    # PRV (2.5 bar g) then BPV (1.0 bar g) in series from a tank at 4 bar g to an end pressure at 0.
    length = {1: 100.0, 2: 20.0, 3: 150.0, 4: 20.0, 5: 20.0}
    q3 = flow_for_head((2.5 - 1.0) * 1e5 / (RHO * G), length[3], 0.08, 4.6e-5)
    loss = {k: friction_head(q3, length[k], 0.08, 4.6e-5) * RHO * G / 1e5 for k in length}
    p = {1: 4.0, 2: 4.0 - loss[1], 3: 2.5, 4: 1.0, 5: 0.0 + loss[5], 6: 0.0}
    report('PrvBpv', {k: q3 for k in length}, p)
    print('  PRV loss %.9f bar, BPV loss %.9f bar' % (p[2] - p[3] - loss[2], p[4] - p[5] - loss[4]))

    # Orifice plate (50 mm bore, K0 1.9180440722 as the plate's geometry gives it) on a 10 m pipe
    # between two 100 m pipes, T1 at 20 m to T4 at 0 m.
    k0 = 1.9180440722039305
    a0 = math.pi * 0.05 ** 2 / 4

    def orifice_total(q):
        return (2 * friction_head(q, 100, 0.1, 4.6e-5) + friction_head(q, 10, 0.1, 4.6e-5)
                + k0 * (q / a0) ** 2 / (2 * G))
    lo, hi = 0.001, 0.1
    for _ in range(200):
        mid = (lo + hi) / 2
        lo, hi = (mid, hi) if orifice_total(mid) < 20 else (lo, mid)
    q = (lo + hi) / 2
    hf = friction_head(q, 100, 0.1, 4.6e-5)
    report('BackwardOrifice', {1: q, 2: -q, 3: q},
           {2: (20 - hf) * RHO * G / 1e5, 3: hf * RHO * G / 1e5})
