# The runway's pick-ups, the gem, the spill and the glow ring under a pick-up, as meshes:
#   blender -b --factory-startup -P content/art/models/pickups.py
# writes pickups.glb beside this script (content/art/make.sh runs every art script). Each mesh
# fills a unit box centred on its origin, the way the game sizes a model by its transform's
# scale; pickups.txt beside it lists each mesh's natural proportions for the content to keep.
# Colours are the materials', baked into the vertices by the game's reader and tinted there by
# the object's material: a mesh meant to take the content's colour is white.
import bpy, bmesh, math, os
from mathutils import Vector, Matrix
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # the kit beside it
from artkit import (export_glb, finish_unit_meshes, join, material, new_object, paint,
                    transformed)

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "pickups.glb")
# Meshes of at least FAR_ABOVE triangles get a "<name>Far" copy of about FAR_TRIANGLES (never
# under FAR_LEAST of the full one) for the game to draw where they show small.
FAR_ABOVE, FAR_TRIANGLES, FAR_LEAST = 600, 400, 0.12

WHITE = (1, 1, 1)
GOLD = (0.95, 0.72, 0.28)
LIPSTICK = (0.86, 0.06, 0.26)
SOLE = (0.3, 0.2, 0.25)
WATER = (0.55, 0.85, 1.0)
HAIR = (1.0, 0.8, 0.25)
SKIN = (0.97, 0.9, 0.86)


def smooth(obj, levels=1, shade=True):
    if levels:
        mod = obj.modifiers.new("subdivide", "SUBSURF")
        mod.levels = levels
        mod.render_levels = levels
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


# --- the garments, each as it floats on the runway ------------------------------------------

def wig():
    # A golden bob on a mannequin head: the crown, the sides falling to the chin with their ends
    # flicked out, a fringe cut straight across the brow, and the pale head showing the face.
    bm = bmesh.new()
    bmesh.ops.create_uvsphere(bm, u_segments=20, v_segments=14, radius=0.5)
    for v in bm.verts:
        v.co.z *= 1.05
        if v.co.z < -0.1:  # the sides fall straight, then flare at the ends
            t = min(1, (-0.1 - v.co.z) / 0.4)
            k = 1 + 0.25 * t * t
            v.co.x *= k
            v.co.y *= k
            v.co.z = -0.1 - (-0.1 - v.co.z) * 0.9
    cut = [f for f in bm.faces
           if f.calc_center_median().z < -0.42 or
           (f.calc_center_median().y < -0.2 and f.calc_center_median().z < 0.14 and
            abs(f.calc_center_median().x) < 0.34)]
    bmesh.ops.delete(bm, geom=cut, context="FACES")
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    bmesh.ops.solidify(bm, geom=bm.faces, thickness=0.06)
    hair = paint(smooth(new_object("hair", bm), 1), HAIR, "hair")
    bm = bmesh.new()
    bmesh.ops.create_uvsphere(bm, u_segments=16, v_segments=12, radius=0.4)
    for v in bm.verts:
        v.co.z *= 1.15
        v.co.y *= 0.95
        v.co.z -= 0.06
    head = paint(smooth(new_object("head", bm), 0), SKIN, "mannequin")
    return join("PickupWig", [hair, head])


def makeup():
    # A lipstick: a gold case, a collar, and the red bullet cut at a slant.
    case = paint(revolve("case", [(0.2, -0.5), (0.22, -0.46), (0.22, 0.0), (0.2, 0.04)], 16),
                 GOLD, "gold")
    collar = paint(revolve("collar", [(0.17, 0.04), (0.17, 0.14)], 16), GOLD, "gold")
    bullet = revolve("bullet", [(0.15, 0.14), (0.15, 0.38), (0.13, 0.48)], 16)
    bm = bmesh.new()
    bm.from_mesh(bullet.data)
    for v in bm.verts:  # the slanted tip
        if v.co.z > 0.4:
            v.co.z = 0.36 + 0.14 * (v.co.x + 0.15) / 0.3
    bm.to_mesh(bullet.data)
    bm.free()
    paint(bullet, LIPSTICK, "lipstick")
    obj = join("PickupMakeUp", [case, collar, bullet])
    return smooth(obj, 0)


