#!/usr/bin/env python3
"""Writes a synthetic genome-scale SBML model (level 3, fbc v2, groups) for the
benchmark: pathways of chained reactions between their own compounds, shared
cofactors (the hubs of real models), links between pathways, transports
between compartments and gene associations.  The same arguments always give
the same file.

    python3 bench/make_genome_scale_model.py out.xml [--species 2000]
        [--reactions 2500] [--pathways 100] [--seed 1]
"""
import argparse
import random
from xml.sax.saxutils import quoteattr

COFACTORS = [("atp", "ATP"), ("adp", "ADP"), ("nad", "NAD"), ("nadh", "NADH"),
             ("nadp", "NADP"), ("nadph", "NADPH"), ("h2o", "H2O"), ("h", "H+"),
             ("pi", "Phosphate"), ("co2", "CO2"), ("coa", "Coenzyme A"), ("o2", "O2")]
PAIRS = [("atp", "adp"), ("nad", "nadh"), ("nadp", "nadph")]
COMPARTMENTS = [("c", "cytosol"), ("e", "extracellular space"), ("p", "periplasm"),
                ("m", "mitochondrion")]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("output")
    parser.add_argument("--species", type=int, default=2000)
    parser.add_argument("--reactions", type=int, default=2500)
    parser.add_argument("--pathways", type=int, default=100)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rnd = random.Random(args.seed)

    species = []  # (id, name, compartment)
    for compartment, _ in COMPARTMENTS:
        for short, name in COFACTORS:
            species.append(("M_%s_%s" % (short, compartment), name, compartment))
    own_count = max(args.species - len(species), args.pathways * 2)
    pathway_compounds = [[] for _ in range(args.pathways)]
    for i in range(own_count):
        p = i % args.pathways
        compartment = "m" if p % 10 == 0 else "c"
        sid = "M_cpd%05d_%s" % (i, compartment)
        species.append((sid, "Compound %d" % i, compartment))
        pathway_compounds[p].append(sid)

    reactions = []  # (id, name, reactants, products, reversible, genes)
    pathway_reactions = [[] for _ in range(args.pathways)]
    genes = []

    def add_reaction(p, reactants, products):
        rid = "R_r%05d" % len(reactions)
        gene = "G_g%05d" % len(reactions)
        genes.append(gene)
        reactions.append((rid, "Reaction %d" % len(reactions), reactants, products,
                          rnd.random() < 0.3, gene))
        if p is not None:
            pathway_reactions[p].append(rid)

    # Each pathway: a chain through its compounds, with cofactors on the way.
    for p, compounds in enumerate(pathway_compounds):
        compartment = compounds[0].rsplit("_", 1)[1]
        for a, b in zip(compounds, compounds[1:]):
            reactants, products = [a], [b]
            if rnd.random() < 0.6:
                x, y = rnd.choice(PAIRS)
                reactants.append("M_%s_%s" % (x, compartment))
                products.append("M_%s_%s" % (y, compartment))
            if rnd.random() < 0.3:
                products.append("M_%s_%s" % (rnd.choice(["h2o", "h", "pi", "co2"]), compartment))
            add_reaction(p, reactants, products)
    # Links between pathways and transports until the count is reached.
    all_compounds = [s for s in species if s[0].startswith("M_cpd")]
    while len(reactions) < args.reactions:
        if rnd.random() < 0.15:
            short, _ = rnd.choice(COFACTORS)
            src, dst = rnd.sample(COMPARTMENTS, 2)
            add_reaction(None, ["M_%s_%s" % (short, src[0])], ["M_%s_%s" % (short, dst[0])])
            continue
        p = rnd.randrange(args.pathways)
        a = rnd.choice(pathway_compounds[p])
        b = rnd.choice(all_compounds)[0]
        if a != b:
            add_reaction(p, [a], [b])

    out = []
    w = out.append
    w('<?xml version="1.0" encoding="UTF-8"?>\n')
    w('<sbml xmlns="http://www.sbml.org/sbml/level3/version1/core" level="3" version="1"\n'
      '      xmlns:fbc="http://www.sbml.org/sbml/level3/version1/fbc/version2" fbc:required="false"\n'
      '      xmlns:groups="http://www.sbml.org/sbml/level3/version1/groups/version1" '
      'groups:required="false">\n')
    w('  <model id="synthetic_genome_scale" name="Synthetic genome-scale model (%d species, %d '
      'reactions)" fbc:strict="false">\n' % (len(species), len(reactions)))
    w('    <listOfCompartments>\n')
    for cid, name in COMPARTMENTS:
        w('      <compartment id="%s" name="%s" spatialDimensions="3" size="1" constant="true"/>\n'
          % (cid, name))
    w('    </listOfCompartments>\n    <listOfSpecies>\n')
    for sid, name, compartment in species:
        w('      <species id="%s" name=%s compartment="%s" initialAmount="0" '
          'hasOnlySubstanceUnits="true" boundaryCondition="false" constant="false"/>\n'
          % (sid, quoteattr(name), compartment))
    w('    </listOfSpecies>\n    <listOfReactions>\n')
    for rid, name, reactants, products, reversible, gene in reactions:
        w('      <reaction id="%s" metaid="%s" name=%s reversible="%s" fast="false">\n'
          % (rid, rid, quoteattr(name), "true" if reversible else "false"))
        for tag, refs in (("listOfReactants", reactants), ("listOfProducts", products)):
            w('        <%s>' % tag)
            for ref in refs:
                w('<speciesReference species="%s" stoichiometry="1" constant="true"/>' % ref)
            w('</%s>\n' % tag)
        w('        <fbc:geneProductAssociation><fbc:geneProductRef fbc:geneProduct="%s"/>'
          '</fbc:geneProductAssociation>\n' % gene)
        w('      </reaction>\n')
    w('    </listOfReactions>\n    <fbc:listOfGeneProducts>\n')
    for gene in genes:
        w('      <fbc:geneProduct fbc:id="%s" fbc:label="%s"/>\n' % (gene, gene[2:]))
    w('    </fbc:listOfGeneProducts>\n    <groups:listOfGroups>\n')
    for p, members in enumerate(pathway_reactions):
        if not members:
            continue
        w('      <groups:group groups:id="pw%d" groups:name="Pathway %d" groups:kind="partonomy">'
          '\n        <groups:listOfMembers>' % (p, p))
        for rid in members:
            w('<groups:member groups:idRef="%s"/>' % rid)
        w('</groups:listOfMembers>\n      </groups:group>\n')
    w('    </groups:listOfGroups>\n  </model>\n</sbml>\n')
    with open(args.output, "w", encoding="utf-8") as f:
        f.write("".join(out))


if __name__ == "__main__":
    main()
