# The garments the figures wear, as meshes: six wigs and the ponytail, six make-up looks, six
# tops, six skirts, six shoes and the six earrings the make-up brings:
#   blender -b --factory-startup -P content/art/models/garments.py
# writes garments.glb beside this script (content/art/make.sh runs every art script), and
# garments.txt with each mesh's natural size and where its centre sits on its bone.
# Each garment is modelled on the regular figure (1.8 units tall) in the space of the bone it
# rides on - the head, the chest, the hips, the right foot - then filled into a unit box centred
# on its origin, the way the game sizes a model by its transform's scale; the game puts it back
# at the centre garments.txt gives, scaled to the figure's build.
# Axes while modelling: x to the figure's left-to-right, -y forward (the face), z up.
# Colours are the materials', baked into the vertices by the game's reader and tinted there by
# the piece's colour: a part meant to take the piece's colour is white.
# The skirts and tops also come skinned to the figures' rig (<name>Skin), with the body's blend
# shapes (Broad, Bust, Waist, Hips) carried onto them from the skin under them, so the game can
# give a worn one the weights of the body it is on.
import bpy, bmesh, math, os, random
from mathutils import Vector, Matrix
from mathutils.kdtree import KDTree
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # the kit beside it
from artkit import export_glb, fill_unit_box, join, material, new_object, paint, sha256, transformed
import figures  # the figures' rig, to skin the skirts to

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "garments.glb")

WHITE = (1, 1, 1)
SHADE = (0.82, 0.82, 0.82)
DARK = (0.07, 0.06, 0.08)
GOLD = (1.0, 0.82, 0.4)
BLUSH = (1.0, 0.72, 0.74)
SPOT = (0.3, 0.18, 0.1)
SOLE = (0.25, 0.2, 0.22)
PEARL = (1.0, 0.97, 0.93)
CRYSTAL = (0.85, 0.95, 1.0)

# The regular figure, in its bones' spaces (see content/art/Figure.cpp).
HEAD_C = Vector((0, 0, 0.11))          # the face's centre on the head bone
HEAD_R = Vector((0.11, 0.12, 0.135))   # its half-sizes


def smooth(obj, levels=0, shade=True):
    if levels:
        mod = obj.modifiers.new("subdivide", "SUBSURF")
        mod.levels = levels
        mod.render_levels = levels
    for p in obj.data.polygons:
        p.use_smooth = shade
    return obj


def rings_mesh(name, rings, closed=True, caps=False):
    """Quads between rings of points (each a list of (x, y, z)), bottom to top."""
    bm = bmesh.new()
    vr = [[bm.verts.new(p) for p in ring] for ring in rings]
    n = len(rings[0])
    for a, b in zip(vr, vr[1:]):
        for i in range(n if closed else n - 1):
            j = (i + 1) % n
            bm.faces.new((a[i], a[j], b[j], b[i]))
    if caps:
        bm.faces.new(list(reversed(vr[0])))
        bm.faces.new(vr[-1])
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    return new_object(name, bm)


def hoop(rx, ry, z, segments, cx=0.0, cy=0.0, wobble=None):
    pts = []
    for i in range(segments):
        a = 2 * math.pi * i / segments
        k = wobble(a) if wobble else 1.0
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a), z))
    return pts


def revolve(name, profile, segments, depth=1.0, caps=True, wobble=None):
    """A solid of revolution about Z from (radius, height) points, squashed in y by depth."""
    return rings_mesh(name, [hoop(r, r * depth, z, segments, wobble=wobble) for r, z in profile],
                      caps=caps)


def ellipsoid(name, centre, radii, u=16, v=10, rgb=WHITE, mat="white"):
    bm = bmesh.new()
    bmesh.ops.create_uvsphere(bm, u_segments=u, v_segments=v, radius=1)
    for vert in bm.verts:
        vert.co = Vector((vert.co.x * radii[0], vert.co.y * radii[1], vert.co.z * radii[2])) + \
            Vector(centre)
    return paint(new_object(name, bm), rgb, mat)


def blob(name, centre, radius, subdiv=1, rgb=WHITE, mat="white"):
    bm = bmesh.new()
    bmesh.ops.create_icosphere(bm, subdivisions=subdiv, radius=radius)
    bmesh.ops.translate(bm, verts=bm.verts, vec=Vector(centre))
    return paint(new_object(name, bm), rgb, mat)


def box(name, centre, size, rgb=WHITE, mat="white"):
    bm = bmesh.new()
    bmesh.ops.create_cube(bm, size=1)
    for vert in bm.verts:
        vert.co = Vector((vert.co.x * size[0], vert.co.y * size[1], vert.co.z * size[2])) + \
            Vector(centre)
    return paint(new_object(name, bm), rgb, mat)


def tube(name, points, radii, segments=8, rgb=WHITE, mat="white"):
    """A round tube along points (each with its radius), capped."""
    rings = []
    for i, p in enumerate(points):
        p = Vector(p)
        d = (Vector(points[min(i + 1, len(points) - 1)]) - Vector(points[max(i - 1, 0)]))
        d.normalize()
        side = d.cross(Vector((0, 0, 1)) if abs(d.z) < 0.9 else Vector((1, 0, 0)))
        side.normalize()
        up = side.cross(d)
        rings.append([tuple(p + radii[i] * (math.cos(a) * side + math.sin(a) * up))
                      for a in (2 * math.pi * k / segments for k in range(segments))])
    return paint(rings_mesh(name, rings, caps=True), rgb, mat)


def shell(obj, thickness):
    bm = bmesh.new()
    bm.from_mesh(obj.data)
    bmesh.ops.solidify(bm, geom=bm.faces, thickness=thickness)
    bm.to_mesh(obj.data)
    bm.free()
    return obj


def cut(obj, drop):
    """Deletes the faces whose centre `drop(centre)` is true."""
    bm = bmesh.new()
    bm.from_mesh(obj.data)
    bmesh.ops.delete(bm, geom=[f for f in bm.faces if drop(f.calc_center_median())],
                     context="FACES")
    bm.to_mesh(obj.data)
    bm.free()
    return obj


def faces_to(obj, pick, rgb, name):
    """Gives the faces whose centre `pick(centre)` is true a second material."""
    obj.data.materials.append(material(name, rgb))
    k = len(obj.data.materials) - 1
    for p in obj.data.polygons:
        if pick(p.center):
            p.material_index = k
    return obj


def on_face(x, z, out=0.004):
    """The point of the face's surface at x (across) and z (up), `out` in front of it."""
    dx = x / HEAD_R.x
    dz = (z - HEAD_C.z) / HEAD_R.z
    s = max(0.0, 1 - dx * dx - dz * dz)
    return Vector((x, -(HEAD_R.y * math.sqrt(s)) - out, z))


def face_patch(name, x0, x1, z0, z1, nx=6, nz=3, out=0.004, shape=None, rgb=WHITE, mat="white"):
    """A thin patch lying on the face over [x0, x1] x [z0, z1]; shape(u, v) may bend each
    point (u, v in 0..1) and returns (x, z)."""
    bm = bmesh.new()
    grid = []
    for j in range(nz + 1):
        row = []
        for i in range(nx + 1):
            u, v = i / nx, j / nz
            x, z = shape(u, v) if shape else (x0 + (x1 - x0) * u, z0 + (z1 - z0) * v)
            row.append(bm.verts.new(on_face(x, z, out)))
        grid.append(row)
    for j in range(nz):
        for i in range(nx):
            bm.faces.new((grid[j][i], grid[j][i + 1], grid[j + 1][i + 1], grid[j + 1][i]))
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    obj = new_object(name, bm)
    shell(obj, 0.002)
    return paint(obj, rgb, mat)


