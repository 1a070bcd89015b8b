#!/usr/bin/python3
"""Writes the resource profile Resources/profile.plist, the particle files it names
(Resources/particles/*.plist with their textures) and its effect-node layouts
(Resources/cos/effect/*.json, which the game names "cos/effect/<key>.csb").

    tools/profile/make_profile.py [--root DIR]

The profile maps the short keys the game asks for to sprite frames of the sheets, to particle
files and to effect layouts. Its five sections are all present even when empty. Frame names are
those of the art's sheets (docs/content-art.md). tools/profile/check.sh rebuilds into a
temporary folder and compares bytes.
"""
import argparse
import json
import os
import plistlib
import sys

from PIL import Image, ImageDraw

PARTICLE_DIR = "particles"
EFFECT_DIR = "cos/effect"

PET_COLOURS = {1: (45, 159, 255), 2: (255, 128, 0), 3: (233, 60, 46), 4: (255, 248, 0),
               5: (255, 255, 255)}

# Effect nodes: profile key -> (the particles it is made of, its length in seconds, and whether
# the game reads that length from the node's custom property). A copy of an effect node keeps
# its particle children and the custom property, so each effect is built from particles alone.
EFFECT_NODES = {
    "eatPet1": (["petBurst1", "selectTwinkle"], 0.6, False),
    "eatPet2": (["petBurst2", "selectTwinkle"], 0.6, False),
    "eatPet3": (["petBurst3", "selectTwinkle"], 0.6, False),
    "eatPet4": (["petBurst4", "selectTwinkle"], 0.6, False),
    "eatPet5": (["petBurst5", "selectTwinkle"], 0.6, False),
    "eatPetById": (["sweepBurst"], 1.0, False),
    "eatItemMission": (["collectRing", "starBurst"], 1.0, False),
    "eatStumps": (["stumpChips", "blastSmoke"], 0.9, False),
    "bombRow": (["beamRow", "blastSpark"], 0.7, False),
    "bombColumn": (["beamColumn", "blastSpark"], 0.7, False),
    "bombAround": (["blastSpark", "blastSmoke", "collectRing"], 0.9, False),
    "convertPetToBomb": (["convertSwirl"], 0.6, True),
    "shufflePet": (["shuffleSwirl"], 1.0, True),
    "selectPet": (["selectTwinkle"], 0.5, False),
    "particleItemMission": (["flowerSparkle"], 0.0, False),
    "endGame": (["starBurst"], 1.0, False),
}


def sprite_frames():
    frames = {}
    for i in range(1, 6):
        frames["pet%d" % i] = {"normal": "pet%d.png" % i, "selected": "pet%d_selected.png" % i}
    frames["bomb"] = {"bomb_r": "bomb_r.png", "bomb_c": "bomb_c.png", "bomb_a": "bomb_a.png",
                      "bomb_w": "bomb_w.png"}
    for key in ("flower", "plant", "block", "chaingold", "chainsilver", "mud", "stumps",
                "barrierBlock"):
        frames[key] = key + ".png"
    # Barriers are asked for as "barrier" + "level%d"; the bare strength is kept as well.
    frames["barrier"] = {"level1": "barrierlevel1.png", "level2": "barrierlevel2.png",
                         "1": "barrierlevel1.png", "2": "barrierlevel2.png"}
    return frames