def top():
    # A crop top with puffed short sleeves and a scoop neck: a flattened body tube, two sleeves.
    body = revolve("body", [(0.29, -0.42), (0.27, -0.2), (0.28, 0.0), (0.33, 0.2),
                            (0.33, 0.28), (0.2, 0.36)], 16, caps=False)
    transformed(body, Matrix.Diagonal((1.0, 0.62, 1.0, 1)))
    parts = [body]
    for side in (-1, 1):
        sleeve = revolve("sleeve", [(0.1, -0.12), (0.14, -0.05), (0.15, 0.05), (0.11, 0.12)], 12)
        transformed(sleeve, Matrix.Rotation(math.radians(70 * side), 4, "Y"))
        transformed(sleeve, Matrix.Translation((0.38 * side, 0, 0.2)))
        parts.append(sleeve)
    obj = join("PickupTop", parts)
    bm = bmesh.new()
    bm.from_mesh(obj.data)
    bmesh.ops.solidify(bm, geom=bm.faces, thickness=0.03)
    bm.to_mesh(obj.data)
    bm.free()
    return paint(smooth(obj, 1), WHITE, "top")


def skirt():
    # A pleated skater skirt: a waistband over a flare whose hem zigzags in box pleats.
    segments = 32
    bm = bmesh.new()
    rings = []
    for k, (r, z) in enumerate([(0.22, 0.3), (0.26, 0.2), (0.36, 0.0), (0.48, -0.25),
                                 (0.56, -0.4)]):
        ring = []
        for i in range(segments):
            a = 2 * math.pi * i / segments
            pleat = (0.035 * k) * (1 if i % 2 else -1)
            ring.append(bm.verts.new(((r + pleat) * math.cos(a), (r + pleat) * math.sin(a), z)))
        rings.append(ring)
    for a, b in zip(rings, rings[1:]):
        for i in range(segments):
            j = (i + 1) % segments
            bm.faces.new((a[i], a[j], b[j], b[i]))
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    bmesh.ops.solidify(bm, geom=bm.faces, thickness=0.03)
    flare = new_object("flare", bm)
    band = paint(revolve("band", [(0.235, 0.28), (0.24, 0.3), (0.24, 0.38), (0.235, 0.4)], 24),
                 GOLD, "gold")
    obj = join("PickupSkirt", [paint(flare, WHITE, "skirt"), band])
    return smooth(obj, 0, shade=True)


def shoes():
    # A stiletto pump from the side: a thin sole arched from the raised heel down to the ball and
    # flat to the pointed toe, a toe box, a heel cup, the opening between, and the spike heel.
    def sole_at(t):  # t from the heel's back (0) to the toe (1): x, height, half-width
        x = -0.5 + t
        z = 0.42 * max(0, 1 - t / 0.62) ** 1.7
        w = 0.05 + 0.075 * math.sin(math.pi * min(1, t * 1.05)) ** 0.7
        return x, z, w

    steps = 16
    bm = bmesh.new()
    prev = None
    for i in range(steps + 1):
        x, z, w = sole_at(i / steps)
        row = [bm.verts.new((x, -w, z)), bm.verts.new((x, w, z)),
               bm.verts.new((x, w, z + 0.035)), bm.verts.new((x, -w, z + 0.035))]
        if prev:
            for k in range(4):
                bm.faces.new((prev[k], prev[(k + 1) % 4], row[(k + 1) % 4], row[k]))
        else:
            bm.faces.new(row)
        prev = row
    bm.faces.new(list(reversed(prev)))
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    sole = paint(new_object("sole", bm), SOLE, "sole")
    # The upper: a shell over the sole's front (toe box) and back (heel cup), open between.
    bm = bmesh.new()
    around = 10
    rings = []
    for i in range(steps + 1):
        t = i / steps
        x, z, w = sole_at(t)
        toe = max(0, (t - 0.55) / 0.45)
        cup = max(0, (0.22 - t) / 0.22)
        h = 0.035 + 0.13 * math.sin(math.pi * min(1, toe * 1.15)) ** 0.6 + 0.16 * cup ** 0.5
        ring = [bm.verts.new((x, (w + 0.012) * math.cos(math.pi * j / around),
                              z + 0.03 + h * math.sin(math.pi * j / around)))
                for j in range(around + 1)]
        rings.append(ring)
    for i, (a, b) in enumerate(zip(rings, rings[1:])):
        t = (i + 0.5) / steps
        if 0.24 < t < 0.56:
            continue  # where the foot goes in
        for j in range(around):
            bm.faces.new((a[j], a[j + 1], b[j + 1], b[j]))
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    bmesh.ops.solidify(bm, geom=bm.faces, thickness=0.015)
    upper = paint(smooth(new_object("upper", bm), 1), WHITE, "shoe")
    heel = paint(revolve("heel", [(0.016, 0.0), (0.022, 0.24), (0.05, 0.43)], 8), SOLE, "sole")
    transformed(heel, Matrix.Translation((-0.44, 0, 0)))
    return join("PickupShoes", [upper, sole, heel])


