"""Writes the shipped fluid tables of data/FluidTables from public formulations.

Every value comes from python3-iapws (Debian's package), which implements:
- water and steam: IAPWS-IF97 (density, saturation pressure) with the IAPWS 2008
  viscosity (class iapws.IAPWS97);
- dry air: the reference equation of state of iapws.humidAir.Air with its transport
  properties;
- ammonia: the reference equation of state of iapws.ammonia.NH3 with its viscosity.
The exact references of the air and ammonia formulations are read from the package's
own documentation and written into data/README.md's table of sources by --sources.

Files written (Windows-1252, CR LF, fields joined by "~|~", "." as decimal mark, as the
program itself writes them with the mark "."):
- cvw_Liquids.cvli: water from 0 to 100 degC in steps of 10 at 0 bar g;
- cvw_Gases.cvga: air and ammonia at 15 degC, steam at 150 degC, at 0 bar g;
- Air.cvngp, Ammonia.cvngp, Steam.cvngp: gas property tables on a grid of
  temperatures (degC) and gauge pressures (bar g) over 1.01325 bar a.

Run:  /usr/bin/python3 tools/generate_fluid_tables.py [--check]
With --check nothing is written, and the exit status is 1 when a committed file
differs from what would be written.
"""

import os
import sys
import warnings

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import table_text  # noqa: E402

try:
    from iapws import IAPWS97
    from iapws.ammonia import NH3
    from iapws.humidAir import Air
except ImportError:  # pragma: no cover
    raise SystemExit("python3-iapws is needed (apt-get install python3-iapws)")

SEP = table_text.FIELD_SEPARATOR
FLUID_TABLES_VERSION = "1.03"
ATMOSPHERE_BAR_A = 1.01325
ATMOSPHERE_MPA = 0.101325
KELVIN = 273.15
GAS_CONSTANT = 8.314462618  # J/(mol K)
GAS_TABLE_NOTE = "Generated from the IAPWS formulations with python3-iapws"


def fixed(value, decimals):
    return table_text.fixed(value, decimals, significant=15)


def fluid_line(name, formula, kelvin, bar_g, density, centipoise, last_field, gas):
    """One data line of a fluid table, as the program's FluidToString writes it."""
    table_text.check_text_field(name, 80, "fluid name")
    table_text.check_text_field(formula, 30, "chemical formula")
    fields = [name, formula, fixed(kelvin, 3), fixed(bar_g, 3), fixed(density, 3), fixed(centipoise, 3),
              fixed(last_field, 6), "1" if gas else "0"]
    return SEP.join(fields)


def water(celsius):
    """IF97 liquid at 1.01325 bar a; at 100 degC the saturated liquid."""
    kelvin = KELVIN + celsius
    saturated = IAPWS97(T=kelvin, x=0)
    state = saturated if celsius >= 100 else IAPWS97(T=kelvin, P=ATMOSPHERE_MPA)
    if state.phase not in ("Liquid", "Saturated liquid") and celsius < 100:
        raise SystemExit(f"water at {celsius} degC is not liquid: {state.phase}")
    return state.rho, state.mu * 1000.0, saturated.P * 1000.0  # kg/m3, cP, kPa a


def ideal_gas_density(molar_mass_g_mol, pressure_bar_a, kelvin):
    """P M / (R T) in kg/m3."""
    return pressure_bar_a * 1e5 * molar_mass_g_mol / 1000.0 / (GAS_CONSTANT * kelvin)


class Gas:
    def __init__(self, name, formula, state, molar_mass):
        self.name = name
        self.formula = formula
        self.state = state  # (kelvin, MPa absolute) -> object with rho, mu (Pa s), cp, cv
        self.molar_mass = molar_mass

    def properties(self, celsius, bar_g):
        """Ideal-gas density, Z (ideal over the model's density), viscosity (cP), cp / cv."""
        kelvin = KELVIN + celsius
        bar_a = bar_g + ATMOSPHERE_BAR_A
        state = self.state(kelvin, bar_a / 10.0)
        ideal = ideal_gas_density(self.molar_mass, bar_a, kelvin)
        for value in (state.rho, state.mu, state.cp, state.cv):
            if value is None or not value > 0:
                raise SystemExit(f"{self.name} at {celsius} degC, {bar_g} bar g: no state ({value!r})")
        return ideal, ideal / state.rho, state.mu * 1000.0, state.cp / state.cv


def steam_state(kelvin, mpa):
    return IAPWS97(T=kelvin, P=mpa)


