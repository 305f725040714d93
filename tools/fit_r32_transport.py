#!/usr/bin/env python3
"""Fits the built-in R32 transport correlations of the ASEREP backend to the reference table
(reference/r32-transport.tsv) and prints the coefficient arrays for refrigerant/AserepEquations.cpp.

Evaluation basis (fixed; the backend evaluates exactly this):
  vapour:  x = ln(V) / ln(0.0023584905591936636), tau = T / 351.255,
           ln(value) = sum_i tau^i * sum_j c[i][j] x^j   (i, j = 0..10)
  liquid:  y = (T - a - b) / b, a = 186.65075125208682, b = 79.77352879799665,
           value = sum_k c_k T_k(y)   (k = 0..25, Chebyshev polynomials of the first kind, c0 in full)

Fixed data: row 0 of both vapour grids and c0 .. c2 of the surface-tension series. Everything else is fitted:
  - vapour: with a0(x) the fixed row 0, ln(value) - a0(x) = tau * Q(x, tau). Q is split into
    -a0(x) * R(tau), where R is the degree-9 Chebyshev interpolant of 1/tau over the table's range (so
    the large fixed row is cancelled there), plus a smooth least-squares part in (x, tau).
  - liquid: c0 .. c13 by least squares (c3 .. c13 for the surface tension); c14 .. c25 = 0.
    The first three coefficients the backend was once given for the liquid viscosity and conductivity
    belong to other data than the reference table: kept fixed, they leave the table 25 % and 6 % off,
    because no higher Chebyshev term can make up for the mean, slope and curvature of the first three.
    They are therefore fitted too; the surface tension's agree with the table and stay.
The fits are done in scaled Chebyshev bases (well conditioned) and expanded into the evaluation basis
with exact rational arithmetic.

Usage: python3 tools/fit_r32_transport.py [r32-transport.tsv]
"""
import math
import os
import sys
from fractions import Fraction

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, "..", "reference", "r32-transport.tsv")

LNV0 = math.log(0.0023584905591936636)
TC = 351.255
A_LIQ = 186.65075125208682
B_LIQ = 79.77352879799665

ROW0_MU = [-14.4765106796121, -10.2903153075822, -20.6061345633049, 1351.56419472723, 3642.41906367188,
           -41068.8992322709, -3974.20489451196, 266954.985937568, -285688.737108299, -121596.408948979,
           221450.179318137]
ROW0_LAMBDA = [-4.64997620103106, 333.877451318863, 1610.06657793426, -19021.7651626627, -61400.1900574099,
               167319.962507627, 208458.282243594, 1405782.94891253, -3619965.62503633, 748860.1918755,
               719403.51989931]
FIRST_MU_LIQ = [0.000204000803313431, -0.000181750954544988, 4.38411968141023e-05]
FIRST_LAMBDA_LIQ = [0.151771763815637, -0.0628460636711563, 0.000917067435731811]
FIRST_SIGMA = [0.0130813924505404, -0.0138805327464991, 0.000948203866169672]

SMOOTH_DEG_X = 8
SMOOTH_DEG_TAU = 8
LIQ_TERMS = 14  # c0 .. c13 non-zero


def read_table(path):
    liquid, vapour, section = [], [], None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#") or line.startswith("T_K"):
                continue
            if line.startswith("["):
                section = line
                continue
            cells = [float(c) for c in line.split()]
            (liquid if section == "[liquid]" else vapour).append(cells)
    return liquid, vapour


def cheb(k, u):
    t0, t1 = 1.0, u
    if k == 0:
        return 1.0
    for _ in range(k - 1):
        t0, t1 = t1, 2 * u * t1 - t0
    return t1


def cheb_poly(k):
    """Integer coefficients (ascending powers) of T_k."""
    p0, p1 = [1], [0, 1]
    if k == 0:
        return p0
    for _ in range(k - 1):
        nxt = [0] * (len(p1) + 1)
        for i, c in enumerate(p1):
            nxt[i + 1] += 2 * c
        for i, c in enumerate(p0):
            nxt[i] -= c
        p0, p1 = p1, nxt
    return p1


