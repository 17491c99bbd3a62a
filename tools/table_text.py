"""Shared helpers of the table generators: the nominal sizes, number texts and file writing.

Nominal sizes: the 44 metric nominal sizes (mm) that the fittings catalogue and the
fitting manager's size lists use, each with its metric and imperial text.  Where a
size is a DN of a steel pipe size (ISO 6708 / ASME B36.10M NPS), the imperial text is
that NPS; sizes without an NPS counterpart carry the nearest inch equivalent (5/8 in
and 7/8 in are copper-tube sizes, 15 in and 84 in the usual inch names of DN 380 and
DN 2100).

The text tables are Windows-1252 text with lines ended by CR LF; fields are joined by
"~|~"; numbers use "." whatever the locale.
"""

from decimal import Decimal, ROUND_HALF_UP
import math
import os

FIELD_SEPARATOR = "~|~"
LINE_END = "\r\n"
ENCODING = "cp1252"

INCH_MM = 25.4

# (DN in mm, NPS in inches or None, imperial text)
NOMINAL_SIZES = [
    (6, 0.125, '1/8"'),
    (7, None, '0.28"'),
    (8, 0.25, '1/4"'),
    (9, None, '0.35"'),
    (10, 0.375, '3/8"'),
    (12, None, '0.47"'),
    (15, 0.5, '1/2"'),
    (18, None, '5/8"'),
    (20, 0.75, '3/4"'),
    (22, None, '7/8"'),
    (25, 1.0, '1"'),
    (32, 1.25, '1-1/4"'),
    (40, 1.5, '1-1/2"'),
    (50, 2.0, '2"'),
    (65, 2.5, '2-1/2"'),
    (80, 3.0, '3"'),
    (90, 3.5, '3-1/2"'),
    (100, 4.0, '4"'),
    (125, 5.0, '5"'),
    (150, 6.0, '6"'),
    (200, 8.0, '8"'),
    (250, 10.0, '10"'),
    (300, 12.0, '12"'),
    (350, 14.0, '14"'),
    (380, None, '15"'),
    (400, 16.0, '16"'),
    (450, 18.0, '18"'),
    (500, 20.0, '20"'),
    (550, 22.0, '22"'),
    (600, 24.0, '24"'),
    (650, 26.0, '26"'),
    (700, 28.0, '28"'),
    (750, 30.0, '30"'),
    (800, 32.0, '32"'),
    (850, 34.0, '34"'),
    (900, 36.0, '36"'),
    (950, 38.0, '38"'),
    (1000, 40.0, '40"'),
    (1050, 42.0, '42"'),
    (1200, 48.0, '48"'),
    (1400, 56.0, '56"'),
    (1500, 60.0, '60"'),
    (1800, 72.0, '72"'),
    (2100, None, '84"'),
]

NOMINAL_SIZE_COUNT = 44
CATALOGUE_SIZES_MM = [dn for dn, _, _ in NOMINAL_SIZES]

_BY_DN = {dn: (nps, imperial) for dn, nps, imperial in NOMINAL_SIZES}
_BY_NPS = {nps: dn for dn, nps, _ in NOMINAL_SIZES if nps is not None}


def check_nominal_sizes():
    assert len(NOMINAL_SIZES) == NOMINAL_SIZE_COUNT, len(NOMINAL_SIZES)
    assert CATALOGUE_SIZES_MM == sorted(set(CATALOGUE_SIZES_MM)), "sizes must ascend"
    assert CATALOGUE_SIZES_MM[0] == 6 and CATALOGUE_SIZES_MM[-1] == 2100
    imperial = [text for _, _, text in NOMINAL_SIZES]
    assert len(set(imperial)) == len(imperial), "imperial texts must be distinct"
    for dn, nps, _ in NOMINAL_SIZES:
        if nps is not None:
            # A DN lies near its NPS in millimetres (the small sizes run well above it).
            assert 0.75 < dn / (nps * INCH_MM) < 2.0, (dn, nps)


def metric_text(dn):
    return f"{dn} mm"


def imperial_text(dn):
    return _BY_DN[dn][1]


def dn_of_nps(nps):
    """The catalogue size (DN, mm) of a nominal pipe size in inches."""
    if nps not in _BY_NPS:
        raise SystemExit(f"NPS {nps} in has no catalogue size")
    return _BY_NPS[nps]


def fixed(value, decimals, significant=7):
    """Fixed notation with `decimals` decimals after rounding to `significant` digits,
    halves away from zero, "." as decimal mark."""
    if not math.isfinite(value):
        raise SystemExit(f"not a finite number: {value!r}")
    d = Decimal(repr(float(value)))
    if d != 0:
        d = d.quantize(Decimal(1).scaleb(d.adjusted() - significant + 1), rounding=ROUND_HALF_UP)
    text = format(d.quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_UP), "f")
    if text.startswith("-") and Decimal(text) == 0:
        text = text[1:]
    return text


def check_text_field(text, capacity, what):
    if FIELD_SEPARATOR in text or "\r" in text or "\n" in text:
        raise SystemExit(f"{what} holds a separator or line break: {text!r}")
    try:
        encoded = text.encode(ENCODING)
    except UnicodeEncodeError as error:
        raise SystemExit(f"{what} is not Windows-1252 text: {text!r} ({error})")
    if len(encoded) > capacity:
        raise SystemExit(f"{what} is longer than {capacity} characters: {text!r}")


def header_line(version):
    """File header line: version, file name and date (the last two left empty)."""
    return FIELD_SEPARATOR.join([version, "", ""])


def render(lines):
    """The bytes of a table: every line ended by CR LF, Windows-1252."""
    return "".join(line + LINE_END for line in lines).encode(ENCODING)


def write_or_check(path, data, check_only):
    """Writes the file (only when its bytes change); in check mode reports a difference."""
    old = None
    if os.path.exists(path):
        with open(path, "rb") as handle:
            old = handle.read()
    if old == data:
        return True
    if check_only:
        print(f"out of date: {path}")
        return False
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as handle:
        handle.write(data)
    print(f"wrote {path}")
    return True


def repo_root():
    return os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