def emitter(**settings):
    """A particle definition in the common plist format, from defaults plus the given settings."""
    p = {
        "configName": "", "maxParticles": 40, "duration": 0.2, "emitterType": 0,
        "angle": 90.0, "angleVariance": 180.0, "speed": 150.0, "speedVariance": 40.0,
        "particleLifespan": 0.5, "particleLifespanVariance": 0.15,
        "startParticleSize": 20.0, "startParticleSizeVariance": 6.0,
        "finishParticleSize": 4.0, "finishParticleSizeVariance": 2.0,
        "gravityx": 0.0, "gravityy": 0.0,
        "radialAcceleration": 0.0, "radialAccelVariance": 0.0,
        "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
        "rotationIsDir": False,
        "maxRadius": 0.0, "maxRadiusVariance": 0.0, "minRadius": 0.0, "minRadiusVariance": 0.0,
        "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
        "rotationStart": 0.0, "rotationStartVariance": 0.0,
        "rotationEnd": 0.0, "rotationEndVariance": 0.0,
        "sourcePositionx": 0.0, "sourcePositiony": 0.0,
        "sourcePositionVariancex": 0.0, "sourcePositionVariancey": 0.0,
        "blendFuncSource": 770, "blendFuncDestination": 1,
        "textureFileName": "particle_dot.png",
        "yCoordFlipped": 1,
        "positionType": 0,
    }
    start = settings.pop("start", (1.0, 1.0, 1.0, 1.0))
    finish = settings.pop("finish", (1.0, 1.0, 1.0, 0.0))
    start_var = settings.pop("start_var", (0.0, 0.0, 0.0, 0.0))
    finish_var = settings.pop("finish_var", (0.0, 0.0, 0.0, 0.0))
    for prefix, rgba in (("startColor", start), ("finishColor", finish),
                         ("startColorVariance", start_var), ("finishColorVariance", finish_var)):
        for name, v in zip(("Red", "Green", "Blue", "Alpha"), rgba):
            p[prefix + name] = float(v)
    for key, value in settings.items():
        if key not in p:
            raise KeyError("unknown particle setting %r" % key)
        p[key] = float(value) if isinstance(p[key], float) else value
    # A continuous emitter keeps its particles topped up over one life; a burst lets them all
    # out within its short duration.
    rate = p["maxParticles"] / max(p["particleLifespan"], 0.01)
    if 0 < p["duration"] < p["particleLifespan"]:
        rate = p["maxParticles"] / p["duration"]
    p["emissionRate"] = float(round(rate, 2))
    return p


def rgb(colour, alpha=1.0):
    return tuple(c / 255.0 for c in colour) + (alpha,)


