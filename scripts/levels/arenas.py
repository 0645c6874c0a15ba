"""The arenas of the level set after the training level, in the order they are played.

Coordinates are metres on the ground: x across the screen, z up it (away from the camera). Each
spawner belongs to a wave; `stats` gives the health and the blow or shot of each kind of enemy in
this level (the enemy templates hold the rest), `speed` a spawner's own pace for its copies. Enemies hit a little harder from one level to the next, never
twice as hard.
"""

ENEMY_TEMPLATES = {"melee": "Melee Enemy", "ranged": "Ranged Enemy", "warden": "Warden"}


def melee(name, at, wave, count, every, speed=None):
    s = {"name": name, "at": at, "kind": "melee", "wave": wave, "count": count, "every": every}
    if speed is not None:
        s["speed"] = speed
    return s


def ranged(name, at, wave, count, every):
    return {"name": name, "at": at, "kind": "ranged", "wave": wave, "count": count, "every": every}


def warden(name, at, wave):
    return {"name": name, "at": at, "kind": "warden", "wave": wave, "count": 1, "every": 0.5}


def box(name, at, size, height=1.5, yaw=0.0, material=None, mesh="box"):
    o = {"name": name, "at": at, "size": size, "height": height, "yaw": yaw, "mesh": mesh}
    if material:
        o["material"] = material
    return o


def pillar(name, at, width, height=2.0, material=None):
    return box(name, at, [width, width], height, 0.0, material, "cylinder")


STONE_COURT = {
    "file": "Level1.json", "template": "Level 1", "title": "Stone Court",
    "floor": [24, 30], "player": [0, -8],
    "floorMaterial": "Ground", "wallMaterial": "Arena Wall", "propMaterial": "Obstacle Stone",
    "scatter": {"prop": "Grass Tuft", "radius": 2.6, "seed": 20261224},
    "obstacles": [
        pillar("Pillar West", [-6, -2], 2),
        pillar("Pillar East", [6, 4], 2),
        box("Low Wall North", [0, 8], [6, 1]),
        box("Low Wall South", [5, -10], [5, 1]),
        box("Crates West", [-9, 2], [2, 3], material="Obstacle Crate"),
        box("Crates East", [9, -5], [2, 3], material="Obstacle Crate"),
    ],
    "guards": [
        {"name": "Melee Guard North", "kind": "melee", "at": [0, -1]},
        {"name": "Melee Guard East", "kind": "melee", "at": [8, 1]},
        {"name": "Ranged Guard West", "kind": "ranged", "at": [-7, 7]},
    ],
    "spawners": [
        melee("Spawner North West", [-8, 12], 1, 4, 3.0),
        melee("Spawner North", [0, 12], 2, 5, 3.0),
        ranged("Spawner North East", [8, 12], 2, 4, 4.5),
        melee("Spawner South", [0, -14], 2, 3, 5.0),
    ],
    "pickups": [
        {"name": "XP Gem West", "kind": "gem", "at": [-3, -5]},
        {"name": "XP Gem North", "kind": "gem", "at": [3, 11]},
        {"name": "Magnet", "kind": "magnet", "at": [4.5, -12.5]},
        {"name": "Health Heart West", "kind": "heart", "at": [-10, 11]},
        {"name": "Health Heart East", "kind": "heart", "at": [10, 1]},
    ],
    "stats": {"melee": [64, 13], "ranged": [28, 8]},  # health, damage
    "waves": {"leadIn": 1.0, "breather": 3.0},
}

CROSSFIRE = {
    "file": "Level2.json", "template": "Crossfire", "title": "Crossfire",
    "floor": [30, 20], "player": [0, -5],
    "floorMaterial": "Sand Floor", "wallMaterial": "Sandstone Wall", "propMaterial": "Clay Block",
    "scatter": {"prop": "Pebble", "radius": 2.2, "seed": 7701},
    "obstacles": [
        box("Cover West", [-8, 1], [4, 1], 1.2),
        box("Cover East", [8, 1], [4, 1], 1.2),
        box("Cover Centre", [0, 5], [5, 1], 1.2),
        pillar("Urn North West", [-11, 6], 1.6, 1.4),
        pillar("Urn South East", [11, -6], 1.6, 1.4),
        box("Ruin West", [-12, -3], [3, 2], 1.8, 15),
        box("Ruin East", [12, 3], [3, 2], 1.8, -15),
    ],
    "spawners": [
        ranged("Nest West", [-13, 8], 1, 3, 3.5),
        melee("Gate North", [0, 8.5], 1, 3, 3.0),
        ranged("Nest East", [13, 8], 2, 4, 3.5),
        melee("Gate South West", [-9, -8], 2, 3, 3.5),
        ranged("Nest West", [-13, 8], 3, 3, 3.0),
        ranged("Nest East", [13, 8], 3, 3, 3.0),
        melee("Gate North", [0, 8.5], 3, 5, 2.5),
    ],
    "pickups": [
        {"name": "Health Heart West", "kind": "heart", "at": [-13, -8]},
        {"name": "Health Heart East", "kind": "heart", "at": [13, -1]},
        {"name": "Magnet", "kind": "magnet", "at": [0, 1]},
        {"name": "XP Gem North", "kind": "gem", "at": [-5, 8]},
    ],
    "stats": {"melee": [140, 18], "ranged": [60, 12]},  # health, damage
    "waves": {"leadIn": 1.0, "breather": 3.0},
}