def compose_affine(poly, mid, half):
    """Coefficients in z of poly((z - mid) / half), exact."""
    mid, half = Fraction(mid), Fraction(half)
    out = [Fraction(0)] * len(poly)
    for k, c in enumerate(poly):
        # ((z - mid) / half)^k
        for j in range(k + 1):
            out[j] += Fraction(c) * math.comb(k, j) * (-mid) ** (k - j) / half ** k
    return out


def lstsq(rows, rhs):
    """Least squares by Householder QR (pure Python)."""
    m, n = len(rows), len(rows[0])
    a = [r[:] + [b] for r, b in zip(rows, rhs)]
    for k in range(n):
        norm = math.sqrt(sum(a[i][k] ** 2 for i in range(k, m)))
        if norm == 0:
            continue
        alpha = -norm if a[k][k] > 0 else norm
        v = [0.0] * m
        v[k] = a[k][k] - alpha
        for i in range(k + 1, m):
            v[i] = a[i][k]
        vnorm2 = sum(v[i] ** 2 for i in range(k, m))
        if vnorm2 == 0:
            continue
        for j in range(k, n + 1):
            s = sum(v[i] * a[i][j] for i in range(k, m)) * 2 / vnorm2
            for i in range(k, m):
                a[i][j] -= s * v[i]
    x = [0.0] * n
    for k in range(n - 1, -1, -1):
        s = a[k][n] - sum(a[k][j] * x[j] for j in range(k + 1, n))
        x[k] = s / a[k][k]
    return x


def horner(c, x):
    r = 0.0
    for v in reversed(c):
        r = r * x + v
    return r


def poly_grid11(grid, x, tau):
    rows = [horner(grid[i], x) for i in range(11)]
    return horner(rows, tau)


def fit_vapour(vapour, column, row0):
    pts = []
    for row in vapour:
        t, v = row[0], row[1]
        pts.append((math.log(v) / LNV0, t / TC, math.log(row[column])))
    xs = [p[0] for p in pts]
    ts = [p[1] for p in pts]
    xmid, xhalf = (max(xs) + min(xs)) / 2, (max(xs) - min(xs)) / 2
    tmid, thalf = (max(ts) + min(ts)) / 2, (max(ts) - min(ts)) / 2
    # R(tau): degree-9 Chebyshev interpolant of 1/tau, expanded exactly into powers of tau.
    nodes = [math.cos(math.pi * (k + 0.5) / 10) for k in range(10)]
    rc = []
    for j in range(10):
        s = sum(1 / (tmid + thalf * u) * cheb(j, u) for u in nodes) * 2 / 10
        rc.append(s / 2 if j == 0 else s)
    r_poly = [Fraction(0)] * 10
    for j, c in enumerate(rc):
        for k, pc in enumerate(compose_affine(cheb_poly(j), tmid, thalf)):
            r_poly[k] += Fraction(c) * pc

    def a0(x):
        return horner(row0, x)

    def r_of(tau):
        return horner([float(c) for c in r_poly], tau)

    # Smooth part S(x, tau) fitted to (ln value - a0(x)) / tau + a0(x) R(tau).
    basis = [(i, j) for i in range(SMOOTH_DEG_TAU + 1) for j in range(SMOOTH_DEG_X + 1)]
    rows, rhs = [], []
    for x, tau, lv in pts:
        u, s = (x - xmid) / xhalf, (tau - tmid) / thalf
        rows.append([cheb(i, s) * cheb(j, u) for i, j in basis])
        rhs.append((lv - a0(x)) / tau + a0(x) * r_of(tau))
    coef = lstsq(rows, rhs)
    # Q(x, tau) = S(x, tau) - a0(x) R(tau) as exact powers, then grid rows 1..10 (tau^(i+1)).
    q = [[Fraction(0)] * 11 for _ in range(10)]
    for (i, j), c in zip(basis, coef):
        ptau = compose_affine(cheb_poly(i), tmid, thalf)
        px = compose_affine(cheb_poly(j), xmid, xhalf)
        for a, ca in enumerate(ptau):
            for b, cb in enumerate(px):
                q[a][b] += Fraction(c) * ca * cb
    for a, ra in enumerate(r_poly):
        for b, cb in enumerate(row0):
            q[a][b] -= ra * Fraction(cb)
    grid = [list(row0)] + [[float(v) for v in q[i]] for i in range(10)]
    worst = max(abs(math.exp(poly_grid11(grid, x, tau)) / math.exp(lv) - 1) for x, tau, lv in pts)
    return grid, worst


