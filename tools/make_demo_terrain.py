#!/usr/bin/env python3
"""Writes content/terrains/DemoYard.json, the terrain of the Demo_Render scene: a 40 x 40 m patch,
flat where the yard slab and the pond lie and rising into low hills around them, grass (layer 0)
blending into sand (layer 1) near the yard and the pond."""
import json
import math
import pathlib

N = 33
SIZE = 40.0
ORIGIN = (-20.0, -20.0)  # world x, z of the terrain's corner
POND = (12.0, -10.0)

heights, weights = [], []
for r in range(N):
    for c in range(N):
        x = ORIGIN[0] + c / (N - 1) * SIZE
        z = ORIGIN[1] + r / (N - 1) * SIZE
        yard = max(abs(x), abs(z))
        pond = math.hypot(x - POND[0], z - POND[1])
        rise = min(max((yard - 10.0) / 8.0, 0.0), 1.0) * min(max((pond - 6.0) / 5.0, 0.0), 1.0)
        ripple = 0.5 + 0.25 * math.sin(x * 0.45) * math.cos(z * 0.35)
        heights.append(round(rise * ripple, 4))
        sand = max(1.0 - max(yard - 8.5, 0.0) / 3.0, 1.0 - max(pond - 4.5, 0.0) / 4.0, 0.0)
        sand = min(sand, 1.0)
        weights.append([round(1.0 - sand, 3), round(sand, 3)])

out = pathlib.Path(__file__).resolve().parent.parent / "content" / "terrains" / "DemoYard.json"
out.write_text(json.dumps({"resolution": N, "heights": heights, "weights": weights}, separators=(",", ":")) + "\n")
print(f"wrote {out}")