def particles():
    """Particle key -> definition. "NewTail2" is the tail of a bomb flying onto a pet; the
    others are the pieces the effect layouts are made of."""
    defs = {}
    defs["NewTail2"] = emitter(
        configName="NewTail2", maxParticles=80, duration=-1.0, speed=25, speedVariance=15,
        particleLifespan=0.45, particleLifespanVariance=0.1, startParticleSize=30,
        startParticleSizeVariance=6, finishParticleSize=4, sourcePositionVariancex=4,
        sourcePositionVariancey=4, start=(1.0, 0.95, 0.6, 1.0), finish=(1.0, 0.45, 0.1, 0.0))
    for i, colour in PET_COLOURS.items():
        defs["petBurst%d" % i] = emitter(
            configName="petBurst%d" % i, maxParticles=24, duration=0.08, speed=200,
            speedVariance=70, gravityy=-500, particleLifespan=0.55, startParticleSize=18,
            finishParticleSize=8, rotationStartVariance=180, rotationEnd=360,
            rotationEndVariance=180, blendFuncDestination=771, textureFileName="particle_chip.png",
            start=rgb(colour), finish=rgb(colour, 0.0))
    defs["blastSpark"] = emitter(
        configName="blastSpark", maxParticles=70, duration=0.12, angleVariance=180, speed=340,
        speedVariance=120, particleLifespan=0.45, startParticleSize=34, finishParticleSize=6,
        textureFileName="particle_spark.png", start=(1.0, 0.9, 0.4, 1.0),
        finish=(1.0, 0.3, 0.05, 0.0))
    defs["beamRow"] = emitter(
        configName="beamRow", maxParticles=90, duration=0.12, angle=0, angleVariance=180,
        speed=60, speedVariance=30, particleLifespan=0.4, particleLifespanVariance=0.1,
        startParticleSize=40, finishParticleSize=10, sourcePositionVariancex=360,
        sourcePositionVariancey=8, start=(1.0, 1.0, 0.85, 1.0), finish=(1.0, 0.7, 0.2, 0.0))
    defs["beamColumn"] = emitter(
        configName="beamColumn", maxParticles=100, duration=0.12, angle=90, angleVariance=180,
        speed=60, speedVariance=30, particleLifespan=0.4, particleLifespanVariance=0.1,
        startParticleSize=40, finishParticleSize=10, sourcePositionVariancex=8,
        sourcePositionVariancey=405, start=(1.0, 1.0, 0.85, 1.0), finish=(1.0, 0.7, 0.2, 0.0))
    defs["blastSmoke"] = emitter(
        configName="blastSmoke", maxParticles=30, duration=0.15, speed=90, speedVariance=40,
        particleLifespan=0.9, particleLifespanVariance=0.3, startParticleSize=40,
        finishParticleSize=70, blendFuncDestination=771, start=(0.55, 0.5, 0.45, 0.7),
        finish=(0.4, 0.38, 0.35, 0.0))
    defs["stumpChips"] = emitter(
        configName="stumpChips", maxParticles=20, duration=0.08, speed=220, speedVariance=60,
        gravityy=-700, particleLifespan=0.6, startParticleSize=16, finishParticleSize=12,
        rotationStartVariance=180, rotationEnd=540, blendFuncDestination=771,
        textureFileName="particle_chip.png", start=rgb((150, 98, 52)), finish=rgb((110, 70, 35), 0.0))
    defs["collectRing"] = emitter(
        configName="collectRing", emitterType=1, maxParticles=40, duration=0.1,
        particleLifespan=0.6, particleLifespanVariance=0.05, maxRadius=0, minRadius=140,
        rotatePerSecond=120, startParticleSize=22, finishParticleSize=6,
        textureFileName="particle_spark.png", start=(1.0, 0.85, 0.95, 1.0),
        finish=(1.0, 0.9, 0.3, 0.0))
    defs["flowerSparkle"] = emitter(
        configName="flowerSparkle", maxParticles=16, duration=-1.0, speed=30, speedVariance=10,
        gravityy=40, particleLifespan=0.9, particleLifespanVariance=0.3, startParticleSize=20,
        finishParticleSize=2, sourcePositionVariancex=30, sourcePositionVariancey=30,
        textureFileName="particle_spark.png", start=(1.0, 0.8, 0.95, 1.0),
        finish=(1.0, 1.0, 0.5, 0.0), positionType=1)
    defs["selectTwinkle"] = emitter(
        configName="selectTwinkle", maxParticles=14, duration=0.15, speed=100, speedVariance=30,
        particleLifespan=0.4, startParticleSize=22, finishParticleSize=4,
        textureFileName="particle_spark.png", start=(1.0, 1.0, 1.0, 1.0),
        finish=(1.0, 1.0, 0.7, 0.0))
    defs["convertSwirl"] = emitter(
        configName="convertSwirl", emitterType=1, maxParticles=36, duration=0.4,
        particleLifespan=0.5, maxRadius=90, maxRadiusVariance=10, minRadius=0,
        rotatePerSecond=300, rotatePerSecondVariance=40, startParticleSize=18,
        finishParticleSize=6, start=(1.0, 0.75, 0.3, 1.0), finish=(1.0, 1.0, 0.9, 0.0))
    defs["shuffleSwirl"] = emitter(
        configName="shuffleSwirl", emitterType=1, maxParticles=60, duration=0.8,
        particleLifespan=0.8, maxRadius=40, minRadius=260, minRadiusVariance=30,
        rotatePerSecond=240, startParticleSize=26, finishParticleSize=8,
        start=(0.7, 0.9, 1.0, 1.0), finish=(1.0, 1.0, 1.0, 0.0))
    defs["sweepBurst"] = emitter(
        configName="sweepBurst", maxParticles=50, duration=0.3, speed=260, speedVariance=80,
        particleLifespan=0.7, startParticleSize=30, finishParticleSize=6,
        textureFileName="particle_spark.png", start=(1.0, 1.0, 1.0, 1.0),
        finish=(0.6, 0.85, 1.0, 0.0))
    defs["starBurst"] = emitter(
        configName="starBurst", maxParticles=30, duration=0.2, speed=160, speedVariance=50,
        gravityy=-120, particleLifespan=0.8, startParticleSize=26, finishParticleSize=10,
        rotationEnd=360, rotationEndVariance=90, textureFileName="particle_star.png",
        start=(1.0, 0.85, 0.2, 1.0), finish=(1.0, 0.95, 0.6, 0.0))
    return defs


