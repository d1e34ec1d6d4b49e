#!/usr/bin/python3
"""Checks what ducthost left in a folder: every DXF file passes ezdxf's audit, and with --store, the calculation store
conserves mass at every node and has the velocities and pressures of a real building's system.

    check_outputs.py FOLDER [--store] [--dxf-count N]
"""

import argparse
import pathlib
import sqlite3
import sys

import ezdxf

# What an office system has: ducts between a trickle and 10 m/s, and a fan that moves the air against 50 to 1500 Pa.
LOWEST_VELOCITY = 0.5
HIGHEST_VELOCITY = 10.0
FAN_PRESSURES = (50.0, 1500.0)
# Relative to the largest flow at the node, as the solver's tolerance leaves it.
MASS_TOLERANCE = 1e-6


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


def check_mass(store):
    faults = []
    links = store.execute(
        "SELECT l.NetworkID, l.Node0ID, l.Node1ID, r.MassFlowRateLinkDirection FROM NSLLinks l "
        "JOIN NSLLinksResults r ON r.NetworkID = l.NetworkID AND r.ID = l.ID").fetchall()
    if not links:
        return ["the store has no solved link"]
    balance = {}
    largest = {}
    for network, node0, node1, flow in links:
        for node, sign in ((node0, -1.0), (node1, 1.0)):
            key = (network, node)
            balance[key] = balance.get(key, 0.0) + sign * flow
            largest[key] = max(largest.get(key, 0.0), abs(flow))
    nodes = store.execute(
        "SELECT n.NetworkID, n.ID, n.NodeType, r.IncomingMassFlowRate, r.OutgoingMassFlowRate FROM NSLNodes n "
        "JOIN NSLNodesResults r ON r.NetworkID = n.NetworkID AND r.ID = n.ID").fetchall()
    inflow = {}
    for network, node, kind, incoming, outgoing in nodes:
        inflow[network] = inflow.get(network, 0.0)
        if kind == 3:  # A computational node: what comes in goes out.
            if abs(balance.get((network, node), 0.0)) > MASS_TOLERANCE * max(largest.get((network, node), 1.0), 1e-9):
                faults.append(f"node {node:x} of network {network:x} loses {balance[(network, node)]:.3g} kg/s")
        if kind == 2:
            inflow[network] += balance.get((network, node), 0.0)
        if kind == 1:
            inflow[network] -= balance.get((network, node), 0.0)
    for network, net in inflow.items():
        if abs(net) > MASS_TOLERANCE * 100:
            faults.append(f"network {network:x}: its start node and end nodes differ by {net:.3g} kg/s")
    return faults


def check_velocities_and_pressures(store):
    faults = []
    chains = store.execute(
        "SELECT c.NetworkID, c.ID, r.FlowVelocityFlowDirection FROM NSLLinkChains c "
        "JOIN NSLLinksResults r ON r.NetworkID = c.NetworkID AND r.ID = c.ID").fetchall()
    for network, chain, velocity in chains:
        if velocity is None or not LOWEST_VELOCITY <= abs(velocity) <= HIGHEST_VELOCITY:
            faults.append(f"duct {chain >> 16:X}: {velocity} m/s")
    fans = store.execute("SELECT ID, TotalPressure FROM PSANetworksResults").fetchall()
    if not fans:
        faults.append("no network has a fan duty")
    for network, pressure in fans:
        if pressure is None or not FAN_PRESSURES[0] <= pressure <= FAN_PRESSURES[1]:
            faults.append(f"network {network:x}: fan pressure {pressure} Pa")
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
