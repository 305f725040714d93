#!/usr/bin/env python3
"""Fits the CO2 vapour viscosity and thermal conductivity series of TRefrigR744.

Both properties are a two-variable Chebyshev series of total degree 10 (66 terms) in
    tn = (t - 19.165) / 68.525   (t in degC)   and   pn = (p - 38.5) / 31.5   (p in bar),
the terms ordered by total degree j = 0 .. 10 and within a degree by falling power of tn:
term n is T_k(tn) * T_(j-k)(pn) for k = j, j - 1, ..., 0.

All 66 coefficients are fitted by linear least squares on the relative error to the reference grid
reference/co2-vapour-transport.tsv. Plain Python (no numpy on the build machines): the
least-squares problem is solved by Householder QR, which is deterministic, so the output is
reproducible bit for bit.

The equation's description gives the three leading coefficients of each table (the constant and the
two linear terms). They are not kept: every other term has total degree 2 or more and is orthogonal to
the constant and linear terms, so it cannot cancel them; the given ones alone are about a thousand
times the property (0.03 Pa s, 400 W/(m K) at 300 K and 5 MPa), and the best fit that keeps them
still misses the grid by 250 % (viscosity) and 2400 % (conductivity). The script prints that check.

    python3 tools/fit_co2_vapour_transport.py           # check the committed coefficients
    python3 tools/fit_co2_vapour_transport.py --write   # rewrite them in refrigerant/RefrigR744.cpp
"""

import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
REFERENCE = os.path.join(ROOT, "reference", "co2-vapour-transport.tsv")
TARGET = os.path.join(ROOT, "refrigerant", "RefrigR744.cpp")
BEGIN = "// BEGIN fitted vapour transport coefficients (tools/fit_co2_vapour_transport.py)"
END = "// END fitted vapour transport coefficients"

DEGREE = 10
GIVEN_LEADING = {
    "viscosity": [0.023756899013684264, -0.038107675512812175, 0.035710149757558825],
    "conductivity": [333.1664861489251, -539.8653910507152, 504.84340483183337],
}


def chebyshev(x, n):
    values = [1.0, x]
    for _ in range(2, n + 1):
        values.append(2 * x * values[-1] - values[-2])
    return values[: n + 1]


def clamp(x):
    return max(-1.0, min(1.0, x))


def basis(t_c, p_bar):
    tn = clamp((t_c - 19.165) / 68.525)
    pn = clamp((p_bar - 38.5) / 31.5)
    ct = chebyshev(tn, DEGREE)
    cp = chebyshev(pn, DEGREE)
    row = []
    for j in range(DEGREE + 1):
        for k in range(j, -1, -1):
            row.append(ct[k] * cp[j - k])
    return row


def read_grid():
    rows = []
    with open(REFERENCE, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or line.startswith("t_C"):
                continue
            parts = line.split("\t")
            if len(parts) < 4:
                continue
            rows.append((float(parts[0]), float(parts[1]), float(parts[2]), float(parts[3])))
    return rows


def least_squares(a_rows, b):
    """Minimises |A x - b| by Householder QR; A given as a list of rows."""
    m, n = len(a_rows), len(a_rows[0])
    cols = [[a_rows[i][j] for i in range(m)] for j in range(n)]
    b = list(b)
    for k in range(n):
        col = cols[k]
        norm = math.sqrt(sum(col[i] * col[i] for i in range(k, m)))
        if norm == 0.0:
            raise SystemExit("rank-deficient basis")
        alpha = -norm if col[k] > 0 else norm
        v = [0.0] * m
        v[k] = col[k] - alpha
        for i in range(k + 1, m):
            v[i] = col[i]
        vv = sum(v[i] * v[i] for i in range(k, m))
        for j in range(k, n):
            cj = cols[j]
            s = 2.0 * sum(v[i] * cj[i] for i in range(k, m)) / vv
            for i in range(k, m):
                cj[i] -= s * v[i]
        s = 2.0 * sum(v[i] * b[i] for i in range(k, m)) / vv
        for i in range(k, m):
            b[i] -= s * v[i]
    x = [0.0] * n
    for k in range(n - 1, -1, -1):
        s = b[k] - sum(cols[j][k] * x[j] for j in range(k + 1, n))
        x[k] = s / cols[k][k]
    return x


def value_of(column, mu, lam):
    return mu if column == "viscosity" else lam


def fit(grid, column, fixed=()):
    """Coefficients of the property in Pa s or W/(m K); the first len(fixed) are given."""
    fixed = list(fixed)
    a_rows, b = [], []
    for t_c, p_bar, mu, lam in grid:
        y = value_of(column, mu, lam)
        row = basis(t_c, p_bar)
        known = sum(c * f for c, f in zip(fixed, row))
        # Relative error: each equation divided by its reference value.
        a_rows.append([f / y for f in row[len(fixed):]])
        b.append((y - known) / y)
    return fixed + least_squares(a_rows, b)


def evaluate(coefficients, t_c, p_bar):
    return sum(c * f for c, f in zip(coefficients, basis(t_c, p_bar)))


def report(grid, coefficients, column):
    """Largest relative deviation, where it is, and how many points deviate by more than 2 %."""
    worst, where, above = 0.0, None, 0
    for t_c, p_bar, mu, lam in grid:
        y = value_of(column, mu, lam)
        rel = abs(evaluate(coefficients, t_c, p_bar) - y) / y
        above += rel > 0.02
        if rel > worst:
            worst, where = rel, (t_c, p_bar)
    return worst, where, above


def cpp_block(tables):
    lines = [BEGIN]
    for name, coefficients in tables:
        lines.append("const double %s[66] = {" % name)
        for i in range(0, 66, 3):
            lines.append("  " + ", ".join(repr(c) for c in coefficients[i : i + 3]) + ",")
        lines.append("};")
    lines.append(END)
    return "\n".join(lines)


def main():
    grid = read_grid()
    tables = []
    for column, name in (("viscosity", "MuGasCoefficients"), ("conductivity", "CondGasCoefficients")):
        coefficients = fit(grid, column)
        worst, where, above = report(grid, coefficients, column)
        print("%s: %d points, %d above 2 %%, largest deviation %.2f %% at %s degC, %s bar"
              % (column, len(grid), above, 100 * worst, where[0], where[1]), file=sys.stderr)
        kept = fit(grid, column, GIVEN_LEADING[column])
        worst, where, above = report(grid, kept, column)
        print("  keeping the three given leading coefficients: largest deviation %.0f %%" % (100 * worst),
              file=sys.stderr)
        tables.append((name, coefficients))
    block = cpp_block(tables)
    with open(TARGET, encoding="utf-8") as f:
        source = f.read()
    start, end = source.find(BEGIN), source.find(END)
    if start < 0 or end < 0:
        raise SystemExit("markers not found in " + TARGET)
    current = source[start : end + len(END)]
    if "--write" in sys.argv:
        with open(TARGET, "w", encoding="utf-8") as f:
            f.write(source[:start] + block + source[end + len(END):])
        print("written", file=sys.stderr)
    elif current != block:
        raise SystemExit("committed coefficients differ from the fit: run with --write")
    else:
        print("committed coefficients reproduced", file=sys.stderr)


if __name__ == "__main__":
    main()