def mirrored(obj):
    """The object and its copy with x mirrored (for pairs on both sides)."""
    twin = obj.copy()
    twin.data = obj.data.copy()
    bpy.context.collection.objects.link(twin)
    twin.data.transform(Matrix.Diagonal((-1, 1, 1, 1)))
    twin.data.flip_normals()
    return [obj, twin]


# --- wigs, on the head bone -------------------------------------------------------------------

def cap(name, lo=0.1, fringe=0.19, r=1.1, u=24, v=14, open_face=True):
    """The crown every wig starts from: a shell over the skull, open for the face below the
    fringe line and for the neck below `lo`."""
    obj = ellipsoid(name, (0, 0.01, 0.12), (HEAD_R.x * r, HEAD_R.y * r, HEAD_R.z * r), u, v)
    return cut(obj, lambda c: c.z < lo or
               (open_face and c.y < -0.02 and c.z < fringe and abs(c.x) < 0.1))


def wig_bob():
    # A sleek chin-length bob: straight sides falling past the ears to the jaw, ends flicked
    # out, a straight fringe across the brow.
    bm = bmesh.new()
    bmesh.ops.create_uvsphere(bm, u_segments=24, v_segments=16, radius=1)
    for vt in bm.verts:
        x, y, z = vt.co
        if z < 0.15:  # below the temples the sides fall straight, then flare
            t = (0.15 - z) / 1.15
            k = 1.0 / max(0.3, math.sqrt(max(0.0, 1 - z * z))) if z > -0.7 else 1.6
            k = min(k, 1.0 + 0.55 * t)
            x, y = x * k, y * k
            z = 0.15 - t * 1.45 * 1.15
        vt.co = Vector((x * 0.125, y * 0.135 + 0.01, z * 0.15 + 0.12))
    obj = new_object("hair", bm)
    cut(obj, lambda c: c.z < 0.02 or (c.y < -0.03 and c.z < 0.185 and abs(c.x) < 0.095) or
        (c.y < 0.0 and c.z < 0.07 and abs(c.x) < 0.12))
    shell(obj, 0.012)
    paint(smooth(obj, 0), WHITE, "white")
    return join("WigBob", [obj])


def wig_waves():
    # Long waves: a crown parted in the middle, the hair falling in waves over the shoulders
    # and down the back, open in front of the face and neck.
    rings = []
    for k in range(22):
        z = 0.27 - k * 0.024
        t = max(0.0, (0.11 - z) / 0.36)
        top = max(0.0, 1 - ((z - 0.12) / 0.16) ** 2) if z > 0.12 else 1.0
        rx = (0.128 * math.sqrt(top) + 0.035 * t) if z > 0.12 else 0.13 + 0.03 * t
        ry = (0.138 * math.sqrt(top)) if z > 0.12 else 0.14 - 0.02 * t
        wav = lambda a, z=z, t=t: 1 + (0.09 * t + 0.02) * math.sin(z * 60 + 2 * math.cos(a))
        rings.append(hoop(max(rx, 0.02), max(ry, 0.02), z, 30, cy=0.015 + 0.03 * t, wobble=wav))
    obj = rings_mesh("hair", rings)
    cut(obj, lambda c: (c.y < -0.02 and c.z < 0.19 and abs(c.x) < 0.1) or
        (c.y < -0.05 and c.z < 0.03))
    shell(obj, 0.014)
    paint(smooth(obj, 0), WHITE, "white")
    part = box("part", (0, -0.04, 0.262), (0.006, 0.12, 0.004), SHADE, "shade")
    transformed(part, Matrix.Translation((0, 0, 0)))
    return join("WigWaves", [obj, part])


def wig_beehive():
    # A beehive: the hair swept up into a tall rounded hive over a smooth crown, a band at its
    # foot and two kiss curls by the ears.
    crown = paint(smooth(cap("crown", lo=0.08, fringe=0.2, r=1.08), 0), WHITE, "white")
    shell(crown, 0.01)
    hive = revolve("hive", [(0.02, 0.17), (0.1, 0.2), (0.13, 0.27), (0.135, 0.33), (0.12, 0.4),
                            (0.08, 0.45), (0.02, 0.47)], 16, depth=1.05)
    transformed(hive, Matrix.Translation((0, 0.025, 0)))
    paint(smooth(hive, 1), WHITE, "white")
    band = revolve("band", [(0.128, 0.225), (0.133, 0.24), (0.128, 0.255)], 24, depth=1.08,
                   caps=False)
    transformed(band, Matrix.Translation((0, 0.025, 0)))
    paint(band, SHADE, "shade")
    parts = [crown, hive, band]
    for c in mirrored(tube("curl", [(0.108, -0.03, 0.12), (0.118, -0.05, 0.08),
                                    (0.105, -0.07, 0.05), (0.09, -0.08, 0.055)],
                           [0.012, 0.014, 0.012, 0.008], 6)):
        parts.append(c)
    return join("WigBeehive", parts)


def wig_pageboy():
    # A pageboy: a rounded helmet of hair with a heavy blunt fringe down to the brows and the
    # ends rolled under all round at the jaw.
    crown = cap("crown", lo=0.045, fringe=0.17, r=1.14, u=28, v=16)
    shell(crown, 0.014)
    paint(smooth(crown, 0), WHITE, "white")
    roll = rings_mesh("roll", [
        [(math.cos(a) * (0.13 + 0.022 * math.cos(b)), 0.012 + math.sin(a) *
          (0.14 + 0.022 * math.cos(b)), 0.055 + 0.022 * math.sin(b))
         for a in (math.radians(-40 + 260 * i / 23) for i in range(24))]
        for b in (2 * math.pi * j / 8 for j in range(9))], closed=False)
    paint(smooth(roll, 0), WHITE, "white")
    fringe = rings_mesh("fringe", [hoop(0.125, 0.14, z, 20, cy=0.005) for z in (0.16, 0.23)],
                        caps=False)
    cut(fringe, lambda c: c.y > -0.06)
    shell(fringe, 0.012)
    paint(smooth(fringe, 0), SHADE, "shade")
    return join("WigPageboy", [crown, roll, fringe])


def wig_curls():
    # A short curly crop: a close crown covered in tight curls, a few falling on the brow.
    crown = paint(smooth(cap("crown", lo=0.07, fringe=0.2, r=1.05), 0), SHADE, "shade")
    parts = [crown]
    rnd = random.Random(7)
    golden = math.pi * (3 - math.sqrt(5))
    n = 70
    for i in range(n):
        z = 1 - (i / (n - 1)) * 1.35
        r = math.sqrt(max(0.0, 1 - z * z))
        a = golden * i
        p = Vector((math.cos(a) * r, math.sin(a) * r, z))
        pt = Vector((p.x * 0.125, p.y * 0.135 + 0.01, p.z * 0.15 + 0.125))
        if pt.z < 0.06 or (pt.y < -0.04 and pt.z < 0.19 and abs(pt.x) < 0.1):
            continue
        parts.append(blob("curl", tuple(pt), 0.027 + 0.01 * rnd.random(), 1))
    obj = join("WigCurls", parts)
    return smooth(obj, 0, shade=True)