# --- the runway's other things ----------------------------------------------------------------

def gem():
    # A brilliant cut: a flat table, a faceted crown and a pointed pavilion, eight-sided.
    bm = bmesh.new()
    sides = 8
    table = [bm.verts.new((0.22 * math.cos(a), 0.22 * math.sin(a), 0.32))
             for a in (2 * math.pi * i / sides for i in range(sides))]
    girdle = [bm.verts.new((0.5 * math.cos(a), 0.5 * math.sin(a), 0.1))
              for a in (2 * math.pi * (i + 0.5) / sides for i in range(sides))]
    tip = bm.verts.new((0, 0, -0.5))
    bm.faces.new(table)
    for i in range(sides):
        j = (i + 1) % sides
        bm.faces.new((table[i], girdle[i], table[j]))
        bm.faces.new((table[j], girdle[i], girdle[j]))
        bm.faces.new((girdle[i], tip, girdle[j]))
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    obj = paint(new_object("PickupGem", bm), WHITE, "gemCut")
    return smooth(obj, 0, shade=False)


def puddle():
    # A spilt drink: a flat, lobed pool with a few splashes beside it.
    bm = bmesh.new()
    segments = 28
    centre = bm.verts.new((0, 0, 0.03))
    rim = []
    for i in range(segments):
        a = 2 * math.pi * i / segments
        r = 0.42 + 0.06 * math.sin(3 * a) + 0.04 * math.sin(5 * a + 1.0)
        rim.append(bm.verts.new((r * math.cos(a), r * math.sin(a), 0)))
    for i in range(segments):
        bm.faces.new((centre, rim[i], rim[(i + 1) % segments]))
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    pool = new_object("pool", bm)
    parts = [pool]
    for (x, y, s) in [(0.42, 0.22, 0.05), (-0.36, -0.3, 0.04), (0.1, -0.46, 0.035)]:
        drop = revolve("drop", [(s, 0), (s * 0.8, 0.012), (0.0, 0.02)], 8, caps=True)
        transformed(drop, Matrix.Translation((x, y, 0)))
        parts.append(drop)
    obj = join("SpillPuddle", parts)
    return paint(smooth(obj, 0), WATER, "water")


def glow_ring():
    # The ring a pick-up turns over: a flat band, brightest at its inner edge.
    obj = revolve("GlowRing", [(0.3, 0), (0.5, 0), (0.5, 0.04), (0.3, 0.04)], 32, caps=False)
    return paint(smooth(obj, 0), WHITE, "glow")


def build():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    made = [wig(), makeup(), top(), skirt(), shoes(), gem(), puddle(), glow_ring()]
    finish_unit_meshes(made, os.path.join(HERE, "pickups.txt"), FAR_ABOVE, FAR_TRIANGLES,
                       FAR_LEAST)


def export():
    export_glb(os.path.abspath(__file__), OUT)


if __name__ == "__main__":
    build()
    export()
