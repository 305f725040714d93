#!/usr/bin/env python3
"""Writes the fluid files of the stand-in ASEREP library (refrigerant/standin/AserepFluids/*.ref)
from the shared table of fluid constants and blend compositions.

A pure fluid's equation of state (its eos_, cp0_ and ar_ lines, transcribed from the publication that
eos_source names) and its transport correlations (visc_, cond_, sigma_ and ecs_ lines, transcribed
from the publications their *_source lines name) are not in the table: they are kept from the fluid's
file as it stands in the output folder, or else in refrigerant/standin/AserepFluids, and the fluid is
refused without an equation of state. Blends compute on the mixture model with the pair parameters of
refrigerant/standin/MixturePairs.tsv and their transport on corresponding states.

Usage: python3 tools/make_standin_fluids.py [fluid-constants.tsv] [output folder]

File format (one "key value..." per line, "#" starts a comment, SI units):
  Tc, Pc, rhoc, M (kg/mol), acentric, Ttriple, Tnbp   pure-fluid constants
  cp0 T value                                           ideal-gas cp (J/(kg K)) at T, one line per point
  eos_*, cp0_*, ar_*                                    the equation of state (see docs/refrigerant-properties.md)
  visc_*, cond_*, sigma_*, ecs_*                        the transport correlations (see docs/refrigerant-properties.md)
  component Name massPercent                            a blend's components (their own files)
  any other key                                         a descriptive text kept with the fluid
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

CHEMICAL = {
    "R22": "chlorodifluoromethane",
    "R32": "difluoromethane",
    "R125": "pentafluoroethane",
    "R134a": "1,1,1,2-tetrafluoroethane",
    "R143a": "1,1,1-trifluoroethane",
    "R290": "propane",
    "R600a": "isobutane",
    "R717": "ammonia",
    "R744": "carbon dioxide",
    "R1234yf": "2,3,3,3-tetrafluoroprop-1-ene",
    "R1234ze(E)": "trans-1,3,3,3-tetrafluoroprop-1-ene",
    "R1270": "propylene",
    "R718": "water",
}

EQUATION_PREFIXES = ("eos_", "cp0_", "ar_")
TRANSPORT_PREFIXES = ("visc_", "cond_", "sigma_", "ecs_")


def kept_lines(name, folders, prefixes, what):
    """The lines of a pure fluid's file with one of the prefixes, in their order, from the first folder
    whose file has them; None when no file has them."""
    for folder in folders:
        path = os.path.join(folder, name + ".ref")
        if not os.path.exists(path):
            continue
        with open(path, encoding="utf-8") as f:
            lines = [line.rstrip("\n") for line in f]
        rows = [i for i, line in enumerate(lines) if line.startswith(prefixes)]
        if rows:
            # The block as it stands, with the comments that explain its terms.
            block = lines[rows[0]:rows[-1] + 1]
            stray = [line for line in block if not line.startswith(prefixes + ("#",))]
            if stray:
                sys.exit(f"{path}: the {what} lines are interrupted by " + stray[0])
            return block
    return None


def equation_lines(name, folders):
    block = kept_lines(name, folders, EQUATION_PREFIXES, "equation-of-state")
    if block is None:
        sys.exit(f"{name}: no equation of state (eos_, cp0_ and ar_ lines) in " + " or ".join(folders))
    return block


def trs_source(name, folders):
    """The short naming of the transport sources a pure fluid's file gives (its data_source_trs)."""
    for folder in folders:
        path = os.path.join(folder, name + ".ref")
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                for line in f:
                    if line.startswith("data_source_trs\t"):
                        return line.rstrip("\n").split("\t", 1)[1]
    return "none"


def line_text(lines, key):
    return next(line.split("\t", 1)[1] for line in lines if line.startswith(key + "\t"))


MIXTURE_MODEL = ("multi-fluid mixture model on the components' equations of state, "
                 "pair parameters from MixturePairs.tsv")
MIXTURE_TRANSPORT = ("extended corresponding states for mixtures on the components' correlations "
                     "(Klein et al. 1997, McLinden et al. 2000)")

COMMON = [
    ("author", "Trellisor stand-in library"),
    ("date", "2026-12-17"),
    ("gui_version", "1.0"),
    ("data_version_eos", "1.0"),
    ("data_version_trs", "1.0"),
]


def main():
    table = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "reference", "fluid-constants.tsv")
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "refrigerant", "standin", "AserepFluids")
    shipped = os.path.join(ROOT, "refrigerant", "standin", "AserepFluids")
    os.makedirs(out, exist_ok=True)
    header = None
    blends = False
    with open(table, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line.strip():
                continue
            if line.startswith("#"):
                blends = blends or "Blends" in line
                continue
            cells = line.split("\t")
            if cells[0] in ("designation", "blend"):
                header = cells
                continue
            name = cells[0]
            lines = [f"# Stand-in fluid file for {name}; written by tools/make_standin_fluids.py"]
            if not blends:
                row = dict(zip(header, cells))
                lines += [
                    f"Tc\t{row['Tc_K']}",
                    f"Pc\t{row['Pc_Pa']}",
                    f"rhoc\t{row['rhoc_kg_m3']}",
                    f"M\t{row['M_kg_mol']}",
                    f"acentric\t{row['acentric']}",
                    f"Ttriple\t{row['Ttriple_K']}",
                ]
                if row["Tnbp_K"] != "-":
                    lines.append(f"Tnbp\t{row['Tnbp_K']}")
                for key in header:
                    if key.startswith("cp0_"):
                        lines.append(f"cp0\t{key[4:-1]}\t{row[key]}")
                equation = equation_lines(name, [out, shipped])
                lines += equation
                transport = kept_lines(name, [out, shipped], TRANSPORT_PREFIXES, "transport")
                lines += transport or []
                source = line_text(equation, "eos_source")
                transport_source = trs_source(name, [out, shipped])
                description = CHEMICAL.get(name, name)
            else:
                parts = [p.strip() for p in cells[1].split(";")]
                components = []
                for part in parts:
                    comp, share = part.rsplit(" ", 1)
                    lines.append(f"component\t{comp}\t{share}")
                    components.append(comp)
                source = MIXTURE_MODEL
                transport_source = MIXTURE_TRANSPORT
                description = "blend of " + ", ".join(parts)
            lines += [f"{k}\t{v}" for k, v in COMMON[:3]]
            lines.append(f"data_source_eos\t{source}")
            lines.append(f"{COMMON[3][0]}\t{COMMON[3][1]}")
            lines.append(f"data_source_trs\t{transport_source}")
            lines.append(f"{COMMON[4][0]}\t{COMMON[4][1]}")
            lines += [f"fluid_name\t{name}", f"description\t{description}"]
            with open(os.path.join(out, name + ".ref"), "w", encoding="utf-8", newline="\n") as g:
                g.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