def wig_afro():
    # An afro: a big round cloud of hair around the head, its surface lumpy, open for the face.
    bm = bmesh.new()
    bmesh.ops.create_icosphere(bm, subdivisions=3, radius=1)
    for vt in bm.verts:
        d = vt.co.normalized()
        lump = 1 + 0.05 * math.sin(9 * d.x + 3) * math.sin(8 * d.y + 1) * math.sin(9 * d.z) + \
            0.03 * math.sin(17 * d.x + 11 * d.z)
        vt.co = Vector((d.x * 0.215 * lump, d.y * 0.2 * lump + 0.025, d.z * 0.19 * lump + 0.16))
    obj = new_object("cloud", bm)
    cut(obj, lambda c: (c.y < -0.04 and c.z < 0.2 and abs(c.x) < 0.1) or c.z < 0.03 or
        (c.y < -0.1 and c.z < 0.12))
    shell(obj, 0.02)
    paint(smooth(obj, 0), WHITE, "white")
    return join("WigAfro", [obj])


def wig_ponytail():
    # A high ponytail: sleek hair drawn back from the face into a tie at the crown's back, the
    # tail swinging down behind the neck.
    crown = paint(smooth(cap("crown", lo=0.06, fringe=0.215, r=1.06), 0), WHITE, "white")
    shell(crown, 0.008)
    tie = revolve("tie", [(0.022, -0.012), (0.028, 0), (0.028, 0.016), (0.022, 0.028)], 12)
    transformed(tie, Matrix.Rotation(math.radians(-60), 4, "X"))
    transformed(tie, Matrix.Translation((0, 0.135, 0.21)))
    paint(tie, SHADE, "shade")
    pts = [(0, 0.15, 0.215), (0, 0.19, 0.2), (0, 0.215, 0.15), (0, 0.22, 0.08), (0, 0.205, 0.0),
           (0, 0.18, -0.07), (0.01, 0.16, -0.12)]
    tail = tube("tail", pts, [0.03, 0.045, 0.05, 0.045, 0.036, 0.022, 0.006], 10)
    smooth(tail, 1)
    return join("WigPonytail", [crown, tie, tail])


# --- make-up, on the head bone ----------------------------------------------------------------

def lips(style):
    # The upper lip with its bow and the fuller lower lip, over the mouth.
    w = 0.034 if style != "thin" else 0.03
    upper = face_patch("upper", 0, 0, 0, 0, nx=8, nz=2, out=0.006, shape=lambda u, v: (
        (u - 0.5) * 2 * w, 0.047 + v * 0.011 * (1 - (2 * u - 1) ** 2) ** 0.5 *
        (1 - 0.35 * math.exp(-((u - 0.5) * 9) ** 2))))
    lower = face_patch("lower", 0, 0, 0, 0, nx=8, nz=2, out=0.007, shape=lambda u, v: (
        (u - 0.5) * 2 * w * 0.92, 0.046 - (1 - v) * 0.014 * (1 - (2 * u - 1) ** 2) ** 0.5))
    return [upper, lower]


def lid(side, reach=0.0, lift=0.0, height=0.014, rgb=WHITE, mat="white"):
    # The shadow over an eye, from the lash line up to the brow bone; `reach` draws it out past
    # the eye's corner and `lift` sweeps that end up.
    cx = 0.048 * side
    return face_patch("lid", 0, 0, 0, 0, nx=6, nz=2, out=0.012, shape=lambda u, v: (
        cx + side * (-0.026 + (0.052 + reach) * u),
        0.14 + lift * u ** 2 + v * height * math.sin(math.pi * min(1.0, u * 1.1)) ** 0.5),
        rgb=rgb, mat=mat)


def liner(side, reach=0.012, lift=0.01, rgb=DARK, mat="dark"):
    # The lash line with its flick.
    cx = 0.048 * side
    return face_patch("liner", 0, 0, 0, 0, nx=6, nz=1, out=0.014, shape=lambda u, v: (
        cx + side * (-0.024 + (0.05 + reach) * u), 0.139 + lift * u ** 2 + v * (0.003 + 0.002 * u)),
        rgb=rgb, mat=mat)


def lashes(side, n=5, length=0.012):
    # A fan of lashes standing out from the lash line.
    bm = bmesh.new()
    for i in range(n):
        u = (i + 0.5) / n
        x = 0.048 * side + side * (-0.02 + 0.042 * u)
        root = on_face(x, 0.14, 0.016)
        tip = root + Vector((side * 0.004 * (u - 0.3), -0.006, length * (0.7 + 0.3 * math.sin(math.pi * u))))
        a = bm.verts.new(root + Vector((-0.002, 0, 0)))
        b = bm.verts.new(root + Vector((0.002, 0, 0)))
        c = bm.verts.new(tip)
        d = bm.verts.new(root + Vector((0, 0.002, 0)))
        bm.faces.new((a, b, c))
        bm.faces.new((b, d, c))
        bm.faces.new((d, a, c))
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    return paint(new_object("lashes", bm), DARK, "dark")


def blush(side, radius=0.022, rgb=BLUSH, mat="blush"):
    cx, cz = 0.066 * side, 0.085
    return face_patch("blush", 0, 0, 0, 0, nx=6, nz=6, out=0.003, shape=lambda u, v: (
        cx + radius * (u - 0.5) * 2 * math.cos((v - 0.5) * math.pi * 0.8),
        cz + radius * 0.7 * (v - 0.5) * 2), rgb=rgb, mat=mat)


def sparkle(centre, r):
    # A glitter fleck: a tiny flat-shaded tetrahedron.
    bm = bmesh.new()
    bmesh.ops.create_icosphere(bm, subdivisions=0, radius=r)
    bmesh.ops.translate(bm, verts=bm.verts, vec=Vector(centre))
    return paint(new_object("fleck", bm), GOLD, "gold")


def makeup(name, parts):
    obj = join(name, parts)
    return smooth(obj, 0, shade=True)


def makeup_ruby():
    # Ruby glam: full glossy lips and a soft wash of the same red on the lids, fine lashes.
    parts = lips("full")
    for s in (-1, 1):
        parts += [lid(s, 0.004, 0.003), liner(s, 0.006, 0.004), lashes(s, 5, 0.01),
                  blush(s, 0.018)]
    return makeup("MakeUpRubyGlam", parts)


def makeup_smoke():
    # A smoky eye: the colour blended wide and high over the lids, darkest at the lashes.
    parts = lips("thin")
    for s in (-1, 1):
        parts += [lid(s, 0.014, 0.006, 0.024), liner(s, 0.01, 0.005), lashes(s, 6, 0.013)]
    return makeup("MakeUpTealSmoke", parts)


def makeup_glitter():
    # Gold glitter: faceted lids that catch the light and flecks of gold over the cheekbones.
    parts = lips("full")
    rnd = random.Random(3)
    for s in (-1, 1):
        l = lid(s, 0.008, 0.004, 0.018)
        smooth(l, 0, shade=False)
        parts += [l, liner(s, 0.006, 0.003), lashes(s, 5, 0.011)]
        for i in range(9):
            x = 0.06 * s + s * rnd.uniform(-0.02, 0.025)
            z = 0.105 + rnd.uniform(-0.018, 0.012)
            parts.append(sparkle(on_face(x, z, 0.004), 0.0035))
    return makeup("MakeUpGoldGlitter", parts)


def makeup_wing():
    # A violet wing: bright lids with a long graphic flick of liner out to the temples.
    parts = lips("thin")
    for s in (-1, 1):
        parts += [lid(s, 0.02, 0.016, 0.016), liner(s, 0.03, 0.024), lashes(s, 5, 0.012)]
    return makeup("MakeUpVioletWing", parts)


def makeup_blush():
    # Coral blush: big rosy cheeks in the colour and lips to match, barely-there lids.
    parts = lips("full")
    for s in (-1, 1):
        parts += [blush(s, 0.03, WHITE, "white"), liner(s, 0.004, 0.002), lashes(s, 4, 0.009)]
    return makeup("MakeUpCoralBlush", parts)


