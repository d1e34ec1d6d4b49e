#!/usr/bin/python3
"""Checks what ducthost left in a folder: every DXF file passes ezdxf's audit, and with --store, the calculation store
conserves mass at every node of every network and has the velocities and pressures of a real office system.

    check_outputs.py FOLDER [--store] [--dxf-count N]
"""

import argparse
import pathlib
import sqlite3
import sys

import ezdxf

# What an office system has: mains at 4 to 9 m/s, ducts to a diffuser at 1.5 to 5 m/s, no duct that carries air below
# 1 m/s or above 9 m/s, and a fan that moves the air against some hundred Pa.
MAIN_VELOCITIES = (4.0, 9.0)
END_VELOCITIES = (1.5, 5.0)
ANY_VELOCITIES = (1.0, 9.0)
FAN_PRESSURES = (100.0, 1000.0)
# Relative to the largest flow at a node, as the solver's tolerance leaves it.
MASS_TOLERANCE = 1e-6
# Below this a duct carries no air: the trickle that the tolerance leaves in a closed branch, in kg/s.
NO_FLOW = 1e-6
START_NODE, END_NODE, COMPUTATIONAL_NODE = 1, 2, 3
SECONDS_PER_HOUR = 3600.0
FLOW_IN_M3_PER_H = 3


def audit_dxf(folder, expected_count):
    faults = []
    files = sorted(folder.glob("*.dxf"))
    if expected_count is not None and len(files) != expected_count:
        faults.append(f"{len(files)} DXF files, not {expected_count}")
    for path in files:
        try:
            document = ezdxf.readfile(path)
        except (IOError, ezdxf.DXFStructureError) as error:
            faults.append(f"{path.name}: cannot be read: {error}")
            continue
        auditor = document.audit()
        for error in auditor.errors:
            faults.append(f"{path.name}: {error.message}")
    return faults


def name(element_id):
    """The element's handle, as ducthost prints it."""
    return f"{element_id >> 16:X}"


def networks_of(store):
    return [row[0] for row in store.execute("SELECT ID FROM NSLNetworks ORDER BY ID")]


def check_mass(store):
    """At every node the links bring what the node's results say, a computational node passes on all it gets, and an
    end node gets the flow that the drawing asks of it."""
    faults = []
    networks = networks_of(store)
    if not networks:
        return ["the store has no network"]
    for network in networks:
        links = store.execute(
            "SELECT l.Node0ID, l.Node1ID, r.MassFlowRateLinkDirection FROM NSLLinks l "
            "JOIN NSLLinksResults r ON r.NetworkID = l.NetworkID AND r.ID = l.ID WHERE l.NetworkID = ?",
            (network,)).fetchall()
        if not links:
            faults.append(f"network {name(network)} has no solved link")
            continue
        incoming, outgoing = {}, {}
        for node0, node1, flow in links:
            source, target = (node0, node1) if flow >= 0 else (node1, node0)
            outgoing[source] = outgoing.get(source, 0.0) + abs(flow)
            incoming[target] = incoming.get(target, 0.0) + abs(flow)
        nodes = store.execute(
            "SELECT n.ID, n.NodeType, n.FlowRateValue, n.FlowRateUM, r.IncomingMassFlowRate, r.OutgoingMassFlowRate, "
            "r.AverageFluidDensity FROM NSLNodes n LEFT JOIN NSLNodesResults r ON r.NetworkID = n.NetworkID "
            "AND r.ID = n.ID WHERE n.NetworkID = ?", (network,)).fetchall()
        for node, kind, asked, unit, stored_in, stored_out, density in nodes:
            where = f"node {name(node)} of network {name(network)}"
            into, out_of = incoming.get(node, 0.0), outgoing.get(node, 0.0)
            scale = max(into, out_of, NO_FLOW)
            if stored_in is None:
                faults.append(f"{where} has no result")
                continue
            if abs(stored_in - into) > MASS_TOLERANCE * scale or abs(stored_out - out_of) > MASS_TOLERANCE * scale:
                faults.append(f"{where}: its links bring {into:.6g} and take {out_of:.6g} kg/s, its results say "
                              f"{stored_in:.6g} and {stored_out:.6g}")
            if kind == COMPUTATIONAL_NODE and abs(into - out_of) > MASS_TOLERANCE * scale:
                faults.append(f"{where} loses {into - out_of:.3g} kg/s")
            if kind == END_NODE and unit == FLOW_IN_M3_PER_H and asked:
                got = max(into, out_of) / density * SECONDS_PER_HOUR
                if abs(got - abs(asked)) > 1e-3 * abs(asked):
                    faults.append(f"{where} gets {got:.1f} m3/h, not the {abs(asked):.1f} that it asks for")
        starts = [node for node, kind, *_ in nodes if kind == START_NODE]
        ends = [node for node, kind, *_ in nodes if kind == END_NODE]
        delivered = sum(max(incoming.get(node, 0.0), outgoing.get(node, 0.0)) for node in ends)
        given = sum(max(incoming.get(node, 0.0), outgoing.get(node, 0.0)) for node in starts)
        if len(starts) != 1 or abs(given - delivered) > MASS_TOLERANCE * max(given, NO_FLOW):
            faults.append(f"network {name(network)}: {len(starts)} start nodes give {given:.6g} kg/s, its end nodes "
                          f"take {delivered:.6g}")
    return faults


