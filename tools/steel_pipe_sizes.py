"""Wrought steel pipe dimensions, inches.

Carbon steel: ASME B36.10M, Welded and Seamless Wrought Steel Pipe (outside diameters
and nominal wall thicknesses of schedules 10, 40, 80 and 160 and of the standard (STD)
and extra-strong (XS) weights).  Stainless steel: ASME B36.19M, Stainless Steel Pipe
(schedules 5S, 10S and 40S).  None marks a schedule that the standard does not define
for that size.

NPS 44 and 46 (DN 1100 and 1150) are left out: the fittings catalogue has no such size.
NPS 56, 60 and 72 (DN 1400, 1500, 1800) appear only with the 0.375 in wall (the standard
wall of NPS 12 and larger), for the default nominal size table and the fitting friction
factors.
"""

# NPS: outside diameter
OUTSIDE_DIAMETER = {
    0.125: 0.405, 0.25: 0.540, 0.375: 0.675, 0.5: 0.840, 0.75: 1.050, 1.0: 1.315,
    1.25: 1.660, 1.5: 1.900, 2.0: 2.375, 2.5: 2.875, 3.0: 3.500, 3.5: 4.000,
    4.0: 4.500, 5.0: 5.563, 6.0: 6.625, 8.0: 8.625, 10.0: 10.750, 12.0: 12.750,
}
for _nps in (14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 42, 48, 56, 60, 72):
    OUTSIDE_DIAMETER[float(_nps)] = float(_nps)

# ASME B36.10M nominal wall thickness by NPS:
#        Sch 10  Sch 40  Sch 80  Sch 160  STD    XS
B36_10M = {
    0.125: (0.049, 0.068, 0.095, None, 0.068, 0.095),
    0.25: (0.065, 0.088, 0.119, None, 0.088, 0.119),
    0.375: (0.065, 0.091, 0.126, None, 0.091, 0.126),
    0.5: (0.083, 0.109, 0.147, 0.188, 0.109, 0.147),
    0.75: (0.083, 0.113, 0.154, 0.219, 0.113, 0.154),
    1.0: (0.109, 0.133, 0.179, 0.250, 0.133, 0.179),
    1.25: (0.109, 0.140, 0.191, 0.250, 0.140, 0.191),
    1.5: (0.109, 0.145, 0.200, 0.281, 0.145, 0.200),
    2.0: (0.109, 0.154, 0.218, 0.344, 0.154, 0.218),
    2.5: (0.120, 0.203, 0.276, 0.375, 0.203, 0.276),
    3.0: (0.120, 0.216, 0.300, 0.438, 0.216, 0.300),
    3.5: (0.120, 0.226, 0.318, None, 0.226, 0.318),
    4.0: (0.120, 0.237, 0.337, 0.531, 0.237, 0.337),
    5.0: (0.134, 0.258, 0.375, 0.625, 0.258, 0.375),
    6.0: (0.134, 0.280, 0.432, 0.719, 0.280, 0.432),
    8.0: (0.148, 0.322, 0.500, 0.906, 0.322, 0.500),
    10.0: (0.165, 0.365, 0.594, 1.125, 0.365, 0.500),
    12.0: (0.180, 0.406, 0.688, 1.312, 0.375, 0.500),
    14.0: (0.250, 0.438, 0.750, 1.406, 0.375, 0.500),
    16.0: (0.250, 0.500, 0.844, 1.594, 0.375, 0.500),
    18.0: (0.250, 0.562, 0.938, 1.781, 0.375, 0.500),
    20.0: (0.250, 0.594, 1.031, 1.969, 0.375, 0.500),
    22.0: (0.250, None, 1.125, 2.125, 0.375, 0.500),
    24.0: (0.250, 0.688, 1.219, 2.344, 0.375, 0.500),
    26.0: (0.312, None, None, None, 0.375, 0.500),
    28.0: (0.312, None, None, None, 0.375, 0.500),
    30.0: (0.312, None, None, None, 0.375, 0.500),
    32.0: (0.312, 0.688, None, None, 0.375, 0.500),
    34.0: (0.344, 0.688, None, None, 0.375, 0.500),
    36.0: (0.312, 0.750, None, None, 0.375, 0.500),
    38.0: (None, None, None, None, 0.375, 0.500),
    40.0: (None, None, None, None, 0.375, 0.500),
    42.0: (None, None, None, None, 0.375, 0.500),
    48.0: (None, None, None, None, 0.375, 0.500),
}
B36_10M_SCHEDULES = ("Sch 10", "Sch 40", "Sch 80", "Sch 160", "STD", "XS")

