#!/usr/bin/env python3
"""Reads the results tables the batch command wrote for the shipped examples
with openpyxl, a reader written apart from ours: twelve workbooks beside each
example, each of one sheet "Corvane - Results", the pipe results with their
two header rows and a row per pipe numbered from 1."""
import pathlib
import sys

import openpyxl

ENDINGS = [".PR639", ".PR", ".FR", ".PU", ".FL", ".NR", ".PM", ".ER", ".FA", ".FCV", ".PRV", ".BPV"]


def main(folder):
    failures = []

    def expect(what, got, want):
        if got != want:
            failures.append(f"{what}: {got!r}, expected {want!r}")

    systems = sorted(pathlib.Path(folder).glob("ExampleSystems*/*.cvn"))
    expect("examples", len(systems), 7)
    for system in systems:
        stem = system.with_suffix("")
        for ending in ENDINGS:
            table = pathlib.Path(f"{stem}{ending}.xlsx")
            if not table.is_file():
                failures.append(f"{table} missing")
                continue
            book = openpyxl.load_workbook(table)
            expect(f"{table.name} sheets", book.sheetnames, ["Corvane - Results"])
        sheet = openpyxl.load_workbook(f"{stem}.PR639.xlsx").active
        expect(f"{stem.name} A1", sheet["A1"].value, "Pipe Id")
        expect(f"{stem.name} Y1", sheet["Y1"].value, "Pump Head (+)")
        expect(f"{stem.name} B2", sheet["B2"].value, "and Notes")
        ids = [sheet.cell(row=row, column=1).value for row in range(3, sheet.max_row + 1)]
        expect(f"{stem.name} pipe ids", ids, list(range(1, len(ids) + 1)))
        if not ids:
            failures.append(f"{stem.name}: no pipe rows")

    if failures:
        print("\n".join(failures))
        return 1
    print(f"openpyxl read the twelve tables of {len(systems)} examples")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