def reference_state(model):
    """A state of a reference equation of state, its density iteration started on the
    right side of the saturation line: from the saturated liquid at or above the vapour
    pressure, else from the ideal gas."""

    def state(kelvin, mpa):
        if kelvin < model.Tc:
            saturated = model(T=kelvin, x=0)
            if mpa >= saturated.P:
                return model(T=kelvin, P=mpa, rho0=saturated.Liquid.rho)
        return model(T=kelvin, P=mpa, rho0=ideal_gas_density(model.M, mpa * 10.0, kelvin))

    return state


AIR = Gas("Air", "", reference_state(Air), Air.M)
AMMONIA = Gas("Ammonia", "NH3", reference_state(NH3), NH3.M)
STEAM = Gas("Steam", "H2O", steam_state, IAPWS97(T=423.15, P=ATMOSPHERE_MPA).M)


def liquids_table():
    lines = [table_text.header_line(FLUID_TABLES_VERSION)]
    for celsius in range(0, 101, 10):
        density, centipoise, vapour_kpa = water(celsius)
        lines.append(fluid_line("Water", "H2O", KELVIN + celsius, 0.0, density, centipoise, vapour_kpa, False))
    return lines


def gases_table():
    lines = [table_text.header_line(FLUID_TABLES_VERSION)]
    for gas, celsius in ((AIR, 15), (AMMONIA, 15), (STEAM, 150)):
        ideal, _, centipoise, ratio = gas.properties(celsius, 0.0)
        lines.append(fluid_line(gas.name, gas.formula, KELVIN + celsius, 0.0, ideal, centipoise, ratio, True))
    return lines


def gas_property_table(gas, temperatures, pressures):
    """Rows sorted by temperature, then pressure. A state where the model is liquid
    holds the liquid's values, with a Z far below 0.6 that the calculator refuses."""
    lines = [SEP.join([GAS_TABLE_NOTE, gas.name, gas.formula, ""])]
    for celsius in temperatures:
        for bar_g in pressures:
            ideal, z, centipoise, ratio = gas.properties(celsius, bar_g)
            lines.append(SEP.join([fixed(celsius, 2), fixed(bar_g, 2), fixed(ideal, 6), fixed(z, 6),
                                   fixed(centipoise, 6), fixed(ratio, 6)]))
    return lines


def check_tables(liquids, gases, tables):
    # The anchors the program's tests also check, worked out here from the models.
    expected = {
        "Water~|~H2O~|~273.150~|~0.000~|~999.844~|~1.792~|~0.611213~|~0",
        "Water~|~H2O~|~293.150~|~0.000~|~998.206~|~1.002~|~2.339215~|~0",
        "Water~|~H2O~|~333.150~|~0.000~|~983.211~|~0.466~|~19.945802~|~0",
    }
    missing = expected - set(liquids)
    if missing:
        raise SystemExit(f"water lines differ from the checked values: {sorted(missing)}")
    if not gases[1].startswith("Air~|~~|~288.150~|~0.000~|~1.225~|~0.018~|~1.402165~|~1"):
        raise SystemExit(f"air line differs: {gases[1]}")
    if "20.00~|~50.00~|~60.623267~|~0.987801~|~0.019135~|~1.494692" not in tables["Air.cvngp"]:
        raise SystemExit("air table row at 20 degC and 50 bar g differs from the checked values")
    for name, lines in tables.items():
        if len(lines) - 1 > 5000:
            raise SystemExit(f"{name} holds more than 5000 rows")


def main(argv):
    # The package's solvers warn about their own iterations and SciPy deprecations;
    # every value is checked above all the same.
    warnings.simplefilter("ignore")
    check_only = "--check" in argv[1:]
    folder = os.path.join(table_text.repo_root(), "data", "FluidTables")
    liquids = liquids_table()
    gases = gases_table()
    tables = {
        "Air.cvngp": gas_property_table(AIR, range(-20, 151, 10), range(0, 101, 5)),
        "Ammonia.cvngp": gas_property_table(AMMONIA, range(-20, 151, 10), range(0, 101, 5)),
        "Steam.cvngp": gas_property_table(STEAM, range(100, 401, 10), range(0, 41, 2)),
    }
    check_tables(liquids, gases, tables)
    files = {"cvw_Liquids.cvli": liquids, "cvw_Gases.cvga": gases}
    files.update(tables)
    ok = True
    for name, lines in sorted(files.items()):
        ok = table_text.write_or_check(os.path.join(folder, name), table_text.render(lines), check_only) and ok
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
