#!/usr/bin/env python3
"""Converts the exported pipe summary to CSV with LibreOffice and compares it
cell for cell with the grid it was written from: numbers by value, text
exactly, empty cells empty."""
import csv
import os
import subprocess
import sys
import tempfile


def as_number(text):
    try:
        return float(text)
    except ValueError:
        return None


def main(folder):
    with tempfile.TemporaryDirectory() as profile:
        subprocess.run(
            ["libreoffice", f"-env:UserInstallation=file://{profile}", "--headless", "--convert-to",
             'csv:Text - txt - csv (StarCalc):44,34,76', "--outdir", folder, f"{folder}/pipe_summary.xlsx"],
            check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)
    with open(f"{folder}/pipe_summary.tsv", encoding="utf-8", newline="") as grid_file:
        grid = [line.rstrip("\n").split("\t") for line in grid_file]
    with open(f"{folder}/pipe_summary.csv", encoding="utf-8", newline="") as csv_file:
        sheet = [[cell.replace("\r\n", "\\r").replace("\r", "\\r").replace("\n", "\\r") for cell in row]
                 for row in csv.reader(csv_file)]
    failures = []
    for r, row in enumerate(grid):
        for c, want in enumerate(row):
            got = sheet[r][c] if r < len(sheet) and c < len(sheet[r]) else ""
            want_number = as_number(want.replace(",", "x"))
            if want_number is not None:
                got_number = as_number(got)
                if got_number is None or abs(got_number - want_number) > 1e-9 * max(1.0, abs(want_number)):
                    failures.append(f"row {r + 1} column {c + 1}: {got!r}, expected the number {want}")
            elif got != want:
                failures.append(f"row {r + 1} column {c + 1}: {got!r}, expected {want!r}")
    if failures:
        print("\n".join(failures[:20]))
        return 1
    print(f"LibreOffice read {len(grid)} rows as written")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