def makeup_cat():
    # Midnight cat eye: heavy dark lids drawn to a sharp upswept point, long lashes.
    parts = lips("full")
    for s in (-1, 1):
        parts += [lid(s, 0.024, 0.026, 0.02), liner(s, 0.034, 0.03), lashes(s, 7, 0.017)]
    return makeup("MakeUpMidnightCat", parts)


# --- earrings, each one ear's, hung from its top ----------------------------------------------

def ear_stud():
    return smooth(join("EarStud", [blob("stud", (0, 0, 0), 0.5, 2)]), 0)


def ear_hoop():
    ring = rings_mesh("hoop", [[(math.cos(a) * (0.42 + 0.08 * math.cos(b)), 0.08 * math.sin(b),
                                 -0.42 + math.sin(a) * (0.42 + 0.08 * math.cos(b)))
                                for b in (2 * math.pi * j / 8 for j in range(8))]
                               for a in (2 * math.pi * i / 24 for i in range(25))])
    return smooth(paint(join("EarHoop", [ring]), WHITE, "white"), 0)


def ear_pearl():
    stud = blob("stud", (0, 0, 0), 0.12, 1, GOLD, "gold")
    link = box("link", (0, 0, -0.2), (0.04, 0.04, 0.3), GOLD, "gold")
    pearl = ellipsoid("pearl", (0, 0, -0.55), (0.22, 0.22, 0.26), 12, 8)
    return smooth(join("EarPearlDrop", [pearl, stud, link]), 0)


def ear_amethyst():
    bm = bmesh.new()
    top = bm.verts.new((0, 0, 0.3))
    bot = bm.verts.new((0, 0, -0.5))
    ring = [bm.verts.new((0.3 * math.cos(a), 0.3 * math.sin(a), 0)) for a in
            (2 * math.pi * i / 6 for i in range(6))]
    for i in range(6):
        j = (i + 1) % 6
        bm.faces.new((top, ring[i], ring[j]))
        bm.faces.new((ring[j], ring[i], bot))
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    gem = smooth(paint(new_object("gem", bm), WHITE, "white"), 0, shade=False)
    transformed(gem, Matrix.Translation((0, 0, -0.2)))
    stud = blob("stud", (0, 0, 0.2), 0.1, 1, GOLD, "gold")
    return join("EarAmethyst", [gem, stud])


def ear_tassel():
    capn = revolve("cap", [(0.05, 0.4), (0.16, 0.3), (0.18, 0.2)], 10)
    paint(capn, GOLD, "gold")
    parts = [capn]
    for i in range(10):
        a = 2 * math.pi * i / 10
        parts.append(tube("thread", [(0.13 * math.cos(a), 0.13 * math.sin(a), 0.2),
                                     (0.2 * math.cos(a), 0.2 * math.sin(a), -0.6)],
                          [0.04, 0.03], 4))
    return smooth(join("EarTassel", parts), 0)


def ear_cube():
    cube = box("cube", (0, 0, -0.3), (0.45, 0.45, 0.45))
    transformed(cube, Matrix.Translation((0, 0, 0.3)) @ Matrix.Rotation(math.radians(45), 4, "Z")
                @ Matrix.Translation((0, 0, -0.3)))
    stud = blob("stud", (0, 0, 0.15), 0.08, 1, GOLD, "gold")
    link = box("link", (0, 0, 0.02), (0.03, 0.03, 0.2), GOLD, "gold")
    return smooth(join("EarCube", [cube, stud, link]), 0, shade=False)


# --- tops, on the chest bone ------------------------------------------------------------------
# The regular torso fills x -0.21..0.21, y -0.12..0.12 (the bust standing out to -0.15) and z
# -0.1..0.26 on the chest bone; the waist below it narrows to 0.15 at z -0.2.

def torso_rings(profile, segments=28, front=0.0, wobble=None):
    """Hoops around the torso from (half-width, half-depth, z) points, the front pushed out by
    `front` at the bust's height."""
    rings = []
    for rx, ry, z in profile:
        pts = []
        for i in range(segments):
            a = 2 * math.pi * i / segments
            k = wobble(a, z) if wobble else 1.0
            x, y = rx * k * math.cos(a), ry * k * math.sin(a)
            if y < 0:  # the bust
                bz = max(0.0, 1 - ((z - 0.1) / 0.09) ** 2)
                bx = max(0.0, 1 - ((abs(x) - 0.075) / 0.08) ** 2)
                y -= front * bz * bx
            pts.append((x, y, z))
        rings.append(pts)
    return rings


def bust_cups(depth=0.055, rgb=WHITE, mat="white"):
    return [ellipsoid("cup", (0.075 * s, -0.105, 0.1), (0.072, depth, 0.06), 12, 8, rgb, mat)
            for s in (-1, 1)]


def top_corset():
    # A corset: a sweetheart line over the bust, boned panels pinched to the waist, laced down
    # the front.
    prof = [(0.15, 0.11, -0.22), (0.16, 0.115, -0.17), (0.18, 0.125, -0.08), (0.205, 0.13, 0.02),
            (0.215, 0.135, 0.1), (0.215, 0.135, 0.155)]
    rings = torso_rings(prof, 32, 0.04, wobble=lambda a, z: 1 + 0.02 * abs(math.sin(a * 8)))
    for p in range(len(rings[-1])):  # the sweetheart: two curves dipping to the middle
        x, y, z = rings[-1][p]
        if y < 0:
            z += 0.03 * math.sin(math.pi * min(1.0, abs(x) / 0.16)) - 0.015
        rings[-1][p] = (x, y, z)
    body = rings_mesh("body", rings)
    shell(body, 0.008)
    paint(smooth(body, 0), WHITE, "white")
    faces_to(body, lambda c: abs(c.x) < 0.018 and c.y < 0, SHADE, "shade")
    parts = [body]
    for k in range(7):  # the lacing
        z = -0.18 + k * 0.045
        for s in (-1, 1):
            bar = box("lace", (0, -0.13 - 0.003 * (1 - abs(z) / 0.2), z), (0.05, 0.006, 0.005),
                      DARK, "dark")
            transformed(bar, Matrix.Translation((0, -0.13, z)) @
                        Matrix.Rotation(math.radians(25 * s), 4, "Y") @
                        Matrix.Translation((0, 0.13, -z)))
            parts.append(bar)
    return join("TopCorset", parts)


def top_tube():
    # A tube top: one straight band of stretch fabric round the bust, ribbed across.
    prof = [(0.205 + 0.006 * (k % 2), 0.13 + 0.006 * (k % 2), 0.0 + k * 0.026) for k in range(7)]
    body = rings_mesh("body", torso_rings(prof, 32, 0.05))
    shell(body, 0.008)
    return join("TopTube", [paint(smooth(body, 0), WHITE, "white")])


def top_sequin():
    # A sequinned camisole: the whole body faceted, every facet catching the light at its own
    # angle, on two thin straps.
    rnd = random.Random(11)
    prof = [(0.175, 0.12, -0.2 + k * 0.034) for k in range(12)]
    rings = torso_rings([(rx + 0.03 * max(0, (z - 0.0) / 0.15) - 0.02 * max(0, -z / 0.2), ry, z)
                         for rx, ry, z in prof], 30, 0.05)
    bm = bmesh.new()
    vr = []
    for k, ring in enumerate(rings):
        row = []
        for i, p in enumerate(ring):
            a = 2 * math.pi * (i + 0.5 * (k % 2)) / len(ring)
            v = Vector(p)
            r = 1 + rnd.uniform(-0.03, 0.03)
            row.append(bm.verts.new((v.x * r, v.y * r, v.z + rnd.uniform(-0.004, 0.004))))
        vr.append(row)
    n = len(vr[0])
    for k, (a, b) in enumerate(zip(vr, vr[1:])):
        for i in range(n):
            j = (i + 1) % n
            bm.faces.new((a[i], a[j], b[i]))
            bm.faces.new((a[j], b[j], b[i]))
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    body = new_object("body", bm)
    shell(body, 0.006)
    paint(smooth(body, 0, shade=False), WHITE, "white")
    parts = [body]
    for s in (-1, 1):
        parts.append(tube("strap", [(0.09 * s, -0.13, 0.17), (0.1 * s, -0.1, 0.25),
                                    (0.1 * s, 0.0, 0.275), (0.1 * s, 0.1, 0.24),
                                    (0.09 * s, 0.125, 0.18)], [0.006] * 5, 4, SHADE, "shade"))
    return join("TopSequin", parts)


