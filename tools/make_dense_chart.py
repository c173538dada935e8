#!/usr/bin/env python3
"""Writes demo/charts/dense.json: a chart of about 3,000 notes that uses every note kind,
both link spaces, simultaneous notes, speed and BPM changes. Deterministic (its own LCG), so
running it again gives the same file.

Usage: tools/make_dense_chart.py [output path]
"""
import os
import sys

LANES = 4
STEPS = 16
MEASURES = 136


class Lcg:
    def __init__(self, seed):
        self.state = seed

    def next(self, bound):
        self.state = (self.state * 1103515245 + 12345) % (1 << 31)
        return (self.state >> 8) % bound


def build():
    rng = Lcg(20240611)
    notes = []
    # Lanes taken per (measure, step): a link note must never be dropped as a duplicate.
    taken = {}

    def free(m, s, lane):
        return lane not in taken.get((m, s), set())

    def put(m, s, lane, kind, *payload):
        taken.setdefault((m, s), set()).add(lane)
        notes.append([m, LANES, STEPS, lane, s, kind, *payload])

    put(0, 0, 0, 1, "dense.ogg")
    notes.append([0, LANES, STEPS, 0, 0, 3, 1.25])
    for m, bpm in ((40, 200), (72, 180)):
        notes.append([m, LANES, STEPS, 0, 0, 2, bpm])
    for m, scale in ((16, 1.5), (24, 1.0), (48, 0.75), (56, 1.0), (80, 2.0), (84, 1.0)):
        notes.append([m, LANES, STEPS, 0, 0, 3, scale])

    hold_link = 0
    chain_link = 0
    for m in range(1, MEASURES):
        if m % 16 == 0:
            notes.append([m, LANES, STEPS, 0, 0, 0, "cymbal.wav"])
        # Holds: begin, a bend, end, over half a measure.
        if m % 4 == 1:
            hold_link = hold_link % 7 + 1
            lane = rng.next(LANES)
            put(m, 0, lane, 20, hold_link)
            put(m, 4, (lane + 1) % LANES, 22, hold_link)
            put(m, 8, lane, 21, hold_link)
        # Chains of four points over a quarter measure, sharing ids with the holds' space.
        if m % 4 == 3:
            chain_link = chain_link % 7 + 1
            lane = rng.next(LANES)
            start = 4 * rng.next(3)
            for i, step in enumerate(range(start, start + 4)):
                kind = 30 if i == 0 else (32 if i == 3 else 31)
                put(m, step, (lane + i) % LANES, kind, chain_link)
        # Wide notes and a wide hold now and then.
        if m % 8 == 5:
            put(m, 12, 0, 40, 1.0)
        if m % 8 == 6:
            hold_link = hold_link % 7 + 1
            put(m, 0, 0, 50, hold_link, 0.5)
            put(m, 4, 0, 52, hold_link, 0.5)
            put(m, 8, 0, 51, hold_link, 0.5)
        # Taps on every step, with doubles and triples.
        for s in range(STEPS):
            count = 1 + (1 if rng.next(3) == 0 else 0) + (1 if rng.next(16) == 0 else 0)
            for _ in range(count):
                lane = rng.next(LANES)
                if free(m, s, lane):
                    put(m, s, lane, 10)
    return notes


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "demo", "charts", "dense.json")
    lines = ",\n".join("    " + repr(n).replace("'", '"').replace(" ", "") for n in build())
    with open(out, "w", encoding="utf-8") as f:
        f.write('{\n  "info": {"dir": "dense", "bpm": 180},\n  "notes": [\n')
        f.write(lines)
        f.write("\n  ]\n}\n")


if __name__ == "__main__":
    main()
