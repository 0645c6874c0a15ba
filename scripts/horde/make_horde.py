#!/usr/bin/env python3
"""Writes content/templates/Horde.json, the endless level, from the shared blocks of Level1.json
(the player, the cameras and their wiring) and an open arena of its own. Run it again after the
player block in Level1.json changes."""
import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TEMPLATES = os.path.join(ROOT, "content", "templates")
SHARED = ("Player", "Follow Camera", "Level End Camera", "Camera Wiring")
HALF = 22.0  # half the arena's side, wu


def renamed(block, old, new):
    return json.loads(json.dumps(block).replace('"' + old + "/", '"' + new + "/"))


def box(name, at, scale, mesh="box", material="Arena Wall"):
    return {"name": name, "position": at, "scale": scale,
            "components": [{"type": "NavMeshObstacle", "size": [1, 1, 1]},
                           {"type": "BoxCollider", "size": [1, 1, 1]},
                           {"type": "MeshRenderer", "mesh": mesh, "sharedMaterial": material}]}


def arena():
    side = 2 * HALF
    wall = HALF + 0.5
    parts = [
        {"name": "Ground", "position": [0, 0, 0], "scale": [side, 1, side],
         "components": [{"type": "MeshRenderer", "mesh": "quad", "sharedMaterial": "Ground"}]},
        {"name": "Floor Tufts", "position": [0, 0, 0],
         "components": [{"type": "PoissonDiscScatter", "prop": {"template": "Grass Tuft"},
                         "regionSize": [side - 2, side - 2], "radius": 3.2, "numSamplesBeforeRejection": 30,
                         "seed": 20270104, "randomYaw": True, "clearRadius": 3.0}]},
        box("Wall North", [0, 1, wall], [side + 2, 2, 1]),
        box("Wall South", [0, 1, -wall], [side + 2, 2, 1]),
        box("Wall West", [-wall, 1, 0], [1, 2, side + 2]),
        box("Wall East", [wall, 1, 0], [1, 2, side + 2]),
    ]
    # A ring of pillars to dash round and a few low walls to break the crowd's lines.
    for i in range(6):
        a = 2 * math.pi * (i + 0.5) / 6
        parts.append(box("Pillar %d" % (i + 1), [round(11 * math.cos(a), 2), 1, round(11 * math.sin(a), 2)],
                         [2, 2, 2], "cylinder", "Obstacle Stone"))
    parts.append(box("Low Wall North", [0, 0.75, 16.5], [8, 1.5, 1]))
    parts.append(box("Low Wall South", [0, 0.75, -16.5], [8, 1.5, 1]))
    parts.append(box("Low Wall West", [-16.5, 0.75, 0], [1, 1.5, 8]))
    parts.append(box("Low Wall East", [16.5, 0.75, 0], [1, 1.5, 8]))
    return parts


def hud():
    rect = {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
            "anchoredPosition": [0, -150], "sizeDelta": [500, 64]}
    text = {"type": "Text", "text": "", "fontSize": 24, "color": [1, 0.92, 0.7, 1],
            "alignment": {"horizontal": "Center", "vertical": "Middle"}}
    return {"name": "Horde HUD",
            "components": [{"type": "Canvas", "referenceResolution": [540, 960]}],
            "children": [{"name": "Clock", "components": [rect, text]}]}


def main():
    with open(os.path.join(TEMPLATES, "Level1.json")) as f:
        source = json.load(f)
    old = source["name"]
    shared = [renamed(c, old, "Horde") for c in source["children"] if c["name"] in SHARED]
    level = {
        "name": "Horde",
        "components": [
            {"type": "LevelController", "xpPerEnemy": 10, "playerController": "Horde/Player", "endless": True},
            {"type": "NavMeshSurface", "floorSize": [2 * HALF, 2 * HALF], "agentRadius": 0.5, "cellSize": 0.25,
             "maxAgents": 256, "avoidingAgents": 96},
            {"type": "LevelTitle", "title": "Horde", "showsTutorial": False},
            {"type": "HordeDirector", "meleeTemplate": {"template": "Melee Enemy"},
             "rangedTemplate": {"template": "Ranged Enemy"}, "rangedShare": 0.1, "firstWave": 5,
             "waveGrowth": 1.25, "waveSeconds": 12, "spawnSeconds": 3, "healthGrowth": 0.1, "speedGrowth": 0.03, "mostSpeedUp": 1.6, "firstDamage": 0.5, "damageGrowth": 0.05, "freezeResistanceGrowth": 0.05, "attackSpeedGrowth": 0.04, "mostFreezeResistance": 0.9, "maxAlive": 500,
             "spawnNear": 10, "spawnFar": 18, "arenaHalfSize": HALF, "label": "Horde/Horde HUD/Clock"},
        ],
        "children": arena() + shared + [hud()],
    }
    for child in level["children"]:
        if child["name"] == "Player":
            child["position"] = [0, 0, 0]
    with open(os.path.join(TEMPLATES, "Horde.json"), "w") as f:
        json.dump(level, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