CROWDED_HALL = {
    "file": "Level3.json", "template": "Crowded Hall", "title": "Crowded Hall",
    "floor": [18, 34], "player": [0, -12],
    "floorMaterial": "Hall Floor", "wallMaterial": "Hall Wall", "propMaterial": "Marble",
    "scatter": {"prop": "Rubble", "radius": 2.8, "seed": 3303},
    "obstacles": [
        pillar("Pillar West South", [-4.5, -7], 1.6, 3),
        pillar("Pillar East South", [4.5, -7], 1.6, 3),
        pillar("Pillar West Middle", [-4.5, 1], 1.6, 3),
        pillar("Pillar East Middle", [4.5, 1], 1.6, 3),
        pillar("Pillar West North", [-4.5, 9], 1.6, 3),
        pillar("Pillar East North", [4.5, 9], 1.6, 3),
        box("Altar", [0, 13], [4, 1.5], 1.0),
    ],
    "spawners": [
        melee("Door North", [0, 15.5], 1, 5, 2.5),
        melee("Alcove West", [-7, 5], 1, 3, 3.5),
        ranged("Alcove East", [7, 5], 2, 3, 4.0),
        melee("Door North", [0, 15.5], 2, 6, 2.2),
        melee("Alcove West", [-7, 5], 3, 4, 2.5),
        ranged("Alcove East", [7, 5], 3, 3, 3.5),
        melee("Door North", [0, 15.5], 3, 6, 2.0),
    ],
    "pickups": [
        {"name": "Health Heart West", "kind": "heart", "at": [-7, -3]},
        {"name": "Health Heart East", "kind": "heart", "at": [7, 12]},
        {"name": "Magnet", "kind": "magnet", "at": [0, -3]},
        {"name": "XP Gem West", "kind": "gem", "at": [-2, -8]},
    ],
    "stats": {"melee": [240, 23], "ranged": [100, 14]},  # health, damage
    "waves": {"leadIn": 1.0, "breather": 3.0},
}

LAST_STAND = {
    "file": "Level4.json", "template": "Last Stand", "title": "Last Stand",
    "floor": [26, 26], "player": [0, -9],
    "floorMaterial": "Dusk Floor", "wallMaterial": "Dusk Wall", "propMaterial": "Obsidian",
    "scatter": {"prop": "Obsidian Shard", "radius": 2.6, "seed": 4404},
    "obstacles": [
        box("Ring Core", [0, 0], [8, 8], 2.5, 0),
        pillar("Brazier North West", [-8, 8], 1.4, 1.6),
        pillar("Brazier North East", [8, 8], 1.4, 1.6),
        pillar("Brazier South West", [-8, -8], 1.4, 1.6),
        pillar("Brazier South East", [8, -8], 1.4, 1.6),
    ],
    "spawners": [
        melee("Gate North West", [-10.5, 10.5], 1, 4, 3.0),
        ranged("Gate North East", [10.5, 10.5], 1, 2, 4.0),
        melee("Gate North West", [-10.5, 10.5], 2, 5, 2.8),
        melee("Gate South East", [10.5, -10.5], 2, 3, 3.5),
        ranged("Gate North East", [10.5, 10.5], 2, 3, 3.5),
        melee("Gate South West", [-10.5, -10.5], 3, 4, 3.0),
        melee("Gate South East", [10.5, -10.5], 3, 4, 3.0),
        ranged("Gate North East", [10.5, 10.5], 3, 3, 3.0),
    ],
    "pickups": [
        {"name": "Health Heart West", "kind": "heart", "at": [-11, 0]},
        {"name": "Health Heart East", "kind": "heart", "at": [11, 0]},
        {"name": "Magnet", "kind": "magnet", "at": [0, 10]},
    ],
    "stats": {"melee": [320, 26], "ranged": [130, 16]},  # health, damage
    "waves": {"leadIn": 1.0, "breather": 3.0},
}

