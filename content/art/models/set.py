# The set around the runway and the home dressing room, as meshes:
#   blender -b --factory-startup -P content/art/models/set.py
# writes set.glb beside this script (content/art/make.sh runs every art script). Each mesh fills
# a unit box centred on its origin, the way the game sizes a model by its transform's scale;
# set.txt beside it lists each mesh's natural proportions for the content to keep.
# Colours are the materials', baked into the vertices by the game's reader and tinted there by
# the object's material, so the content varies a crowd by tinting a few shapes.
#
# The spectators: four low-poly onlookers, each in two poses, hands down ("Spectator0") and arms
# thrown up in a cheer ("Spectator0Cheer"). Both poses of one onlooker share one box (the lower
# pose carries two zero-area corner marks where the raised arms reach), so the game swaps the
# mesh of a figure to make him cheer without moving or resizing him.
import bpy, bmesh, math, os
from mathutils import Vector, Matrix
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # the kit beside it
from artkit import (export_glb, finish_unit_meshes, join, material, new_object, paint,
                    transformed)

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "set.glb")
# Meshes of at least FAR_ABOVE triangles get a "<name>Far" copy of about FAR_TRIANGLES (never
# under FAR_LEAST of the full one) for the game to draw where they show small.
FAR_ABOVE, FAR_TRIANGLES, FAR_LEAST = 250, 120, 0.2

TROUSERS = (0.16, 0.15, 0.22)
SHOE = (0.1, 0.08, 0.1)


def flat(obj, shade=False):
    for p in obj.data.polygons:
        p.use_smooth = shade
    return obj


def revolve(name, profile, segments, caps=True):
    """A solid of revolution about Z from (radius, height) points, bottom to top."""
    bm = bmesh.new()
    rings = []
    for r, z in profile:
        ring = [bm.verts.new((r * math.cos(2 * math.pi * i / segments),
                              r * math.sin(2 * math.pi * i / segments), z))
                for i in range(segments)]
        rings.append(ring)
    for a, b in zip(rings, rings[1:]):
        for i in range(segments):
            j = (i + 1) % segments
            bm.faces.new((a[i], a[j], b[j], b[i]))
    if caps:
        bm.faces.new(list(reversed(rings[0])))
        bm.faces.new(rings[-1])
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    return new_object(name, bm)


def ball(name, radius, u=10, v=7):
    bm = bmesh.new()
    bmesh.ops.create_uvsphere(bm, u_segments=u, v_segments=v, radius=radius)
    return new_object(name, bm)


def box(name, size):
    bm = bmesh.new()
    bmesh.ops.create_cube(bm, size=1)
    for vert in bm.verts:
        vert.co = Vector((vert.co.x * size[0], vert.co.y * size[1], vert.co.z * size[2]))
    return new_object(name, bm)


def limb(name, a, b, r0, r1, segments=4):
    """A tapered tube from point a to point b."""
    a, b = Vector(a), Vector(b)
    length = (b - a).length
    obj = revolve(name, [(r0, 0), (r1, length)], segments)
    up = Vector((0, 0, 1))
    rot = up.rotation_difference((b - a).normalized()).to_matrix().to_4x4()
    obj.data.transform(Matrix.Translation(a) @ rot)
    return obj


def at(obj, x, y, z):
    obj.data.transform(Matrix.Translation((x, y, z)))
    return obj


def marks(name, lo, hi):
    """Two zero-area triangles at the corners of a box, so a mesh fills that box."""
    bm = bmesh.new()
    for c in (lo, hi):
        v = [bm.verts.new(c) for _ in range(3)]
        bm.faces.new(v)
    return new_object(name, bm)