def top_peplum():
    # A peplum top: a fitted bodice with a boat neck and cap sleeves, and a flared ruffle
    # standing out from the waist over the hips.
    prof = [(0.16, 0.115, -0.2), (0.18, 0.125, -0.1), (0.205, 0.13, 0.02), (0.215, 0.135, 0.12),
            (0.215, 0.135, 0.2), (0.19, 0.12, 0.255)]
    body = rings_mesh("body", torso_rings(prof, 28, 0.05))
    shell(body, 0.008)
    paint(smooth(body, 0), WHITE, "white")
    frill = revolve("peplum", [(0.165, -0.19), (0.2, -0.23), (0.27, -0.29), (0.3, -0.31)], 32,
                    depth=0.75, caps=False, wobble=lambda a: 1 + 0.06 * math.sin(a * 10))
    shell(frill, 0.008)
    paint(smooth(frill, 0), WHITE, "white")
    parts = [body, frill]
    for s in (-1, 1):
        sl = ellipsoid("sleeve", (0.225 * s, 0, 0.195), (0.055, 0.07, 0.05), 12, 8)
        parts.append(sl)
    return join("TopPeplum", parts)


def top_bustier():
    # A halter bustier in leopard print: moulded cups over a boned bodice down to the waist,
    # the halter band rising from the cups in a V and tied behind the neck.
    prof = [(0.16, 0.115, -0.2), (0.17, 0.12, -0.12), (0.195, 0.13, -0.02), (0.21, 0.135, 0.07),
            (0.212, 0.135, 0.14)]
    body = rings_mesh("body", torso_rings(prof, 32, 0.045))
    shell(body, 0.008)
    paint(smooth(body, 0), WHITE, "white")
    parts = [body] + bust_cups(0.058)
    for s in (-1, 1):
        parts.append(tube("halter", [(0.1 * s, -0.15, 0.14), (0.07 * s, -0.12, 0.2),
                                     (0.045 * s, -0.07, 0.26), (0.03 * s, 0.0, 0.29),
                                     (0.005 * s, 0.05, 0.285)], [0.01] * 5, 6))
    obj = join("TopBustier", parts)
    rnd = random.Random(5)
    # The spots, scattered over the front and the back, each a few faces across.
    spots = [(rnd.uniform(-0.24, 0.24), rnd.uniform(-0.2, 0.17), rnd.choice((-1, 1)))
             for _ in range(90)]
    faces_to(obj, lambda c: any(math.hypot(c.x - x, c.z - z) < 0.022 and c.y * side > 0
                                for x, z, side in spots), SPOT, "spot")
    return obj


def top_puff():
    # A pearl blouse: loose over the body with a round collar, a placket of pearl buttons and
    # big puffed sleeves at the shoulders.
    prof = [(0.2, 0.14, -0.22), (0.205, 0.14, -0.12), (0.215, 0.14, 0.0), (0.225, 0.145, 0.12),
            (0.225, 0.145, 0.2), (0.17, 0.12, 0.25), (0.08, 0.075, 0.275)]
    body = rings_mesh("body", torso_rings(prof, 28, 0.04))
    shell(body, 0.008)
    paint(smooth(body, 0), WHITE, "white")
    collar = revolve("collar", [(0.085, 0.265), (0.11, 0.255), (0.12, 0.25)], 20, depth=0.9,
                     caps=False)
    cut(collar, lambda c: c.y > 0.02)
    shell(collar, 0.006)
    paint(collar, SHADE, "shade")
    parts = [body, collar]
    for k in range(5):
        z = -0.18 + k * 0.085
        parts.append(blob("button", on_torso(z), 0.011, 1, PEARL, "pearl"))
    for s in (-1, 1):
        parts.append(ellipsoid("sleeve", (0.255 * s, 0, 0.17), (0.085, 0.09, 0.085), 14, 10))
        parts.append(revolve("cuff", [(0.058, 0.07), (0.062, 0.085)], 12).copy()
                     if False else ellipsoid("cuff", (0.26 * s, 0, 0.085), (0.06, 0.06, 0.018),
                                             12, 6, SHADE, "shade"))
    return join("TopPuff", parts)


def on_torso(z):
    bz = max(0.0, 1 - ((z - 0.1) / 0.09) ** 2)
    return (0, -0.145 - 0.0 * bz - 0.008, z)


# --- skirts, on the hips bone -----------------------------------------------------------------
# The pelvis fills x -0.185..0.185 (at the fullest hips), y -0.115..0.115 and z -0.12..0.08 on
# the hips bone; the thighs below it stand 0.1 either side of the middle, the knees at z -0.48,
# the floor at z -0.95.

def skirt_mini():
    # A metallic mini: a short straight skirt just covering the hips, with a wide belt.
    body = revolve("body", [(0.215, -0.2), (0.205, -0.1), (0.195, 0.0), (0.19, 0.07)], 32,
                   depth=0.68, caps=False)
    shell(body, 0.008)
    paint(smooth(body, 0), WHITE, "white")
    belt = revolve("belt", [(0.195, 0.045), (0.2, 0.055), (0.2, 0.085), (0.195, 0.095)], 32,
                   depth=0.68, caps=False)
    paint(belt, SHADE, "shade")
    buckle = box("buckle", (0, -0.138, 0.07), (0.05, 0.012, 0.036), GOLD, "gold")
    return join("SkirtMini", [body, belt, buckle])


def skirt_pleated():
    # A pleated flare: a skater skirt falling from the waistband in deep knife pleats.
    n = 48
    rings = []
    for r, z in [(0.19, 0.07), (0.215, -0.02), (0.27, -0.12), (0.33, -0.22), (0.37, -0.3)]:
        t = (0.07 - z) / 0.37
        rings.append([((r + 0.03 * t * (1 if i % 2 else -1)) * math.cos(2 * math.pi * i / n),
                       (r + 0.03 * t * (1 if i % 2 else -1)) * 0.72 * math.sin(2 * math.pi * i / n),
                       z) for i in range(n)])
    body = rings_mesh("body", rings)
    shell(body, 0.008)
    smooth(body, 0, shade=False)
    paint(body, WHITE, "white")
    band = revolve("band", [(0.192, 0.05), (0.197, 0.06), (0.197, 0.09), (0.192, 0.1)], 32,
                   depth=0.7, caps=False)
    paint(band, SHADE, "shade")
    return join("SkirtPleated", [body, band])