def fit_liquid(liquid, column, first):
    """first: the fixed leading coefficients (may be empty)."""
    rows, rhs, ys = [], [], []
    for row in liquid:
        y = (row[0] - A_LIQ - B_LIQ) / B_LIQ
        base = sum(c * cheb(k, y) for k, c in enumerate(first))
        rows.append([cheb(k, y) for k in range(len(first), LIQ_TERMS)])
        rhs.append(row[column] - base)
        ys.append((y, row[column]))
    coef = list(first) + lstsq(rows, rhs) + [0.0] * (26 - LIQ_TERMS)
    worst = max(abs(clenshaw(coef, y) / v - 1) for y, v in ys)
    return coef, worst


def clenshaw(c, y):
    a, b = c[25], c[24]
    for k in range(23, -1, -1):
        a, b = 2 * y * a + b, c[k] - a
    return y * a + b


def cpp_grid(name, grid):
    lines = [f"const double {name}[11][11] = {{"]
    for row in grid:
        lines.append("    {" + ", ".join(repr(v) for v in row) + "},")
    lines.append("};")
    return "\n".join(lines)


def cpp_series(name, coef):
    body = ",\n    ".join(", ".join(repr(v) for v in coef[i:i + 4]) for i in range(0, 26, 4))
    return f"const double {name}[26] = {{\n    {body}}};"


def main():
    liquid, vapour = read_table(sys.argv[1] if len(sys.argv) > 1 else TABLE)
    mu_grid, mu_worst = fit_vapour(vapour, 2, ROW0_MU)
    la_grid, la_worst = fit_vapour(vapour, 3, ROW0_LAMBDA)
    mul, mul_worst = fit_liquid(liquid, 1, [])
    lal, lal_worst = fit_liquid(liquid, 2, [])
    sig, sig_worst = fit_liquid(liquid, 3, FIRST_SIGMA)
    print(f"// worst relative deviation from the table: vapour viscosity {mu_worst:.2e}, vapour conductivity "
          f"{la_worst:.2e}, liquid viscosity {mul_worst:.2e}, liquid conductivity {lal_worst:.2e}, surface tension "
          f"{sig_worst:.2e}")
    x = math.log(0.04) / LNV0
    print(f"// at 273.15 K: vapour (0.04 m3/kg) {math.exp(poly_grid11(mu_grid, x, 273.15 / TC)):.6e} Pa s, "
          f"{math.exp(poly_grid11(la_grid, x, 273.15 / TC)):.6e} W/(m K); liquid "
          f"{clenshaw(mul, (273.15 - A_LIQ - B_LIQ) / B_LIQ):.6e} Pa s, "
          f"{clenshaw(lal, (273.15 - A_LIQ - B_LIQ) / B_LIQ):.6e} W/(m K), "
          f"{clenshaw(sig, (273.15 - A_LIQ - B_LIQ) / B_LIQ):.6e} N/m")
    _, kept_mu = fit_liquid(liquid, 1, FIRST_MU_LIQ)
    _, kept_lambda = fit_liquid(liquid, 2, FIRST_LAMBDA_LIQ)
    print(f"// with the once-given first three liquid coefficients kept: viscosity {kept_mu:.2e}, conductivity "
          f"{kept_lambda:.2e}")
    print(cpp_grid("R32MuGasGrid", mu_grid))
    print(cpp_grid("R32CondGasGrid", la_grid))
    print(cpp_series("R32MuLiqSeries", mul))
    print(cpp_series("R32CondLiqSeries", lal))
    print(cpp_series("R32SigmaSeries", sig))


if __name__ == "__main__":
    main()
