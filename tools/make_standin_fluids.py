#!/usr/bin/env python3
"""Writes the fluid files of the stand-in ASEREP library (refrigerant/standin/AserepFluids/*.ref)
from the shared table of fluid constants and blend compositions, and puts the blends' interaction
constants into the mixture files of the stand-in REFPROP library as well
(refrigerant/refpropstandin/Mixtures/*.mix, whose component lines it keeps).

Usage: python3 tools/make_standin_fluids.py [fluid-constants.tsv] [output folder] [mixture folder]

File format (one "key value..." per line, "#" starts a comment, SI units):
  Tc, Pc, rhoc, M (kg/mol), acentric, Ttriple, Tnbp   pure-fluid constants
  cp0 T value                                           ideal-gas cp (J/(kg K)) at T, one line per point
  component Name massPercent                            a blend's components (their own files)
  kij NameA NameB value                                 optional interaction constant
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

# Binary interaction constants of the Peng-Robinson equation with the classical (van der Waals one-fluid)
# mixing rule, as published in the open kij database of the thermopack library (SINTEF Energy Research),
# parameter set 1. A pair without a published value keeps 0: R32 with R125 and with R134a, and every
# pair with R1234ze(E).
KIJ = {
    ("R125", "R143a"): -0.0111,
    ("R125", "R134a"): -0.0024,
    ("R143a", "R134a"): 0.0013,
    ("R1234yf", "R32"): 0.037,
    ("R1234yf", "R125"): 0.004,
    ("R1234yf", "R134a"): 0.02,
}


def kij_lines(components, names=None):
    """The kij lines of a blend; names maps a component to the name its file uses for it."""
    names = names or {}
    lines = []
    for (a, b), k in KIJ.items():
        if a in components and b in components:
            lines.append(f"kij\t{names.get(a, a)}\t{names.get(b, b)}\t{k}")
    return lines


def update_mixture_file(path, components):
    """Rewrites the kij lines of a stand-in REFPROP mixture file; its component files are named in the
    order of the blend's components."""
    with open(path, encoding="utf-8") as f:
        kept = [line.rstrip("\n") for line in f if not line.startswith("kij")]
    files = [line.split("\t")[1] for line in kept if line.startswith("component\t")]
    names = dict(zip(components, files))
    position = next(i for i, line in enumerate(kept) if line.startswith("fluid_name"))
    kept[position:position] = kij_lines(components, names)
    with open(path, "w", encoding="utf-8", newline="\n") as g:
        g.write("\n".join(kept) + "\n")


COMMON = [
    ("author", "Trellisor stand-in library"),
    ("date", "2026-12-17"),
    ("gui_version", "1.0"),
    ("data_source_eos", "Peng-Robinson, Mathias-Copeman alpha, Peneloux volume translation"),
    ("data_version_eos", "1.0"),
    ("data_source_trs", "Chung et al. (gas), Letsou-Stiel and Sato-Riedel (liquid), Brock-Bird-Miller (surface tension)"),
    ("data_version_trs", "1.0"),
]


def main():
    table = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "reference", "fluid-constants.tsv")
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "refrigerant", "standin", "AserepFluids")
    mixtures = sys.argv[3] if len(sys.argv) > 3 else os.path.join(ROOT, "refrigerant", "refpropstandin", "Mixtures")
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
                description = CHEMICAL.get(name, name)
            else:
                parts = [p.strip() for p in cells[1].split(";")]
                components = []
                for part in parts:
                    comp, share = part.rsplit(" ", 1)
                    lines.append(f"component\t{comp}\t{share}")
                    components.append(comp)
                lines += kij_lines(components)
                description = "blend of " + ", ".join(parts)
                mixture = os.path.join(mixtures, name + ".mix")
                if os.path.exists(mixture):
                    update_mixture_file(mixture, components)
            lines += [f"{k}\t{v}" for k, v in COMMON]
            lines += [f"fluid_name\t{name}", f"description\t{description}"]
            with open(os.path.join(out, name + ".ref"), "w", encoding="utf-8", newline="\n") as g:
                g.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