# --- the onlookers ---------------------------------------------------------------------------
# Each stands 1.7 tall facing -Y (the game's +z), feet on z = 0. A look is skin, shirt, hair and
# the hair's cut.
LOOKS = [
    dict(skin=(0.93, 0.74, 0.6), shirt=(0.95, 0.35, 0.6), hair=(0.35, 0.2, 0.1), cut="short"),
    dict(skin=(0.55, 0.37, 0.26), shirt=(0.2, 0.75, 0.8), hair=(0.08, 0.06, 0.06), cut="bun"),
    dict(skin=(0.85, 0.64, 0.48), shirt=(0.98, 0.8, 0.25), hair=(0.9, 0.75, 0.35), cut="long"),
    dict(skin=(0.7, 0.5, 0.36), shirt=(0.55, 0.35, 0.85), hair=(0.95, 0.4, 0.65), cut="puff"),
]

SHOULDER = 1.36
ARM_UP_TOP = 2.12


def spectator(index, cheer):
    look = LOOKS[index]
    skin = material("skin%d" % index, look["skin"])
    shirt_m = material("shirt%d" % index, look["shirt"])
    hair_m = material("hair%d" % index, look["hair"])
    parts = []

    def add(obj, mat):
        obj.data.materials.clear()
        obj.data.materials.append(mat)
        parts.append(obj)
        return obj

    legs = material("trousers", TROUSERS)
    shoes = material("shoes", SHOE)
    for side in (-1, 1):
        add(limb("leg", (side * 0.1, 0, 0.08), (side * 0.11, 0, 0.82), 0.065, 0.085, 5), legs)
        add(at(box("shoe", (0.12, 0.22, 0.08)), side * 0.1, -0.05, 0.04), shoes)
    # The body: hips to shoulders, a little wider at the chest.
    body = revolve("body", [(0.17, 0.78), (0.2, 0.95), (0.22, 1.2), (0.2, SHOULDER),
                            (0.08, 1.44)], 6)
    body.data.transform(Matrix.Diagonal((1, 0.62, 1, 1)))
    add(body, shirt_m)
    add(limb("neck", (0, 0, 1.4), (0, 0, 1.5), 0.05, 0.05), skin)
    head = at(ball("head", 0.13, 7, 5), 0, 0, 1.6)
    head.data.transform(Matrix.Translation((0, 0, 1.6)) @ Matrix.Diagonal((0.9, 0.95, 1.05, 1))
                        @ Matrix.Translation((0, 0, -1.6)))
    add(head, skin)
    cut = look["cut"]
    if cut == "short":
        add(at(ball("hair", 0.135, 7, 3), 0, 0.02, 1.64), hair_m)
    elif cut == "bun":
        add(at(ball("hair", 0.135, 7, 3), 0, 0.015, 1.63), hair_m)
        add(at(ball("bun", 0.07, 4, 3), 0, 0.06, 1.78), hair_m)
    elif cut == "long":
        add(at(ball("hair", 0.14, 7, 3), 0, 0.03, 1.63), hair_m)
        add(at(box("fall", (0.26, 0.08, 0.3)), 0, 0.1, 1.46), hair_m)
    else:
        add(at(ball("hair", 0.19, 6, 4), 0, 0.03, 1.68), hair_m)

    for side in (-1, 1):
        shoulder = (side * 0.23, 0, SHOULDER - 0.04)
        if cheer:
            elbow = (side * 0.36, -0.02, 1.7)
            hand = (side * 0.44, -0.04, ARM_UP_TOP - 0.05)
        else:
            elbow = (side * 0.28, 0.0, 1.05)
            hand = (side * 0.27, -0.06, 0.8)
        add(limb("upperArm", shoulder, elbow, 0.05, 0.045), shirt_m)
        add(limb("forearm", elbow, hand, 0.042, 0.036), skin)
        add(at(box("hand", (0.08, 0.06, 0.09)), *hand), skin)
    # Both poses fill the same box: the feet to the raised hands, elbow to elbow.
    lo = (-0.5, -0.23, 0)
    hi = (0.5, 0.23, ARM_UP_TOP)
    add(marks("box", lo, hi), skin)
    obj = join("Spectator%d%s" % (index, "Cheer" if cheer else ""), parts)
    return flat(obj)


# --- the runway's side lamps and the home dressing room ---------------------------------------