FROST_HOLLOW = {
    "file": "Level5.json", "template": "Frost Hollow", "title": "Frost Hollow",
    "floor": [28, 28], "player": [0, -8],
    "floorMaterial": "Snow Floor", "wallMaterial": "Snow Wall", "propMaterial": "Ice Block",
    "scatter": {"prop": "Ice Crystal", "radius": 2.8, "seed": 5505},
    "obstacles": [
        box("Drift North West", [-14, 14], [10, 10], 2.0, 45, "Snow Wall"),
        box("Drift North East", [14, 14], [10, 10], 2.0, 45, "Snow Wall"),
        box("Drift South West", [-14, -14], [10, 10], 2.0, 45, "Snow Wall"),
        box("Drift South East", [14, -14], [10, 10], 2.0, 45, "Snow Wall"),
        box("Ice Rock West", [-6, 3], [2.5, 2.5], 1.6, 20),
        box("Ice Rock East", [6, 3], [2.5, 2.5], 1.6, -20),
        box("Ice Rock South West", [-5, -4], [2, 2], 1.4, 35),
        box("Ice Rock South East", [5, -4], [2, 2], 1.4, -35),
    ],
    "spawners": [
        melee("Cave North", [0, 12], 1, 5, 2.6, speed=3.5),
        ranged("Ledge West", [-12, 2], 1, 2, 4.0),
        melee("Cave North", [0, 12], 2, 5, 2.4, speed=3.5),
        ranged("Ledge East", [12, 2], 2, 3, 3.5),
        melee("Ledge West", [-12, 2], 2, 3, 3.0, speed=3.5),
        melee("Cave North", [0, 12], 3, 6, 2.2, speed=3.5),
        ranged("Ledge West", [-12, 2], 3, 3, 3.5),
        ranged("Ledge East", [12, 2], 3, 3, 3.5),
    ],
    "pickups": [
        {"name": "Health Heart West", "kind": "heart", "at": [-9, -4]},
        {"name": "Health Heart East", "kind": "heart", "at": [9, 8]},
        {"name": "Magnet", "kind": "magnet", "at": [0, 4]},
    ],
    "stats": {"melee": [460, 31], "ranged": [180, 19]},  # health, damage
    "waves": {"leadIn": 1.0, "breather": 3.0},
}

EMBER_PIT = {
    "file": "Level6.json", "template": "Ember Pit", "title": "Ember Pit",
    "floor": [30, 30], "player": [0, -4],
    "floorMaterial": "Basalt Floor", "wallMaterial": "Basalt Wall", "propMaterial": "Basalt Block",
    "scatter": {"prop": "Ember Rock", "radius": 2.6, "seed": 6606},
    "obstacles": [
        box("Cliff North West", [-10.5, 10.5], [9, 9], 2.0, 0, "Basalt Wall"),
        box("Cliff North East", [10.5, 10.5], [9, 9], 2.0, 0, "Basalt Wall"),
        box("Cliff South West", [-10.5, -10.5], [9, 9], 2.0, 0, "Basalt Wall"),
        box("Cliff South East", [10.5, -10.5], [9, 9], 2.0, 0, "Basalt Wall"),
        pillar("Vent North", [0, 6], 1.8, 1.2),
        pillar("Vent West", [-6, 0], 1.8, 1.2),
        pillar("Vent East", [6, 0], 1.8, 1.2),
    ],
    "spawners": [
        melee("Arm North", [0, 13], 1, 5, 2.5),
        melee("Arm West", [-13, 0], 1, 3, 3.5),
        ranged("Arm East", [13, 0], 2, 3, 3.5),
        melee("Arm North", [0, 13], 2, 5, 2.4),
        melee("Arm South", [0, -13], 3, 4, 3.0),
        ranged("Arm West", [-13, 0], 3, 3, 3.5),
        melee("Arm North", [0, 13], 3, 4, 2.6),
        melee("Arm West", [-13, 0], 4, 4, 2.6),
        melee("Arm East", [13, 0], 4, 4, 2.6),
        ranged("Arm North", [0, 13], 4, 3, 3.0),
    ],
    "pickups": [
        {"name": "Health Heart West", "kind": "heart", "at": [-12, -3]},
        {"name": "Health Heart East", "kind": "heart", "at": [12, 3]},
        {"name": "Health Heart North", "kind": "heart", "at": [-3, 12]},
        {"name": "Magnet", "kind": "magnet", "at": [3, -12]},
    ],
    "stats": {"melee": [640, 35], "ranged": [250, 21]},  # health, damage
    "waves": {"leadIn": 1.0, "breather": 3.5},
}