def skirt_tutu():
    # A tutu: layer on layer of stiff tulle standing straight out from the hips, their edges cut
    # in points.
    parts = []
    for k, (r, z) in enumerate([(0.4, -0.05), (0.37, -0.08), (0.34, -0.11)]):
        rings = []
        n = 40
        for t in (0.0, 1.0):
            rr = 0.19 + (r - 0.19) * t
            rings.append([((rr + t * 0.03 * (i % 2)) * math.cos(2 * math.pi * (i + 0.5 * k) / n),
                           (rr + t * 0.03 * (i % 2)) * 0.85 * math.sin(2 * math.pi * (i + 0.5 * k) / n),
                           z + 0.04 * (1 - t) - 0.02 * t * (i % 2)) for i in range(n)])
        layer = rings_mesh("layer", rings)
        shell(layer, 0.006)
        parts.append(paint(smooth(layer, 0), WHITE if k != 1 else SHADE,
                           "white" if k != 1 else "shade"))
    body = revolve("body", [(0.2, -0.12), (0.195, 0.0), (0.19, 0.08)], 32, depth=0.66, caps=False)
    shell(body, 0.006)
    parts.append(paint(body, WHITE, "white"))
    return join("SkirtTutu", parts)


def skirt_pencil():
    # A pencil skirt: snug over the hips, straight down to just below the knee, a slit up the
    # back and a high waistband.
    body = revolve("body", [(0.205, -0.56), (0.215, -0.4), (0.225, -0.2), (0.215, -0.05),
                            (0.19, 0.1)], 32, depth=0.72, caps=False)
    cut(body, lambda c: c.y > 0.1 and abs(c.x) < 0.02 and c.z < -0.42)
    shell(body, 0.008)
    paint(smooth(body, 0), WHITE, "white")
    band = revolve("band", [(0.19, 0.07), (0.195, 0.08), (0.195, 0.11), (0.19, 0.12)], 32,
                   depth=0.72, caps=False)
    paint(band, SHADE, "shade")
    return join("SkirtPencil", [body, band])


def skirt_mermaid():
    # A mermaid gown: close over the hips and thighs to the knee, where it flares into a full
    # ruffled fishtail on the floor.
    body = revolve("body", [(0.42, -0.94), (0.36, -0.86), (0.26, -0.72), (0.22, -0.55),
                            (0.225, -0.35), (0.225, -0.15), (0.205, 0.0), (0.19, 0.1)], 36,
                   depth=0.78, caps=False,
                   wobble=None)
    bm = bmesh.new()
    bm.from_mesh(body.data)
    for v in bm.verts:  # the flounce ripples
        if v.co.z < -0.6:
            a = math.atan2(v.co.y, v.co.x)
            k = 1 + 0.1 * ((-0.6 - v.co.z) / 0.34) * math.sin(a * 9)
            v.co.x *= k
            v.co.y *= k
    bm.to_mesh(body.data)
    bm.free()
    shell(body, 0.008)
    paint(smooth(body, 0), WHITE, "white")
    seam = revolve("seam", [(0.23, -0.6), (0.235, -0.585)], 36, depth=0.78, caps=False)
    paint(seam, SHADE, "shade")
    return join("SkirtMermaid", [body, seam])


def skirt_ballgown():
    # A ballgown: a full A-line of tiered skirts from a fitted waist to the floor.
    rings = []
    for r, z in [(0.19, 0.1), (0.22, 0.0), (0.3, -0.15), (0.4, -0.35), (0.48, -0.6),
                 (0.54, -0.85), (0.56, -0.94)]:
        rings.append(hoop(r, r * 0.82, z, 40,
                          wobble=lambda a, z=z: 1 + 0.035 * max(0, -z) * math.sin(a * 12)))
    body = rings_mesh("body", rings)
    shell(body, 0.008)
    paint(smooth(body, 0), WHITE, "white")
    parts = [body]
    for r, z in [(0.39, -0.34), (0.47, -0.59)]:
        tier = revolve("tier", [(r + 0.005, z - 0.012), (r + 0.022, z), (r + 0.01, z + 0.015)], 40,
                       depth=0.82, caps=False)
        parts.append(paint(tier, SHADE, "shade"))
    sash = revolve("sash", [(0.196, 0.06), (0.2, 0.075), (0.2, 0.11), (0.196, 0.12)], 32,
                   depth=0.82, caps=False)
    parts.append(paint(sash, SHADE, "shade"))
    parts.append(ellipsoid("bow", (0, 0.17, 0.085), (0.07, 0.025, 0.04), 10, 6, SHADE, "shade"))
    return join("SkirtBallgown", parts)


# --- shoes, on the right foot bone (the left shoe is the game's mirror) ------------------------
# The foot fills x -0.045..0.045, y 0.06 (heel) .. -0.16 (toe) and z -0.05..0.01; the floor is
# at z -0.06.

def sole_at(t, lift=0.0):
    """Along the foot from heel (t 0) to toe (t 1): y, underside height, half-width."""
    y = 0.065 - 0.235 * t
    z = -0.052 + lift * max(0.0, 1 - t / 0.6) ** 1.5
    w = 0.028 + 0.022 * math.sin(math.pi * min(1.0, 0.25 + t * 0.85)) ** 0.6
    return y, z, w


def sole(lift=0.0, thick=0.008, point=0.0, steps=14, rgb=SOLE, mat="sole"):
    rings = []
    for i in range(steps + 1):
        t = i / steps
        y, z, w = sole_at(t, lift)
        y -= point * t ** 3
        w *= 1 - 0.8 * (point / 0.04) * max(0.0, (t - 0.75) / 0.25) if point else 1
        rings.append([(-w, y, z), (w, y, z), (w, y, z + thick), (-w, y, z + thick)])
    return paint(rings_mesh("sole", rings, caps=True), rgb, mat)


def upper(lift=0.0, vamp=0.55, cup=0.3, toe_h=0.05, open_back=False, point=0.0, steps=14,
          around=10):
    """The shell over the foot: a toe box from `vamp` on, a heel cup up to `cup`."""
    rings = []
    for i in range(steps + 1):
        t = i / steps
        y, z, w = sole_at(t, lift)
        y -= point * t ** 3
        w *= 1 - 0.8 * (point / 0.04) * max(0.0, (t - 0.75) / 0.25) if point else 1
        h = toe_h * (1 - max(0.0, (t - 0.8) / 0.2) ** 2 * 0.6) if t >= vamp else 0.03
        rings.append([(1.15 * w * math.cos(math.pi * j / around), y,
                       z + 0.006 + h * math.sin(math.pi * j / around)) for j in range(around + 1)])
    bm = bmesh.new()
    vr = [[bm.verts.new(p) for p in r] for r in rings]
    for i, (a, b) in enumerate(zip(vr, vr[1:])):
        t = (i + 0.5) / steps
        if t < vamp and not (t < cup and not open_back):
            continue
        for j in range(around):
            bm.faces.new((a[j], a[j + 1], b[j + 1], b[j]))
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    obj = new_object("upper", bm)
    shell(obj, 0.004)
    return paint(smooth(obj, 0), WHITE, "white")


def heel(y, top_r, bot_r, z0, z1, rgb=WHITE, mat="white", segments=8):
    h = revolve("heel", [(bot_r, z0), (top_r, z1)], segments)
    transformed(h, Matrix.Translation((0, y, 0)))
    return paint(h, rgb, mat)


def shoe_pump():
    # A classic pump: a closed toe, a low-cut vamp and a heel cup, on a slim mid heel.
    return join("ShoePump", [upper(0.02, 0.5, 0.32, 0.045), sole(0.02),
                             heel(0.05, 0.012, 0.007, -0.085, -0.03, SOLE, "sole")])


def shoe_platform():
    # A platform: a thick sole under the whole foot, a chunky block heel and an ankle strap.
    parts = [upper(0.0, 0.5, 0.2, 0.05), sole(0.0, 0.028, 0, rgb=GOLD, mat="gold")]
    parts[1].data.transform(Matrix.Translation((0, 0, -0.026)))
    parts.append(box("block", (0, 0.045, -0.08), (0.05, 0.04, 0.03), GOLD, "gold"))
    strap = revolve("strap", [(0.05, 0.0), (0.05, 0.012)], 14, depth=1.1, caps=False)
    transformed(strap, Matrix.Translation((0, 0.02, 0.01)))
    parts.append(shell(paint(strap, WHITE, "white"), 0.004))
    return join("ShoePlatform", parts)