def check_velocities_and_pressures(store):
    """Each network's main, the ducts to its diffusers and every other duct that carries air have the velocities of
    an office system, and each fan the pressure."""
    faults = []
    for network in networks_of(store):
        ends = {row[0] for row in store.execute(
            "SELECT ID FROM NSLNodes WHERE NetworkID = ? AND NodeType = ? AND FlowRateValue != 0",
            (network, END_NODE))}
        chains = store.execute(
            "SELECT c.ID, c.Node0ID, c.Node1ID, r.MassFlowRateFlowDirection, r.FlowVelocityFlowDirection "
            "FROM NSLLinkChains c JOIN NSLLinksResults r ON r.NetworkID = c.NetworkID AND r.ID = c.ID "
            "WHERE c.NetworkID = ?", (network,)).fetchall()
        if not chains:
            faults.append(f"network {name(network)} has no solved duct")
            continue
        largest = max(abs(flow or 0.0) for *_, flow, _ in chains)
        for chain, node0, node1, flow, velocity in chains:
            if flow is None or velocity is None:
                faults.append(f"duct {name(chain)} has no flow or velocity")
                continue
            if abs(flow) < NO_FLOW:
                continue
            speed = abs(velocity)
            ranges = [("", ANY_VELOCITIES)]
            if abs(flow) >= largest * (1 - MASS_TOLERANCE):
                ranges.append(("a main at ", MAIN_VELOCITIES))
            if node0 in ends or node1 in ends:
                ranges.append(("a duct to a diffuser at ", END_VELOCITIES))
            for kind, (low, high) in ranges:
                if not low <= speed <= high:
                    faults.append(f"duct {name(chain)} of network {name(network)}: {kind}{speed:.2f} m/s, "
                                  f"not {low} to {high}")
    fans = store.execute("SELECT ID, TotalPressure FROM PSANetworksResults").fetchall()
    if not fans:
        faults.append("no network has a fan duty")
    for network, pressure in fans:
        if pressure is None or not FAN_PRESSURES[0] <= pressure <= FAN_PRESSURES[1]:
            faults.append(f"network {name(network)}: fan pressure {pressure} Pa, not {FAN_PRESSURES[0]} to "
                          f"{FAN_PRESSURES[1]}")
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", type=pathlib.Path)
    parser.add_argument("--store", action="store_true")
    parser.add_argument("--dxf-count", type=int)
    arguments = parser.parse_args()

    faults = audit_dxf(arguments.folder, arguments.dxf_count)
    if arguments.store:
        path = arguments.folder / "DAVUDAvevi.sqlite3"
        if not path.exists():
            faults.append("there is no calculation store")
        else:
            store = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
            faults += check_mass(store) + check_velocities_and_pressures(store)
            store.close()
    for fault in faults:
        print(fault)
    print(f"{arguments.folder}: {'sound' if not faults else f'{len(faults)} faults'}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
