#!/usr/bin/env python3
"""Generates the standard fittings table data/FittingTables/Cvw_Fittings.cvfi.

Loss coefficients follow the "K = n fT" method of Crane Co., Technical Paper No. 410,
Flow of Fluids Through Valves, Fittings and Pipe (appendix A, "Representative
resistance coefficients K for valves and fittings"): each fitting kind has a
multiplier n of the fully turbulent friction factor fT of clean commercial steel pipe
of the fitting's nominal size.  Multipliers used (fully open valves):
  elbow 90 deg standard 30, elbow 45 deg standard 16, bend / butt-welding elbow 90 deg
  r/D 1 20 and r/D 1.5 (long radius) 14, close return bend 180 deg 50, mitre bend
  90 deg 60 and 45 deg 15, tee through run 20, tee through branch 60; gate valve 8,
  globe valve 340, angle valve 45 deg 55 and 90 deg 150, ball valve 3, plug valve
  (straightway) 18, butterfly valve 45 (2 to 8 in), 35 (10 to 14 in), 25 (16 in and
  larger), swing check valve 100 (conventional) and 50 (clearway), lift check valve
  600, tilting disc check valve (5 deg) 40 (2 to 8 in), 30 (10 to 14 in), 20 (16 in
  and larger), stop-check valve (globe type) 400, foot valve with strainer 420
  (poppet disc) and 75 (hinged disc).  Butterfly and tilting-disc valves are listed
  from 2 in (DN 50), the smallest size of their published multipliers.
Entrances and exits have fixed coefficients, the same at every size (same source):
  sharp-edged flush entrance 0.5, inward-projecting entrance 0.78, well-rounded
  entrance (r/d >= 0.15) 0.04, exit into a vessel or free discharge 1.0.

Friction factor fT: the Colebrook-White equation in its fully rough limit,
  1 / sqrt(fT) = -2 log10(eps / (3.7 D)),  i.e.  fT = 0.25 / log10(eps / (3.7 D))^2,
with eps = 0.046 mm (clean commercial steel) and D the inside diameter of
standard-weight steel pipe of the nominal size (ASME B36.10M; sizes without an NPS
counterpart take D interpolated linearly in DN between the neighbouring sizes, and
DN 2100 takes an 84 in pipe with the 0.375 in standard wall).

Output: Windows-1252 text, CR LF line ends; first line the file header (version
1.02, empty file name and date), then one fitting per line:
  MetricSize~|~ImageIndex~|~PartTypeStr~|~MetricDiameter~|~ImperialDiameter~|~Description~|~KValue
K is written with 2 decimals.  Lines are ordered by size, then by symbol index, so
that the symbol-0 entries (one per nominal size) stand in ascending size order.

Run:  python3 tools/generate_fittings_table.py [--check]
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import steel_pipe_sizes as steel  # noqa: E402
from table_text import (  # noqa: E402
    CATALOGUE_SIZES_MM, FIELD_SEPARATOR, INCH_MM, NOMINAL_SIZES, check_nominal_sizes,
    check_text_field, fixed, header_line, imperial_text, metric_text, render, repo_root,
    write_or_check,
)

FILE_VERSION = "1.02"
ROUGHNESS_MM = 0.046
CATALOGUE_CAPACITY = 5000

FIRST_VALVE_SYMBOL = 7
LAST_VALVE_SYMBOL = 20
LAST_SYMBOL = 48
# Symbols the program itself gives to fittings it makes (long bend, rounded entrance,
# the four enlargements and contractions, "no symbol"); the catalogue uses 2 and 28
# for the same kinds.
RESERVED_SYMBOLS = {29, 30, 31, 32, 48}


def multiplier_by_band(small, medium, large):
    """Multiplier for 2-8 in, 10-14 in and 16 in and larger (DN 50-200, 250-380, 400+)."""
    def pick(dn):
        if dn <= 200:
            return small
        if dn <= 380:
            return medium
        return large
    return pick


# (symbol, part type, description, multiplier n of fT or None, fixed K or None, smallest DN)
FITTING_KINDS = [
    (0, "Elb90", "Elbow 90° standard", 30, None, 0),
    (1, "Elb45", "Elbow 45° standard", 16, None, 0),
    (2, "LRElb90", "Elbow 90° long radius (r/D 1.5)", 14, None, 0),
    (3, "RetBend", "Return bend 180° close pattern", 50, None, 0),
    (4, "TeeRun", "Tee, flow through run", 20, None, 0),
    (5, "TeeBranch", "Tee, flow through branch", 60, None, 0),
    (6, "Mitre90", "Mitre bend 90°", 60, None, 0),
    (7, "GateV", "Gate valve, fully open", 8, None, 0),
    (8, "GlobeV", "Globe valve, fully open", 340, None, 0),
    (9, "AngleV45", "Angle valve 45°, fully open", 55, None, 0),
    (10, "AngleV90", "Angle valve 90°, fully open", 150, None, 0),
    (11, "BallV", "Ball valve, full bore, fully open", 3, None, 0),
    (12, "PlugV", "Plug valve, straightway, fully open", 18, None, 0),
    (13, "BflyV", "Butterfly valve, fully open", multiplier_by_band(45, 35, 25), None, 50),
    (14, "SwChkV", "Swing check valve, conventional", 100, None, 0),
    (15, "LiftChkV", "Lift check valve, globe type", 600, None, 0),
    (16, "TiltChkV", "Tilting disc check valve, 5° disc", multiplier_by_band(40, 30, 20), None, 50),
    (17, "FootV", "Foot valve with strainer, poppet disc", 420, None, 0),
    (18, "FootVH", "Foot valve with strainer, hinged disc", 75, None, 0),
    (19, "StopChkV", "Stop-check valve, globe type", 400, None, 0),
    (20, "SwChkVCw", "Swing check valve, clearway", 50, None, 0),
    (21, "EntSq", "Pipe entrance, sharp-edged flush", None, 0.5, 0),
    (22, "EntProj", "Pipe entrance, inward projecting", None, 0.78, 0),
    (23, "ExitCon", "Pipe exit into a tank or vessel", None, 1.0, 0),
    (24, "Open", "Pipe outlet, free discharge", None, 1.0, 0),
    (28, "EntRnd", "Pipe entrance, well rounded (r/d >= 0.15)", None, 0.04, 0),
    (33, "SRElb90", "Elbow 90° short radius / bend r/D 1", 20, None, 0),
    (34, "Mitre45", "Mitre bend 45°", 15, None, 0),
]


def reference_inside_diameters_mm():
    """Inside diameter (mm) at which fT is taken, for each catalogue size."""
    known = {}
    for dn, nps, _ in NOMINAL_SIZES:
        if nps is not None:
            known[dn] = (steel.OUTSIDE_DIAMETER[nps] - 2 * steel.standard_wall(nps)) * INCH_MM
    known[2100] = (84.0 - 2 * steel.LARGE_STANDARD_WALL) * INCH_MM
    result = {}
    sizes = sorted(known)
    for dn in CATALOGUE_SIZES_MM:
        if dn in known:
            result[dn] = known[dn]
            continue
        below = max(s for s in sizes if s < dn)
        above = min(s for s in sizes if s > dn)
        t = (dn - below) / (above - below)
        result[dn] = known[below] + t * (known[above] - known[below])
    return result


def turbulent_friction_factor(inside_diameter_mm):
    """Colebrook-White, fully rough limit: fT = 0.25 / log10(eps / (3.7 D))^2."""
    relative = ROUGHNESS_MM / (3.7 * inside_diameter_mm)
    assert 0 < relative < 1, inside_diameter_mm
    return 0.25 / math.log10(relative) ** 2


def describe(description, multiplier, fixed_k):
    if fixed_k is not None:
        return description
    return f"{description}, K = {multiplier} fT"


def build_fittings():
    diameters = reference_inside_diameters_mm()
    fittings = []  # (size, symbol, part type, metric, imperial, description, K)
    for dn in CATALOGUE_SIZES_MM:
        f_t = turbulent_friction_factor(diameters[dn])
        for symbol, part_type, description, multiplier, fixed_k, smallest in FITTING_KINDS:
            if dn < smallest:
                continue
            if fixed_k is not None:
                k_value, n = fixed_k, None
            else:
                n = multiplier(dn) if callable(multiplier) else multiplier
                k_value = n * f_t
            fittings.append((dn, symbol, part_type, metric_text(dn), imperial_text(dn),
                             describe(description, n, fixed_k), k_value))
    fittings.sort(key=lambda f: (f[0], f[1]))
    return fittings, diameters


def check_fittings(fittings, diameters):
    check_nominal_sizes()
    steel.check_steel_tables()

    ordered = [diameters[dn] for dn in CATALOGUE_SIZES_MM]
    assert ordered == sorted(ordered) and len(set(ordered)) == len(ordered), \
        "reference inside diameters must rise with the nominal size"
    factors = [turbulent_friction_factor(d) for d in ordered]
    assert all(a > b for a, b in zip(factors, factors[1:])), "fT must fall as the size rises"
    # Published fT of clean commercial steel: 0.027 at 1/2 in down to 0.012 at 24 in.
    assert 0.024 < turbulent_friction_factor(diameters[15]) < 0.028
    assert 0.011 < turbulent_friction_factor(diameters[600]) < 0.0125

    symbols_seen = set()
    for symbol, part_type, description, _, _, _ in FITTING_KINDS:
        assert 0 <= symbol <= LAST_SYMBOL and symbol not in RESERVED_SYMBOLS, symbol
        assert symbol not in symbols_seen, symbol
        symbols_seen.add(symbol)
        is_valve = "valve" in description.lower()
        assert is_valve == (FIRST_VALVE_SYMBOL <= symbol <= LAST_VALVE_SYMBOL), part_type
    part_types = [kind[1] for kind in FITTING_KINDS]
    assert len(set(part_types)) == len(part_types), "one part type per fitting kind"

    assert len(fittings) < CATALOGUE_CAPACITY, "the catalogue must fit its set with room to spare"
    size_entries = [f[0] for f in fittings if f[1] == 0]
    assert size_entries == CATALOGUE_SIZES_MM, "exactly one symbol-0 fitting per nominal size, ascending"
    seen = set()
    for dn, symbol, part_type, metric, imperial, description, k_value in fittings:
        assert (dn, part_type) not in seen, (dn, part_type)
        seen.add((dn, part_type))
        assert 0 <= symbol <= LAST_SYMBOL
        check_text_field(part_type, 40, "part type")
        check_text_field(metric, 16, "metric size")
        check_text_field(imperial, 16, "imperial size")
        check_text_field(description, 80, "description")
        assert math.isfinite(k_value) and k_value > 0, (dn, part_type)
        assert float(fixed(k_value, 2)) > 0, f"K of {part_type} at {dn} mm rounds to zero"


def fitting_line(fitting):
    dn, symbol, part_type, metric, imperial, description, k_value = fitting
    return FIELD_SEPARATOR.join([str(dn), str(symbol), part_type, metric, imperial, description,
                                 fixed(k_value, 2)])


def output_path():
    return os.path.join(repo_root(), "data", "FittingTables", "Cvw_Fittings.cvfi")


def main(argv):
    check_only = "--check" in argv[1:]
    fittings, diameters = build_fittings()
    check_fittings(fittings, diameters)
    lines = [header_line(FILE_VERSION)] + [fitting_line(f) for f in fittings]
    ok = write_or_check(output_path(), render(lines), check_only)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