def shoe_stiletto():
    # A stiletto: a needle-thin high heel, a long pointed toe and a deep-cut vamp.
    return join("ShoeStiletto", [upper(0.03, 0.6, 0.3, 0.04, point=0.04), sole(0.03, 0.006, 0.04),
                                 heel(0.055, 0.009, 0.003, -0.1, -0.025, SOLE, "sole", 6)])


def shoe_boot():
    # A knee boot: the foot and a shaft up the shin to below the knee, glittering in facets.
    rnd = random.Random(2)
    rings = []
    for k, z in enumerate([-0.045, 0.0, 0.06, 0.13, 0.2, 0.27, 0.33]):
        r = 0.06 if z < 0.2 else 0.065
        rings.append(hoop(r * (1 + rnd.uniform(-0.03, 0.03)), r * 1.05, z, 14, cy=0.005))
    shaft = rings_mesh("shaft", rings)
    shell(shaft, 0.005)
    paint(smooth(shaft, 0, shade=False), WHITE, "white")
    parts = [shaft, upper(0.0, 0.0, 1.0, 0.065), sole(0.0, 0.01),
             heel(0.05, 0.02, 0.016, -0.09, -0.04, SOLE, "sole")]
    smooth(parts[1], 0, shade=False)
    cuffr = revolve("cuff", [(0.068, 0.31), (0.072, 0.335)], 14, depth=1.05, caps=False)
    transformed(cuffr, Matrix.Translation((0, 0.005, 0)))
    parts.append(paint(cuffr, SHADE, "shade"))
    return join("ShoeBoot", parts)


def shoe_mule():
    # A mule: backless, the foot slipped under a closed vamp with a pearl on it, on a low
    # kitten heel.
    return join("ShoeMule", [upper(0.012, 0.48, 0.0, 0.05, open_back=True), sole(0.012),
                             heel(0.05, 0.01, 0.006, -0.07, -0.04, SOLE, "sole"),
                             blob("pearl", (0, -0.075, 0.0), 0.013, 1, PEARL, "pearl")])


def shoe_crystal():
    # Crystal sandals: a clear faceted wedge sole, crossed straps over the toes and round the
    # ankle, a crystal on the front strap.
    wedge_rings = []
    for i in range(8):
        t = i / 7
        y, z, w = sole_at(t * 0.75)
        wedge_rings.append([(-w, y, -0.09), (w, y, -0.09), (w, y, z), (-w, y, z)])
    wedge = rings_mesh("wedge", wedge_rings, caps=True)
    paint(smooth(wedge, 0, shade=False), CRYSTAL, "crystal")
    parts = [wedge, sole(0.025, 0.008, rgb=CRYSTAL, mat="crystal")]
    for y, tilt in ((-0.09, 20), (-0.05, -20)):
        s = revolve("strap", [(0.045, -0.005), (0.045, 0.006)], 12, caps=False)
        cut(s, lambda c: c.z < -0.01)
        transformed(s, Matrix.Rotation(math.radians(90), 4, "Y"))
        transformed(s, Matrix.Diagonal((1, 0.35, 1.05, 1)))
        transformed(s, Matrix.Rotation(math.radians(tilt), 4, "Z"))
        transformed(s, Matrix.Translation((0, y, -0.04)))
        parts.append(shell(paint(s, WHITE, "white"), 0.003))
    ank = revolve("ankle", [(0.048, 0.0), (0.048, 0.01)], 14, depth=1.1, caps=False)
    transformed(ank, Matrix.Translation((0, 0.02, 0.015)))
    parts.append(shell(paint(ank, WHITE, "white"), 0.003))
    gem = blob("gem", (0, -0.105, -0.005), 0.012, 0, CRYSTAL, "crystal")
    parts.append(smooth(gem, 0, shade=False))
    return join("ShoeCrystal", parts)


# --- the lot ----------------------------------------------------------------------------------

# Each mesh with the bone it is modelled on.
MAKERS = [
    ("head", wig_bob), ("head", wig_waves), ("head", wig_beehive), ("head", wig_pageboy),
    ("head", wig_curls), ("head", wig_afro), ("head", wig_ponytail),
    ("head", makeup_ruby), ("head", makeup_smoke), ("head", makeup_glitter),
    ("head", makeup_wing), ("head", makeup_blush), ("head", makeup_cat),
    ("ear", ear_stud), ("ear", ear_hoop), ("ear", ear_pearl), ("ear", ear_amethyst),
    ("ear", ear_tassel), ("ear", ear_cube),
    ("chest", top_corset), ("chest", top_tube), ("chest", top_sequin), ("chest", top_peplum),
    ("chest", top_bustier), ("chest", top_puff),
    ("hips", skirt_mini), ("hips", skirt_pleated), ("hips", skirt_tutu), ("hips", skirt_pencil),
    ("hips", skirt_mermaid), ("hips", skirt_ballgown),
    ("rightFoot", shoe_pump), ("rightFoot", shoe_platform), ("rightFoot", shoe_stiletto),
    ("rightFoot", shoe_boot), ("rightFoot", shoe_mule), ("rightFoot", shoe_crystal),
]


# How much of a thigh's swing each skirt's hem takes: a snug cut all of it, so the legs never
# come through; a full one less, hanging from the hips as cloth would.
SKIRT_SWING = {"SkirtMini": 1.0, "SkirtPencil": 1.0, "SkirtMermaid": 0.85, "SkirtPleated": 0.9,
               "SkirtTutu": 0.8, "SkirtBallgown": 0.6}


