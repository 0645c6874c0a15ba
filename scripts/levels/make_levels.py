#!/usr/bin/env python3
"""Writes the arena level templates (content/templates/Level1.json ... Level8.json) from the
arena descriptions in arenas.py.

What every level shares (the player, its cameras and their wiring, the pickups' bodies, a
spawner's pad and burst) is taken from Stone Court (content/templates/Level1.json) as it stands,
and a placed guard is a copy of the enemy templates (MeleeEnemy.json, RangedEnemy.json),
so an edit to the player there reaches every level the next time this runs:

    python3 scripts/levels/make_levels.py

The training level (Level0.json) is written by hand and left alone.
"""

import copy
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
TEMPLATES = os.path.join(ROOT, "content", "templates")
sys.path.insert(0, HERE)

sys.dont_write_bytecode = True
import arenas  # noqa: E402

SOURCE_FILE = "Level1.json"
SOURCE_NAME = "Level 1"
SHARED = ["Player", "Follow Camera", "Level End Camera", "Camera Wiring"]
PICKUP_KINDS = {"gem": "XP Gem West", "heart": "Health Heart West", "magnet": "Magnet"}
WALL_HEIGHT = 2.0


def rename(node, old, new):
    """Every reference into the level names it by its root: move them to the new root."""
    if isinstance(node, dict):
        return {k: rename(v, old, new) for k, v in node.items()}
    if isinstance(node, list):
        return [rename(v, old, new) for v in node]
    if isinstance(node, str):
        if node == old:
            return new
        if node.startswith(old + "/"):
            return new + node[len(old):]
    return node


def load_source():
    with open(os.path.join(TEMPLATES, SOURCE_FILE)) as f:
        source = json.load(f)
    parts = {child["name"]: child for child in source["children"]}
    spawner = next(c for c in source["children"] if any(k["type"] == "EnemySpawner" for k in c["components"]))
    parts["__spawner_children"] = spawner["children"]
    parts["__guards"] = {}
    for kind, file in (("MeleeEnemy", "MeleeEnemy.json"), ("RangedEnemy", "RangedEnemy.json")):
        with open(os.path.join(TEMPLATES, file)) as f:
            parts["__guards"][kind] = json.load(f)
    return parts


def block(name, mesh, material, x, z, sx, sz, sy=WALL_HEIGHT, yaw=0.0):
    node = {
        "name": name,
        "position": [x, sy / 2.0, z],
        "scale": [sx, sy, sz],
        "components": [
            {"type": "NavMeshObstacle", "size": [1, 1, 1]},
            {"type": "BoxCollider", "size": [1, 1, 1]},
            {"type": "MeshRenderer", "mesh": mesh, "sharedMaterial": material},
        ],
    }
    if yaw:
        node["rotation"] = [0, yaw, 0]
    return node


def outer_walls(arena):
    w, d = arena["floor"]
    m = arena["wallMaterial"]
    return [
        block("Wall North", "box", m, 0, d / 2 + 0.5, w + 2, 1),
        block("Wall South", "box", m, 0, -d / 2 - 0.5, w + 2, 1),
        block("Wall West", "box", m, -w / 2 - 0.5, 0, 1, d),
        block("Wall East", "box", m, w / 2 + 0.5, 0, 1, d),
    ]


def obstacles(arena):
    out = []
    for o in arena["obstacles"]:
        out.append(
            block(
                o["name"],
                o.get("mesh", "box"),
                o.get("material", arena["propMaterial"]),
                o["at"][0],
                o["at"][1],
                o["size"][0],
                o["size"][1],
                o.get("height", 1.5),
                o.get("yaw", 0.0),
            )
        )
    return out


def spawner_component(arena, s):
    # The pace rises through the set: more copies, sooner, and quicker melee, on top of the stats.
    step = arena["index"]
    count = s["count"] if s["kind"] == "warden" else max(1, round(s["count"] * (1 + 0.15 * step)))
    every = round(s["every"] * (1 - 0.05 * step), 2)
    component = {
        "type": "EnemySpawner",
        "timeToSpawn": every,
        "maxSpawnCount": count,
        "spawnTarget": {"template": arenas.ENEMY_TEMPLATES[s["kind"]]},
        "OnStartGameplay": "OnGameplayStart",
        "wave": s["wave"],
    }
    health, damage = arena["stats"][s["kind"]]
    component["copyHealth"] = health
    component["copyDamage"] = damage
    if "speed" in s:
        component["copySpeed"] = s["speed"]
    elif s["kind"] == "melee":
        component["copySpeed"] = round(3.0 + 0.1 * step, 2)
    return component