def lamp_post():
    # A slim black post on a round foot with a glass globe: the content tints nothing here,
    # the globe's glow is drawn apart.
    metal = material("metal", (0.12, 0.11, 0.14))
    brass = material("brass", (0.9, 0.72, 0.35))
    foot = paint(revolve("foot", [(0.18, 0), (0.16, 0.06), (0.05, 0.1)], 10), (0.12, 0.11, 0.14),
                 "metal")
    post = limb("post", (0, 0, 0.08), (0, 0, 1.9), 0.04, 0.03, 8)
    post.data.materials.append(metal)
    cup = paint(revolve("cup", [(0.03, 1.88), (0.12, 1.96), (0.13, 2.0)], 10), (0.9, 0.72, 0.35),
                "brass")
    obj = join("LampPost", [foot, post, cup])
    return flat(obj, True)


def mirror():
    # A dressing-room mirror: a dark frame with a pale glass, a row of bulbs round three sides
    # drawn apart (they glow).
    frame = paint(box("frame", (1.3, 0.08, 1.6)), (0.3, 0.18, 0.22), "frame")
    glass = paint(at(box("glass", (1.1, 0.02, 1.4)), 0, -0.045, 0), (0.78, 0.86, 0.92), "glass")
    return join("DressingMirror", [frame, glass])


def rail():
    # A clothes rail on two uprights, with hanging garments in the show's colours.
    metal = (0.75, 0.75, 0.8)
    parts = [paint(limb("bar", (-0.9, 0, 1.6), (0.9, 0, 1.6), 0.025, 0.025, 6), metal, "chrome")]
    for x in (-0.9, 0.9):
        parts.append(paint(limb("upright", (x, 0, 0), (x, 0, 1.6), 0.025, 0.025, 6), metal,
                           "chrome"))
        parts.append(paint(at(box("base", (0.08, 0.6, 0.04)), x, 0, 0.02), metal, "chrome"))
    colours = [(0.95, 0.3, 0.6), (0.3, 0.75, 0.85), (0.98, 0.8, 0.3), (0.6, 0.35, 0.9),
               (0.95, 0.55, 0.35), (0.35, 0.8, 0.5), (0.95, 0.95, 0.97)]
    for i, c in enumerate(colours):
        x = -0.72 + 0.24 * i
        long_dress = i % 2 == 0
        bottom = 0.55 if long_dress else 0.95
        dress = revolve("dress", [(0.14 if long_dress else 0.11, bottom),
                                  (0.09, 1.25), (0.07, 1.5), (0.02, 1.56)], 8)
        dress.data.transform(Matrix.Translation((x, 0, 0)) @ Matrix.Diagonal((0.45, 1, 1, 1)))
        parts.append(paint(dress, c, "garment%d" % i))
        parts.append(paint(limb("hanger", (x, 0, 1.55), (x, 0, 1.62), 0.01, 0.01, 4), metal,
                           "chrome"))
    return flat(join("ClothesRail", parts))


def rug():
    # A round rug with a pale border: the content tints its middle.
    inner = paint(revolve("inner", [(0.0, 0), (0.42, 0), (0.42, 0.02), (0.0, 0.02)], 24,
                          caps=False), (1, 1, 1), "rugMiddle")
    border = paint(revolve("border", [(0.42, 0), (0.5, 0), (0.5, 0.015), (0.42, 0.02)], 24,
                           caps=False), (1, 0.92, 0.75), "rugBorder")
    return flat(join("Rug", [inner, border]))


def build():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    made = [spectator(i, cheer) for i in range(len(LOOKS)) for cheer in (False, True)]
    made += [lamp_post(), mirror(), rail(), rug()]
    finish_unit_meshes(made, os.path.join(HERE, "set.txt"), FAR_ABOVE, FAR_TRIANGLES,
                       FAR_LEAST)


def export():
    export_glb(os.path.abspath(__file__), OUT)


if __name__ == "__main__":
    build()
    export()
