#!/usr/bin/env python3
"""Reads the workbooks of write_check_sheets with openpyxl, a reader written
apart from ours, and checks what each must hold."""
import sys

import openpyxl


def main(folder):
    failures = []

    def expect(what, got, want):
        if got != want:
            failures.append(f"{what}: {got!r}, expected {want!r}")

    grid = openpyxl.load_workbook(f"{folder}/grid.xlsx").active
    expect("grid dimensions", grid.dimensions, "A1:Z40")
    for row in range(1, 41):
        for col in range(1, 27):
            cell = grid.cell(row=row, column=col)
            expect(f"grid {cell.coordinate}", cell.value, 100 * row + col)

    book = openpyxl.load_workbook(f"{folder}/decimal_comma.xlsx")
    expect("sheet name", book.sheetnames, ["Pipe Results"])
    sheet = book.active
    expect("1,5", sheet["A1"].value, 1.5)
    expect("1,5 type", sheet["A1"].data_type, "n")
    for ref, text in (("B1", "N/A"), ("C1", "12.3 m"), ("D1", "-"), ("E1", "1-2")):
        expect(ref, sheet[ref].value, text)
        expect(f"{ref} type", sheet[ref].data_type, "s")
    expect("empty cell", sheet["F1"].value, None)

    expect("long sheet name", openpyxl.load_workbook(f"{folder}/long_name.xlsx").sheetnames,
           ["ABCDEFGHIJKLMNOPQRSTUVWXYZ01234"])

    if failures:
        print("\n".join(failures))
        return 1
    print("openpyxl read every workbook as written")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