def smoothstep(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


def skinned(obj, rig, bone, weigh, body):
    """A copy of a garment (modelled on `bone`) at the rig's own size, its vertices weighed to
    the rig's bones by weigh(copy), shaped as the body is (see follow_body) and bound to it.
    Named as the garment with "Skin" after it."""
    skin = bpy.data.objects.new(obj.name + "Skin", obj.data.copy())
    skin.data.name = skin.name
    skin["skin_of"] = obj.name
    bpy.context.collection.objects.link(skin)
    head = next(h for name, _, h, _ in figures.BONES if name == bone)
    skin.data.transform(Matrix.Translation(figures.B(head)))
    weigh(skin)
    follow_body(skin, body)
    figures.bind(skin, rig)
    return skin


# The body's blend shapes a worn garment takes too, so a wide-hipped or muscled build does not
# come through a skirt and a thin waist does not leave a top standing off it: the game gives the
# garment the weights of the body it is worn on.
BODY_SHAPES = ("Broad", "Bust", "Waist", "Hips")
# A garment's point takes the skin's shape in full within FOLLOW_NEAR of the skin, fading to
# none at FOLLOW_FAR (a ballgown's hem, a tutu's rim: cloth the body does not touch stays).
FOLLOW_NEAR, FOLLOW_FAR = 0.06, 0.15
# A shape moving no point of a garment further than this is left off it.
SHAPE_LEAST = 0.001


def body_shapes(rig):
    """The figures' body as figures.py makes it, read as its rest points with each shape's
    offset there, the arms' points apart from the rest's; the body itself is removed again."""
    made = figures.build_skin(rig)
    body = figures.shape_body(made[0], rig)
    keys = body.data.shape_keys.key_blocks
    arms = {g.index for g in body.vertex_groups if "Arm" in g.name or "Hand" in g.name}
    points = {True: [], False: []}
    for i, v in enumerate(body.data.vertices):
        on_arm = sum(g.weight for g in v.groups if g.group in arms) > 0.5
        points[on_arm].append((v.co.copy(), [keys[n].data[i].co - v.co for n in BODY_SHAPES]))
    for o in made:
        mesh = o.data
        bpy.data.objects.remove(o)
        bpy.data.meshes.remove(mesh)
    found = {}
    for on_arm, pts in points.items():
        tree = KDTree(len(pts))
        for i, (co, _) in enumerate(pts):
            tree.insert(co, i)
        tree.balance()
        found[on_arm] = (tree, pts)
    return found


def follow_body(skin, body):
    """Shape keys on a skinned garment matching the body's (body from body_shapes): each point
    moves as the skin nearest it does, averaged over the skin within a reach that grows with
    the distance (so a point between the thighs takes both, and a shell's two sides move
    alike), fading out with the distance from FOLLOW_NEAR to FOLLOW_FAR. A point on an upper
    arm (a sleeve) follows the arms' skin, any other the trunk's and the legs'."""
    on_arm = {g.index for g in skin.vertex_groups if "Arm" in g.name}
    offsets = [[Vector() for _ in skin.data.vertices] for _ in BODY_SHAPES]
    for i, v in enumerate(skin.data.vertices):
        arm = min(1.0, sum(g.weight for g in v.groups if g.group in on_arm))
        for part, share in ((True, arm), (False, 1 - arm)):
            tree, pts = body[part]
            near = tree.find(v.co)[2]
            share *= 1 - smoothstep((near - FOLLOW_NEAR) / (FOLLOW_FAR - FOLLOW_NEAR))
            if share <= 0:
                continue
            reach = 0.02 + 0.5 * near
            total, moved = 0.0, [Vector() for _ in BODY_SHAPES]
            for _, j, d in tree.find_range(v.co, near + reach):
                w = (1 - (d - near) / reach) ** 2
                total += w
                for k, offset in enumerate(pts[j][1]):
                    moved[k] += w * offset
            for k in range(len(BODY_SHAPES)):
                offsets[k][i] += moved[k] * (share / total)
    skin.shape_key_add(name="Basis")
    for k, name in enumerate(BODY_SHAPES):
        if max(o.length for o in offsets[k]) < SHAPE_LEAST:
            continue
        key = skin.shape_key_add(name=name, from_mix=False)
        for i, v in enumerate(skin.data.vertices):
            key.data[i].co = v.co + offsets[k][i]


def skirt_weights(skin):
    """The waist on the hips, going down onto the thigh of its side (the middle shared by
    both), so the hem swings with the legs in a walk."""
    hips = figures.BONES[0][2]
    groups = {n: skin.vertex_groups.new(name=n) for n in ("hips", "leftUpperLeg", "rightUpperLeg")}
    swing = SKIRT_SWING[skin["skin_of"]]
    for v in skin.data.vertices:
        x, y, _ = figures.G(v.co)
        # From the hip joints (0.05 under the hips bone) to a quarter of a thigh below them.
        legs = swing * smoothstep((hips[1] - 0.05 - y) / 0.22)
        right = smoothstep(0.5 + x / 0.14)  # the game's left is -x
        groups["hips"].add([v.index], 1 - legs, "REPLACE")
        if legs * (1 - right) > 0:
            groups["leftUpperLeg"].add([v.index], legs * (1 - right), "REPLACE")
        if legs * right > 0:
            groups["rightUpperLeg"].add([v.index], legs * right, "REPLACE")


# The tops with sleeves, and where a sleeve starts going with its upper arm: from the blouse's
# side (0.2 out of the middle) to the sleeve's outer half (0.25), above the armpit.
SLEEVED = {"TopPuff"}
SLEEVE_FROM, SLEEVE_TO, ARMPIT = 0.2, 0.25, 1.3


def top_weights(skin):
    """Weighed as the body's trunk is (figures.weigh over the trunk's own parts), so a top bends
    with the spine exactly as the skin under it does; a sleeve goes onto its upper arm."""
    parts, caps = figures.body_parts()
    trunk = ("hips", "spine", "chest", "neck")
    figures.weigh(skin, [p for p in parts if p[0] in trunk], [c for c in caps if c[0] in trunk])
    if skin["skin_of"] not in SLEEVED:
        return
    groups = {g.index: g for g in skin.vertex_groups}
    arms = {s: skin.vertex_groups[s + "UpperArm"] for s in ("left", "right")}
    for v in skin.data.vertices:
        x, y, _ = figures.G(v.co)
        arm = smoothstep((abs(x) - SLEEVE_FROM) / (SLEEVE_TO - SLEEVE_FROM)) * \
            smoothstep((y - ARMPIT) / 0.05)
        if arm <= 0:
            continue
        for g in list(v.groups):
            groups[g.group].add([v.index], g.weight * (1 - arm), "REPLACE")
        arms["left" if x < 0 else "right"].add([v.index], arm, "REPLACE")


def build():
    """Builds every garment in a fresh scene; each object (named as its mesh) carries its
    natural size, its centre on its bone and its bone as custom properties. The skirts and the
    tops come a second time skinned to the figures' rig (see skinned)."""
    bpy.ops.wm.read_factory_settings(use_empty=True)
    rig = figures.build_rig()
    body = body_shapes(rig)
    made = []
    for bone, make in MAKERS:
        obj = make()
        bpy.context.view_layer.objects.active = obj
        for mod in list(obj.modifiers):
            bpy.ops.object.modifier_apply(modifier=mod.name)
        if bone == "hips":
            made.append(skinned(obj, rig, "hips", skirt_weights, body))
        elif bone == "chest":
            made.append(skinned(obj, rig, "chest", top_weights, body))
        vs = [v.co for v in obj.data.vertices]
        lo = Vector((min(v.x for v in vs), min(v.y for v in vs), min(v.z for v in vs)))
        hi = Vector((max(v.x for v in vs), max(v.y for v in vs), max(v.z for v in vs)))
        size, centre = hi - lo, (hi + lo) / 2
        obj.data.transform(Matrix.Translation(-centre))
        obj.data.transform(Matrix.Diagonal((1 / size.x, 1 / size.y, 1 / size.z, 1)))
        obj["natural"] = tuple(size)
        obj["centre"] = tuple(centre)
        obj["bone"] = bone
        made.append(obj)
    return made


def export():
    # The skinned skirts and tops are bound to the figures' rig: the art check asks for this model again
    # when figures.py changes.
    bpy.context.scene["uses_sha256"] = "content/art/models/figures.py " + sha256(figures.__file__)
    # The garments' blend shapes only widen and narrow them a little: their offsets alone.
    export_glb(os.path.abspath(__file__), OUT, morph_normals=False)
    # garments.txt: each mesh's bone, natural size and centre as the game sees them (x, y up,
    # z forward) and its triangles.
    lines = []
    for obj in bpy.context.scene.objects:
        if obj.type != "MESH" or "natural" not in obj:
            continue  # the rig and the skinned garments are at the rig's size
        s, c = obj["natural"], obj["centre"]
        lines.append("%s %s %.4f %.4f %.4f %.4f %.4f %.4f %d" % (
            obj.name, obj["bone"], s[0], s[2], s[1], c[0], c[2], -c[1],
            sum(len(p.vertices) - 2 for p in obj.data.polygons)))
    with open(os.path.join(HERE, "garments.txt"), "w") as f:
        f.write("# mesh  bone  natural width height depth  centre x y z  triangles\n" +
                "\n".join(lines) + "\n")


if __name__ == "__main__":
    build()
    export()
