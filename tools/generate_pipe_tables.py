#!/usr/bin/env python3
"""Generates the pipe size tables in data/PipeTables.

Sources of the dimensions:
  - carbon steel: ASME B36.10M, Welded and Seamless Wrought Steel Pipe (schedules 10,
    40, 80 and 160, standard weight STD and extra strong XS), see steel_pipe_sizes.py;
  - stainless steel: ASME B36.19M, Stainless Steel Pipe (schedules 5S, 10S, 40S);
  - copper: ASTM B88, Seamless Copper Water Tube (types K, L and M; outside diameter
    = standard size + 1/8 in);
  - PVC: ASTM D1785, PVC Plastic Pipe, Schedules 40, 80 and 120 (schedules 40 and 80;
    outside diameters of the iron pipe sizes);
  - polyethylene, metric: ISO 4427-2 (EN 12201-2), PE pipes for water supply
    (nominal wall thicknesses of SDR 11 and SDR 17 for each DN/OD);
  - polyethylene, inch: ASTM D3035, PE Plastic Pipe (DR-PR) Based on Controlled Outside
    Diameter (iron pipe size outside diameters; minimum wall = OD / DR, at least
    0.062 in, to the nearest 0.001 in);
  - ductile iron: ISO 2531 (EN 545), class K9 (wall e = 9 (0.5 + 0.001 DN) mm, at least
    6 mm) with the cement-mortar lining of ISO 4179 (3 mm to DN 300, 5 mm to DN 600,
    6 mm to DN 1200, 9 mm above).  The tabled wall is iron plus lining, so the inside
    diameter is the lined bore that the flow sees, and the weight includes the lining.
Weights per length are those of plain-end pipe: carbon steel by the B36.10M formula
w = 10.69 (D - t) t lb/ft; other materials as density x wall area, with densities
stainless steel 8000 kg/m3, copper 8940 kg/m3, PVC 1400 kg/m3, PE 955 kg/m3, ductile
iron 7050 kg/m3 and cement mortar 2200 kg/m3.
Internal roughness (absolute, as used for design): commercial steel 0.046 mm,
stainless steel 0.015 mm, drawn copper 0.0015 mm, PVC 0.0015 mm, PE 0.007 mm,
cement-mortar lined ductile iron 0.1 mm.

Nominal size of each entry: a size of the fittings catalogue (tools/table_text.py), so
that fittings can be matched to pipes; iron pipe sizes take the DN of their NPS, copper
tube its standard size, metric PE the DN conventionally used for each outside diameter
(the DN of its flange adaptor).  The generator fails when a table uses a nominal size
that the fittings table does not hold.

Default nominal size table (.cvpin): material and schedule "Default", one entry per
steel nominal pipe size from NPS 1/8 to NPS 72 with the B36.10M standard-weight wall;
it defines the nominal sizes offered for new pipe sizes and is the fallback group for
pipes of materials the tables do not hold.

Output: Windows-1252 text, CR LF line ends; first line the file header (version 1.05,
empty file name and date), then one size per line, ascending outside diameter:
  Material~|~ScheduleClass~|~roughness (in)~|~nominal size (mm, integer)~|~metric text
  ~|~imperial text~|~wall thickness (in)~|~outside diameter (in)~|~weight (lb/ft)
Reals are written with 9 decimals after rounding to 7 significant digits.

Run (after generate_fittings_table.py):  python3 tools/generate_pipe_tables.py [--check]
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import steel_pipe_sizes as steel  # noqa: E402
from table_text import (  # noqa: E402
    CATALOGUE_SIZES_MM, ENCODING, FIELD_SEPARATOR, INCH_MM, LINE_END, dn_of_nps,
    check_nominal_sizes, check_text_field, fixed, header_line, imperial_text, metric_text,
    render, repo_root, write_or_check,
)

FILE_VERSION = "1.05"
TABLE_CAPACITY = 200          # sizes the pipe manager holds for one material
NOMINAL_SET_CAPACITY = 5000   # sizes of all tables together
MATERIAL_CAPACITY = 500
DEFAULT_TABLE_NAME = "Default_NominalSizes.cvpin"
FALLBACK_TABLE_NAME = "Steel_ANSI_Sch40.cvpi"

# kg/m3 -> lb/in3
KG_M3_TO_LB_IN3 = (INCH_MM / 1000.0) ** 3 / 0.45359237

DENSITY_KG_M3 = {
    "stainless": 8000.0,
    "copper": 8940.0,
    "pvc": 1400.0,
    "pe": 955.0,
    "ductile iron": 7050.0,
    "cement mortar": 2200.0,
}


class Size:
    def __init__(self, nominal_mm, metric, imperial, wall_in, od_in, weight_lb_ft):
        self.nominal_mm = nominal_mm
        self.metric = metric
        self.imperial = imperial
        self.wall_in = wall_in
        self.od_in = od_in
        self.weight_lb_ft = weight_lb_ft

    @property
    def id_in(self):
        return self.od_in - 2 * self.wall_in


class Table:
    def __init__(self, file_name, material, schedule, roughness_mm, sizes):
        self.file_name = file_name
        self.material = material
        self.schedule = schedule
        self.roughness_mm = roughness_mm
        self.sizes = sizes


def annulus_weight_lb_ft(density_kg_m3, od_in, wall_in):
    """Weight per foot of a tube wall: density x pi (D - t) t x 12 in/ft."""
    return density_kg_m3 * KG_M3_TO_LB_IN3 * math.pi * (od_in - wall_in) * wall_in * 12.0


def carbon_steel_weight_lb_ft(od_in, wall_in):
    """Plain-end weight of carbon steel pipe, ASME B36.10M: w = 10.69 (D - t) t."""
    return 10.69 * (od_in - wall_in) * wall_in


def iron_pipe_size(nps, wall_in, weight):
    dn = dn_of_nps(nps)
    od = steel.OUTSIDE_DIAMETER[nps]
    return Size(dn, metric_text(dn), imperial_text(dn), wall_in, od, weight(od, wall_in))


def iron_pipe_size_tables(walls_by_nps, schedules, file_prefix, material, roughness_mm, weight):
    """One table per schedule (column of walls_by_nps) of pipes with iron pipe size ODs."""
    tables = []
    for column, schedule in enumerate(schedules):
        sizes = [iron_pipe_size(nps, walls[column], weight)
                 for nps, walls in sorted(walls_by_nps.items()) if walls[column] is not None]
        name = file_prefix + schedule.replace(" ", "") + ".cvpi"
        tables.append(Table(name, material, schedule, roughness_mm, sizes))
    return tables


def density_weight(material):
    def weight(od, wall):
        return annulus_weight_lb_ft(DENSITY_KG_M3[material], od, wall)
    return weight


def steel_tables():
    return iron_pipe_size_tables(steel.B36_10M, steel.B36_10M_SCHEDULES, "Steel_ANSI_", "Steel", 0.046,
                                 carbon_steel_weight_lb_ft)


def stainless_tables():
    return iron_pipe_size_tables(steel.B36_19M, steel.B36_19M_SCHEDULES, "StainlessSteel_ANSI_",
                                 "Stainless Steel", 0.015, density_weight("stainless"))


# ASTM B88 standard size (in): wall thickness of types K, L, M (in)
COPPER_B88 = {
    0.25: (0.035, 0.030, None),
    0.375: (0.049, 0.035, 0.025),
    0.5: (0.049, 0.040, 0.028),
    0.625: (0.049, 0.042, None),
    0.75: (0.065, 0.045, 0.032),
    1.0: (0.065, 0.050, 0.035),
    1.25: (0.065, 0.055, 0.042),
    1.5: (0.072, 0.060, 0.049),
    2.0: (0.083, 0.070, 0.058),
    2.5: (0.095, 0.080, 0.065),
    3.0: (0.109, 0.090, 0.072),
    3.5: (0.120, 0.100, 0.083),
    4.0: (0.134, 0.110, 0.095),
    5.0: (0.160, 0.125, 0.109),
    6.0: (0.192, 0.140, 0.122),
    8.0: (0.271, 0.200, 0.170),
    10.0: (0.338, 0.250, 0.212),
    12.0: (0.405, 0.280, 0.254),
}
COPPER_SIZE_DN = {0.625: 18}  # 5/8 in standard size; the others share the DN of their NPS


def copper_tables():
    tables = []
    for column, kind in enumerate("KLM"):
        sizes = []
        for size_in, walls in sorted(COPPER_B88.items()):
            wall = walls[column]
            if wall is None:
                continue
            dn = COPPER_SIZE_DN.get(size_in) or dn_of_nps(size_in)
            od = size_in + 0.125
            sizes.append(Size(dn, metric_text(dn), imperial_text(dn), wall, od,
                              annulus_weight_lb_ft(DENSITY_KG_M3["copper"], od, wall)))
        tables.append(Table(f"Copper_ASTM_B88_Type{kind}.cvpi", "Copper", f"Type {kind}", 0.0015, sizes))
    return tables


# ASTM D1785 NPS: minimum wall of schedules 40 and 80 (in)
PVC_D1785 = {
    0.125: (0.068, 0.095), 0.25: (0.088, 0.119), 0.375: (0.091, 0.126),
    0.5: (0.109, 0.147), 0.75: (0.113, 0.154), 1.0: (0.133, 0.179),
    1.25: (0.140, 0.191), 1.5: (0.145, 0.200), 2.0: (0.154, 0.218),
    2.5: (0.203, 0.276), 3.0: (0.216, 0.300), 3.5: (0.226, 0.318),
    4.0: (0.237, 0.337), 5.0: (0.258, 0.375), 6.0: (0.280, 0.432),
    8.0: (0.322, 0.500), 10.0: (0.365, 0.593), 12.0: (0.406, 0.687),
    14.0: (0.437, 0.750), 16.0: (0.500, 0.843), 18.0: (0.562, 0.937),
    20.0: (0.593, 1.031), 24.0: (0.687, 1.218),
}


def pvc_tables():
    return iron_pipe_size_tables(PVC_D1785, ("Sch 40", "Sch 80"), "PVC_ASTM_D1785_", "PVC", 0.0015,
                                 density_weight("pvc"))


# ISO 4427-2 outside diameter (mm): nominal wall of SDR 11 and SDR 17 (mm)
PE_ISO_4427 = {
    20: (2.0, None), 25: (2.3, None), 32: (3.0, None), 40: (3.7, 2.4), 50: (4.6, 3.0),
    63: (5.8, 3.8), 75: (6.8, 4.5), 90: (8.2, 5.4), 110: (10.0, 6.6), 125: (11.4, 7.4),
    140: (12.7, 8.3), 160: (14.6, 9.5), 180: (16.4, 10.7), 200: (18.2, 11.9),
    225: (20.5, 13.4), 250: (22.7, 14.8), 280: (25.4, 16.6), 315: (28.6, 18.7),
    355: (32.2, 21.1), 400: (36.3, 23.7), 450: (40.9, 26.7), 500: (45.4, 29.7),
    560: (50.8, 33.2), 630: (57.2, 37.4),
}
# Outside diameter (mm): DN of the flange adaptor conventionally used with it
PE_ISO_DN = {
    20: 15, 25: 20, 32: 25, 40: 32, 50: 40, 63: 50, 75: 65, 90: 80, 110: 100, 125: 100,
    140: 125, 160: 150, 180: 150, 200: 200, 225: 200, 250: 250, 280: 250, 315: 300,
    355: 350, 400: 400, 450: 450, 500: 500, 560: 500, 630: 600,
}


def pe_iso_tables():
    tables = []
    for column, sdr in enumerate((11, 17)):
        sizes = []
        for od_mm, walls in sorted(PE_ISO_4427.items()):
            wall_mm = walls[column]
            if wall_mm is None:
                continue
            dn = PE_ISO_DN[od_mm]
            od, wall = od_mm / INCH_MM, wall_mm / INCH_MM
            sizes.append(Size(dn, f"DN/OD {od_mm}", imperial_text(dn), wall, od,
                              annulus_weight_lb_ft(DENSITY_KG_M3["pe"], od, wall)))
        tables.append(Table(f"PE100_ISO4427_SDR{sdr}.cvpi", "Polyethylene PE100", f"SDR {sdr}", 0.007, sizes))
    return tables


PE_D3035_NPS = (0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0, 12.0,
                14.0, 16.0, 18.0, 20.0, 22.0, 24.0)
PE_D3035_MIN_WALL = 0.062


def d3035_wall(od_in, dr):
    """ASTM D3035 minimum wall: OD / DR to the nearest 0.001 in, at least 0.062 in."""
    return max(PE_D3035_MIN_WALL, math.floor(od_in / dr * 1000.0 + 0.5) / 1000.0)


def pe_ips_tables():
    tables = []
    for dr in (11, 17):
        sizes = [iron_pipe_size(nps, d3035_wall(steel.OUTSIDE_DIAMETER[nps], dr), density_weight("pe"))
                 for nps in PE_D3035_NPS]
        tables.append(Table(f"PE_ASTM_D3035_DR{dr}.cvpi", "Polyethylene IPS", f"DR {dr}", 0.007, sizes))
    return tables


# ISO 2531 DN: outside diameter DE (mm)
DUCTILE_IRON_OD_MM = {
    40: 56, 50: 66, 65: 82, 80: 98, 100: 118, 125: 144, 150: 170, 200: 222, 250: 274,
    300: 326, 350: 378, 400: 429, 450: 480, 500: 532, 600: 635, 700: 738, 800: 842,
    900: 945, 1000: 1048, 1200: 1255, 1400: 1462, 1500: 1565, 1800: 1875,
}


def k9_wall_mm(dn):
    """ISO 2531 class K9 nominal wall: e = 9 (0.5 + 0.001 DN) mm, at least 6 mm, to 0.1 mm."""
    return max(6.0, math.floor(9.0 * (0.5 + 0.001 * dn) * 10.0 + 0.5) / 10.0)


def cement_lining_mm(dn):
    """ISO 4179 nominal cement-mortar lining thickness."""
    if dn <= 300:
        return 3.0
    if dn <= 600:
        return 5.0
    if dn <= 1200:
        return 6.0
    return 9.0


def ductile_iron_tables():
    sizes = []
    for dn, od_mm in sorted(DUCTILE_IRON_OD_MM.items()):
        iron_mm, lining_mm = k9_wall_mm(dn), cement_lining_mm(dn)
        od, iron, lining = od_mm / INCH_MM, iron_mm / INCH_MM, lining_mm / INCH_MM
        weight = (annulus_weight_lb_ft(DENSITY_KG_M3["ductile iron"], od, iron)
                  + annulus_weight_lb_ft(DENSITY_KG_M3["cement mortar"], od - 2 * iron, lining))
        sizes.append(Size(dn, metric_text(dn), imperial_text(dn), iron + lining, od, weight))
    return [Table("DuctileIron_ISO2531_K9_CML.cvpi", "Ductile Iron", "K9 cement lined", 0.1, sizes)]


def default_table():
    sizes = []
    for nps in sorted(set(steel.B36_10M) | set(steel.REFERENCE_ONLY_NPS)):
        sizes.append(iron_pipe_size(nps, steel.standard_wall(nps), carbon_steel_weight_lb_ft))
    return Table(DEFAULT_TABLE_NAME, "Default", "Default", 0.046, sizes)


def all_tables():
    return ([default_table()] + steel_tables() + stainless_tables() + copper_tables()
            + pvc_tables() + pe_iso_tables() + pe_ips_tables() + ductile_iron_tables())


def match_key(text):
    """Material and schedule names are compared without blanks, dots and dashes, in lower case."""
    return "".join(c for c in text if c not in " .-").lower()


def size_line(table, size):
    return FIELD_SEPARATOR.join([
        table.material,
        table.schedule,
        fixed(table.roughness_mm / INCH_MM, 9),
        str(size.nominal_mm),
        size.metric,
        size.imperial,
        fixed(size.wall_in, 9),
        fixed(size.od_in, 9),
        fixed(size.weight_lb_ft, 9),
    ])


def read_catalogue_sizes(path):
    """Nominal sizes of the fittings table, and the size texts of its symbol-0 entries."""
    if not os.path.exists(path):
        raise SystemExit(f"{path} is missing: run tools/generate_fittings_table.py first")
    with open(path, "rb") as handle:
        lines = handle.read().decode(ENCODING).split(LINE_END)
    assert lines[-1] == "", "the fittings table must end with a line end"
    sizes, size_texts = set(), {}
    for line in lines[1:-1]:
        fields = line.split(FIELD_SEPARATOR)
        size, symbol = int(fields[0]), int(fields[1])
        sizes.add(size)
        if symbol == 0:
            size_texts[size] = (fields[3], fields[4])
    return sizes, size_texts


def check_catalogue_covers(tables, catalogue_path):
    sizes, size_texts = read_catalogue_sizes(catalogue_path)
    if sorted(sizes) != CATALOGUE_SIZES_MM or sorted(size_texts) != CATALOGUE_SIZES_MM:
        raise SystemExit(f"{catalogue_path} does not hold the 44 nominal sizes: regenerate it")
    missing = []
    for table in tables:
        for size in table.sizes:
            if size.nominal_mm not in sizes:
                missing.append(f"{table.file_name}: {size.nominal_mm} mm")
                continue
            if size_texts[size.nominal_mm][1] != size.imperial:
                missing.append(f"{table.file_name}: imperial text {size.imperial!r} differs from the fittings table")
    if missing:
        raise SystemExit("pipe sizes without a fittings-table size:\n  " + "\n  ".join(missing))


def check_tables(tables):
    check_nominal_sizes()
    steel.check_steel_tables()
    assert tables[0].file_name.endswith(".cvpin") and match_key(tables[0].material) == "default" \
        and match_key(tables[0].schedule) == "default", "the default table comes first"
    assert sum(t.file_name.endswith(".cvpin") for t in tables) == 1
    assert any(t.file_name == FALLBACK_TABLE_NAME for t in tables)
    names = [t.file_name for t in tables]
    assert len(set(n.lower() for n in names)) == len(names), "file names must differ"
    keys = [(match_key(t.material), match_key(t.schedule)) for t in tables]
    assert len(set(keys)) == len(keys), "each material and schedule has one table"
    assert len(tables) - 1 <= MATERIAL_CAPACITY
    assert sum(len(t.sizes) for t in tables) <= NOMINAL_SET_CAPACITY

    for table in tables:
        where = table.file_name
        check_text_field(table.material, 40, where + " material")
        check_text_field(table.schedule, 20, where + " schedule")
        assert 0 < len(table.sizes) <= TABLE_CAPACITY, where
        assert 0 < table.roughness_mm < 1, where
        previous = None
        for size in table.sizes:
            check_text_field(size.metric, 20, where + " metric text")
            check_text_field(size.imperial, 20, where + " imperial text")
            assert size.nominal_mm in CATALOGUE_SIZES_MM, (where, size.nominal_mm)
            assert 0 < size.wall_in and 0 < size.id_in < size.od_in, (where, size.metric)
            assert size.weight_lb_ft > 0, (where, size.metric)
            if previous is not None:
                # Ascending outside and inside diameters and nominal sizes.
                assert size.od_in > previous.od_in, (where, size.metric)
                assert size.id_in > previous.id_in, (where, size.metric)
                assert size.nominal_mm >= previous.nominal_mm, (where, size.metric)
            previous = size
    default = tables[0]
    assert len({s.nominal_mm for s in default.sizes}) == len(default.sizes)

    # Copper tube: OD = standard size + 1/8 in; B88 weights 0.285 lb/ft (L 1/2) and 0.839 lb/ft (K 1).
    by_name = {t.file_name: t for t in tables}
    type_l = {s.imperial: s for s in by_name["Copper_ASTM_B88_TypeL.cvpi"].sizes}
    type_k = {s.imperial: s for s in by_name["Copper_ASTM_B88_TypeK.cvpi"].sizes}
    assert abs(type_l['1/2"'].weight_lb_ft - 0.285) < 0.002
    assert abs(type_k['1"'].weight_lb_ft - 0.839) < 0.003
    # B36.10M weight of NPS 2 Sch 40 is 3.65-3.66 lb/ft; 4 in Sch 40 10.79 lb/ft.
    sch40 = {s.nominal_mm: s for s in by_name[FALLBACK_TABLE_NAME].sizes}
    assert abs(sch40[50].weight_lb_ft - 3.656) < 0.005 and abs(sch40[100].weight_lb_ft - 10.79) < 0.02
    # PVC walls agree with the steel schedules to 0.001 in.
    for nps, walls in PVC_D1785.items():
        assert abs(walls[0] - steel.B36_10M[nps][1]) <= 0.0011 and abs(walls[1] - steel.B36_10M[nps][2]) <= 0.0011, nps
    # Metric PE: SDR = OD / wall within the rounding of small walls.
    for od_mm, walls in PE_ISO_4427.items():
        for wall, sdr in zip(walls, (11, 17)):
            assert wall is None or 0.9 * sdr <= od_mm / wall <= 1.01 * sdr, (od_mm, sdr)
    # Ductile iron K9: DN 100 6.0 mm, DN 300 7.2 mm, DN 1000 13.5 mm.
    assert (k9_wall_mm(100), k9_wall_mm(300), k9_wall_mm(1000)) == (6.0, 7.2, 13.5)
    # ASTM D3035 DR 11 walls: 2 in 0.216, 4 in 0.409; DR 17 1/2 in at the 0.062 in minimum.
    assert (d3035_wall(2.375, 11), d3035_wall(4.5, 11), d3035_wall(0.84, 17)) == (0.216, 0.409, 0.062)


def main(argv):
    check_only = "--check" in argv[1:]
    tables = all_tables()
    check_tables(tables)
    root = repo_root()
    check_catalogue_covers(tables, os.path.join(root, "data", "FittingTables", "Cvw_Fittings.cvfi"))

    folder = os.path.join(root, "data", "PipeTables")
    ok = True
    for table in tables:
        lines = [header_line(FILE_VERSION)] + [size_line(table, s) for s in table.sizes]
        ok = write_or_check(os.path.join(folder, table.file_name), render(lines), check_only) and ok
    expected = {t.file_name for t in tables}
    if os.path.isdir(folder):
        for name in sorted(os.listdir(folder)):
            if name not in expected:
                print(f"not made by this generator: {os.path.join(folder, name)}")
                ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