def spawn_points(arena, parts):
    """One object per spawn point, with a spawner for each wave it serves."""
    points = []
    for s in arena["spawners"]:
        point = next((p for p in points if p["name"] == s["name"]), None)
        if point is None:
            children = copy.deepcopy(parts["__spawner_children"])
            for child in children:
                for c in child["components"]:
                    if c["type"] == "MeshRenderer":
                        c["sharedMaterial"] = "Spawn Pad Ranged" if s["kind"] == "ranged" else "Spawn Pad Melee"
            point = {"name": s["name"], "position": [s["at"][0], 0, s["at"][1]], "components": [],
                     "children": children}
            points.append(point)
        elif point["position"] != [s["at"][0], 0, s["at"][1]]:
            sys.exit(f"{arena['title']}: spawn point {s['name']} given two places")
        point["components"].append(spawner_component(arena, s))
    return points


def guard(arena, level, g, parts):
    kind = "RangedEnemy" if g["kind"] == "ranged" else "MeleeEnemy"
    body = parts["__guards"][kind]
    node = rename(copy.deepcopy(body), body["name"], level + "/" + g["name"])
    node["name"] = g["name"]
    node["position"] = [g["at"][0], 0, g["at"][1]]
    for c in node["components"]:
        if c["type"] == kind:
            c["maxHealth"], c["hitDamage"] = arena["stats"][g["kind"]]
    return node


def pickup(level, p, parts):
    source = parts[PICKUP_KINDS[p["kind"]]]
    node = rename(copy.deepcopy(source), SOURCE_NAME + "/" + source["name"], level + "/" + p["name"])
    node["name"] = p["name"]
    node["position"] = [p["at"][0], 0, p["at"][1]]
    return node


def scatter(arena):
    w, d = arena["floor"]
    s = arena["scatter"]
    return {
        "name": "Floor Props",
        "position": [arena["player"][0], 0, arena["player"][1]],
        "components": [
            {
                "type": "PoissonDiscScatter",
                "prop": {"template": s["prop"]},
                "regionSize": [w - 2, d - 2],
                "radius": s["radius"],
                "numSamplesBeforeRejection": 30,
                "seed": s["seed"],
                "randomYaw": True,
                "clearRadius": 2.5,
            }
        ],
    }


def level_template(arena, parts):
    name = arena["template"]
    w, d = arena["floor"]
    children = [
        {
            "name": "Ground",
            "position": [0, 0, 0],
            "scale": [w, 1, d],
            "components": [{"type": "MeshRenderer", "mesh": "quad", "sharedMaterial": arena["floorMaterial"]}],
        },
        scatter(arena),
    ]
    children += outer_walls(arena)
    children += obstacles(arena)
    children += spawn_points(arena, parts)
    children += [guard(arena, name, g, parts) for g in arena.get("guards", [])]
    children += [pickup(name, p, parts) for p in arena["pickups"]]
    for shared in SHARED:
        children.append(rename(copy.deepcopy(parts[shared]), SOURCE_NAME, name))
    player = next(c for c in children if c["name"] == "Player")
    player["position"] = [arena["player"][0], 0, arena["player"][1]]
    waves = arena["waves"]
    return {
        "name": name,
        "components": [
            {"type": "LevelController", "xpPerEnemy": arena.get("xpPerEnemy", 10), "playerController": name + "/Player"},
            {"type": "NavMeshSurface", "floorSize": [w, d], "agentRadius": 0.5, "cellSize": 0.2},
            {"type": "ArenaCameraBounds", "margin": 1},
            {"type": "LevelTitle", "title": arena["title"], "showsTutorial": False},
            {
                "type": "WaveController",
                "leadIn": waves.get("leadIn", 1.0),
                "breather": waves.get("breather", 3.0),
                "finalWaveTitle": waves.get("finalTitle", ""),
                "OnStartGameplay": "OnGameplayStart",
            },
        ],
        "children": children,
    }


def check_fair(arena):
    """Spawn pads and placed enemies keep their distance from the player's start, and a pickup lies
    beyond the player's reach there (a heart or a magnet picked up at once is wasted)."""
    px, pz = arena["player"]
    kept = [p for p in arena["pickups"] if p["kind"] != "gem"]
    for things, least in ((arena["spawners"] + arena.get("guards", []), 6.0), (kept, 5.0)):
        for thing in things:
            x, z = thing["at"]
            if math.hypot(x - px, z - pz) < least:
                sys.exit(f"{arena['title']}: {thing['name']} lies within {least} m of the player's start")


def keep_added_components(template, path):
    """A component someone added to a level's root by hand, of a type this script does not write,
    stays where it was."""
    if not os.path.exists(path):
        return
    with open(path) as f:
        old = json.load(f)
    written = {c["type"] for c in template["components"]}
    for c in old.get("components", []):
        if c["type"] not in written:
            template["components"].append(c)


def main():
    parts = load_source()
    for index, arena in enumerate(arenas.ARENAS):
        arena["index"] = index
        check_fair(arena)
        template = level_template(arena, parts)
        path = os.path.join(TEMPLATES, arena["file"])
        keep_added_components(template, path)
        with open(path, "w") as f:
            json.dump(template, f, indent=2)
            f.write("\n")
        print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()