# Wall used only for reference sizes beyond the tables above.
LARGE_STANDARD_WALL = 0.375
REFERENCE_ONLY_NPS = (56.0, 60.0, 72.0)

# ASME B36.19M nominal wall thickness by NPS:
#        5S     10S    40S
B36_19M = {
    0.125: (None, 0.049, 0.068),
    0.25: (None, 0.065, 0.088),
    0.375: (None, 0.065, 0.091),
    0.5: (0.065, 0.083, 0.109),
    0.75: (0.065, 0.083, 0.113),
    1.0: (0.065, 0.109, 0.133),
    1.25: (0.065, 0.109, 0.140),
    1.5: (0.065, 0.109, 0.145),
    2.0: (0.065, 0.109, 0.154),
    2.5: (0.083, 0.120, 0.203),
    3.0: (0.083, 0.120, 0.216),
    3.5: (0.083, 0.120, 0.226),
    4.0: (0.083, 0.120, 0.237),
    5.0: (0.109, 0.134, 0.258),
    6.0: (0.109, 0.134, 0.280),
    8.0: (0.109, 0.148, 0.322),
    10.0: (0.134, 0.165, 0.365),
    12.0: (0.156, 0.180, 0.375),
    14.0: (0.156, 0.188, None),
    16.0: (0.165, 0.188, None),
    18.0: (0.165, 0.188, None),
    20.0: (0.188, 0.218, None),
    22.0: (0.188, 0.218, None),
    24.0: (0.218, 0.250, None),
    30.0: (0.250, 0.312, None),
}
B36_19M_SCHEDULES = ("Sch 5S", "Sch 10S", "Sch 40S")


def standard_wall(nps):
    """STD wall of B36.10M; 0.375 in for the reference sizes beyond its table."""
    if nps in B36_10M:
        return B36_10M[nps][4]
    assert nps in REFERENCE_ONLY_NPS, nps
    return LARGE_STANDARD_WALL


def check_steel_tables():
    """Spot checks against published B36.10M values and the relations between schedules."""
    published = {  # NPS: (OD, Sch 40, Sch 80)
        0.5: (0.840, 0.109, 0.147), 1.0: (1.315, 0.133, 0.179), 2.0: (2.375, 0.154, 0.218),
        3.0: (3.500, 0.216, 0.300), 4.0: (4.500, 0.237, 0.337), 6.0: (6.625, 0.280, 0.432),
        8.0: (8.625, 0.322, 0.500), 10.0: (10.750, 0.365, 0.594), 12.0: (12.750, 0.406, 0.688),
    }
    for nps, (od, sch40, sch80) in published.items():
        assert OUTSIDE_DIAMETER[nps] == od and B36_10M[nps][1] == sch40 and B36_10M[nps][2] == sch80, nps
    for nps, walls in B36_10M.items():
        # STD equals Sch 40 up to NPS 10, XS equals Sch 80 up to NPS 8.
        if nps <= 10:
            assert walls[4] == walls[1], nps
        if nps <= 8:
            assert walls[5] == walls[2], nps
        present = [w for w in walls[:4] if w is not None]
        assert present == sorted(present) and len(set(present)) == len(present), nps
        for wall in walls:
            assert wall is None or 0 < 2 * wall < OUTSIDE_DIAMETER[nps], nps
    for nps, walls in B36_19M.items():
        present = [w for w in walls if w is not None]
        assert present == sorted(present), nps
        # 40S is Sch 40 up to NPS 10 and STD at NPS 12.
        if walls[2] is not None:
            assert walls[2] == (B36_10M[nps][1] if nps <= 10 else B36_10M[nps][4]), nps