def draw_textures(folder):
    size = 32
    dot = Image.new("RGBA", (size, size), (255, 255, 255, 0))
    px = dot.load()
    for y in range(size):
        for x in range(size):
            d = ((x - 15.5) ** 2 + (y - 15.5) ** 2) ** 0.5 / 15.5
            px[x, y] = (255, 255, 255, max(0, int(round(255 * (1 - d) ** 1.6))) if d < 1 else 0)
    dot.save(os.path.join(folder, "particle_dot.png"), optimize=False)

    spark = Image.new("RGBA", (size, size), (255, 255, 255, 0))
    d = ImageDraw.Draw(spark)
    d.polygon([(16, 1), (19, 13), (31, 16), (19, 19), (16, 31), (13, 19), (1, 16), (13, 13)],
              fill=(255, 255, 255, 255))
    spark.save(os.path.join(folder, "particle_spark.png"), optimize=False)

    chip = Image.new("RGBA", (size, size), (255, 255, 255, 0))
    d = ImageDraw.Draw(chip)
    d.rounded_rectangle((6, 8, 26, 24), radius=5, fill=(255, 255, 255, 255))
    chip.save(os.path.join(folder, "particle_chip.png"), optimize=False)

    star = Image.new("RGBA", (size, size), (255, 255, 255, 0))
    d = ImageDraw.Draw(star)
    d.polygon([(16, 1), (20, 11), (31, 12), (22, 19), (25, 30), (16, 24), (7, 30), (10, 19),
               (1, 12), (12, 11)], fill=(255, 255, 255, 255))
    star.save(os.path.join(folder, "particle_star.png"), optimize=False)


def profile():
    return {
        "Animations": {},
        "SpriteFrame": sprite_frames(),
        "PlistParticle": {key: "%s/%s.plist" % (PARTICLE_DIR, key) for key in particles()},
        "Armature": {},
        "Csb": {key: "%s/%s.csb" % (EFFECT_DIR, key) for key in EFFECT_NODES},
    }


def effect_layout(key):
    """One effect node in the layout format: a plain root holding its particle systems."""
    names, seconds, length_in_property = EFFECT_NODES[key]
    root = {"kind": "Node", "name": key}
    if length_in_property:
        root["customProperty"] = "%g" % seconds  # the game waits this long, then removes it
    root["children"] = [{"kind": "Particle", "name": name, "file": "%s/%s.plist" % (PARTICLE_DIR, name)}
                        for name in names]
    return {"format": "layout", "version": 1, "designSize": [720, 1280],
            "timeline": {"duration": int(round(seconds * 60)), "speed": 1.0}, "root": root}


def write_plist(path, value):
    with open(path, "wb") as f:
        plistlib.dump(value, f, fmt=plistlib.FMT_XML, sort_keys=True)


def build(root):
    resources = os.path.join(root, "Resources")
    folder = os.path.join(resources, PARTICLE_DIR)
    os.makedirs(folder, exist_ok=True)
    draw_textures(folder)
    for key, definition in particles().items():
        write_plist(os.path.join(folder, key + ".plist"), definition)
    write_plist(os.path.join(resources, "profile.plist"), profile())
    effects = os.path.join(resources, *EFFECT_DIR.split("/"))
    os.makedirs(effects, exist_ok=True)
    for key in EFFECT_NODES:
        with open(os.path.join(effects, key + ".json"), "w", newline="\n") as f:
            f.write(json.dumps(effect_layout(key), indent=2) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--root", default=os.path.join(here, "..", ".."))
    args = parser.parse_args()
    build(os.path.abspath(args.root))
    return 0


if __name__ == "__main__":
    sys.exit(main())