TWIN_GATES = {
    "file": "Level7.json", "template": "Twin Gates", "title": "Twin Gates",
    "floor": [26, 32], "player": [0, -10],
    "floorMaterial": "Slate Floor", "wallMaterial": "Slate Wall", "propMaterial": "Slate Block",
    "scatter": {"prop": "Mushroom", "radius": 2.7, "seed": 7707},
    "obstacles": [
        box("Gate Wall Middle", [0, 2], [10, 1.2], 2.0, 0, "Slate Wall"),
        box("Gate Wall West", [-11, 2], [4, 1.2], 2.0, 0, "Slate Wall"),
        box("Gate Wall East", [11, 2], [4, 1.2], 2.0, 0, "Slate Wall"),
        pillar("Post West", [-7, -6], 1.5, 1.5),
        pillar("Post East", [7, -6], 1.5, 1.5),
        box("Stones North", [0, 10], [4, 2], 1.2, 10),
    ],
    "spawners": [
        melee("North West", [-9, 13.5], 1, 4, 2.6),
        ranged("North East", [9, 13.5], 1, 2, 4.0),
        melee("North", [0, 14], 2, 5, 2.4),
        melee("South West", [-10.5, -14], 2, 3, 3.5),
        ranged("North West", [-9, 13.5], 2, 3, 3.5),
        melee("North East", [9, 13.5], 3, 5, 2.4),
        ranged("South East", [10.5, -14], 3, 2, 4.0),
        melee("North West", [-9, 13.5], 3, 4, 2.6),
        melee("North", [0, 14], 4, 6, 2.2),
        ranged("North West", [-9, 13.5], 4, 3, 3.2),
        ranged("North East", [9, 13.5], 4, 3, 3.2),
    ],
    "pickups": [
        {"name": "Health Heart West", "kind": "heart", "at": [-11, -4]},
        {"name": "Health Heart East", "kind": "heart", "at": [11, 8]},
        {"name": "Health Heart North", "kind": "heart", "at": [-4, 12]},
        {"name": "Magnet", "kind": "magnet", "at": [0, -2]},
    ],
    "stats": {"melee": [840, 39], "ranged": [330, 23]},  # health, damage
    "waves": {"leadIn": 1.0, "breather": 3.5},
}

WARDENS_KEEP = {
    "file": "Level8.json", "template": "Warden's Keep", "title": "The Warden's Keep",
    "floor": [28, 30], "player": [0, -10],
    "floorMaterial": "Keep Floor", "wallMaterial": "Keep Wall", "propMaterial": "Keep Stone",
    "scatter": {"prop": "Rubble", "radius": 3.0, "seed": 8808},
    "obstacles": [
        box("Pillar North West", [-7, 6], [3, 3], 3.0),
        box("Pillar North East", [7, 6], [3, 3], 3.0),
        box("Pillar South West", [-7, -4], [3, 3], 3.0),
        box("Pillar South East", [7, -4], [3, 3], 3.0),
        box("Dais", [0, 12.5], [6, 1.5], 0.6),
    ],
    "spawners": [
        melee("Hall West", [-12, 10], 1, 4, 2.6),
        ranged("Hall East", [12, 10], 1, 3, 3.5),
        melee("Hall East", [12, 10], 2, 4, 2.6),
        melee("Side West", [-12, -3], 2, 3, 3.2),
        ranged("Hall West", [-12, 10], 2, 2, 3.5),
        melee("Hall West", [-12, 10], 3, 4, 2.6),
        melee("Side East", [12, -3], 3, 3, 3.0),
        ranged("Hall East", [12, 10], 3, 2, 3.2),
        warden("Throne", [0, 10], 4),
        melee("Side West", [-12, -3], 4, 2, 5.0),
        ranged("Side East", [12, -3], 4, 2, 5.0),
    ],
    "pickups": [
        {"name": "Health Heart West", "kind": "heart", "at": [-12, 3]},
        {"name": "Health Heart East", "kind": "heart", "at": [12, 3]},
        {"name": "Health Heart South", "kind": "heart", "at": [-12, -13]},
        {"name": "Magnet", "kind": "magnet", "at": [0, 1]},
    ],
    "stats": {"melee": [1050, 43], "ranged": [420, 25], "warden": [6000, 49]},  # health, damage
    "waves": {"leadIn": 1.0, "breather": 4.0, "finalTitle": "Elite wave: the Warden"},
}

ARENAS = [STONE_COURT, CROSSFIRE, CROWDED_HALL, LAST_STAND, FROST_HOLLOW, EMBER_PIT, TWIN_GATES, WARDENS_KEEP]
