# The characters' body, one figure family for the player, the rivals, the judges, the
# photographer and the home model, skinned to the game's rig:
#   blender -b --factory-startup -P content/art/models/figures.py
# writes figures.glb beside this script (content/art/make.sh runs every art script), with
# figures.txt listing each mesh's triangles, joints and blend shapes.
# Unlike the other models these are not in a unit box: a skinned mesh is authored at the rig's
# own size, a 1.8-unit tall figure standing on the floor, its bones named and placed exactly
# where content/art/Figure.cpp stands the regular build's bones (the game mirrors x, so the
# figure's left, -x in the game, is +x here, and it faces -y, the game's +z). The game poses the
# mesh from those bones, so every build and clip of the rig moves it.
#   FigureSkin  the body: a union of rounded parts remeshed into one smooth surface, with hands
#               (fingers suggested) and ears; white, so the content tints it the figure's skin.
#               Blend shapes: Broad (the muscled build), Bust, Waist, Hips.
#   FigureSkinFar  the same body's cage before its subdivision, a quarter of the triangles, for
#               a figure far from the camera (the renderer picks it by the figure's size on screen).
#   FigureFace  eyes, lashes, brows, lips and the mouth, in their own colours. Blend shapes:
#               Smile, Blink, Surprise.
#   HairShort, HairBun, HairLong  hair pieces on the head, white for the content's colour.
import bpy, bmesh, math, os
from mathutils import Vector, Matrix
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # the kit beside it
from artkit import export_glb, join, material

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "figures.glb")

# The body's quads before its one subdivision (about 5.5k triangles after, with the hands 6.5k).
TRUNK_FACES = 950
ARM_FACES = 90
WHITE = (1, 1, 1)
EYE_WHITE = (0.96, 0.96, 0.95)
IRIS = (0.28, 0.17, 0.1)
PUPIL = (0.03, 0.02, 0.02)
LASH = (0.08, 0.05, 0.05)
BROW = (0.22, 0.13, 0.08)
LIPS = (0.78, 0.33, 0.38)
MOUTH = (0.25, 0.05, 0.08)

# The rig's bones in the game's axes (x left-negative, y up, z forward), head to tail: the
# positions are Figure.cpp's BoneOffset summed for the regular build.
BONES = [
    ("hips", None, (0, 0.95, 0), (0, 1.07, 0)),
    ("spine", "hips", (0, 1.07, 0), (0, 1.27, 0)),
    ("chest", "spine", (0, 1.27, 0), (0, 1.47, 0)),
    ("neck", "chest", (0, 1.47, 0), (0, 1.57, 0)),
    ("head", "neck", (0, 1.57, 0), (0, 1.82, 0)),
    ("leftUpperArm", "chest", (-0.21, 1.43, 0), (-0.21, 1.14, 0)),
    ("leftLowerArm", "leftUpperArm", (-0.21, 1.14, 0), (-0.21, 0.88, 0)),
    ("leftHand", "leftLowerArm", (-0.21, 0.88, 0), (-0.21, 0.74, 0)),
    ("rightUpperArm", "chest", (0.21, 1.43, 0), (0.21, 1.14, 0)),
    ("rightLowerArm", "rightUpperArm", (0.21, 1.14, 0), (0.21, 0.88, 0)),
    ("rightHand", "rightLowerArm", (0.21, 0.88, 0), (0.21, 0.74, 0)),
    ("leftUpperLeg", "hips", (-0.1, 0.9, 0), (-0.1, 0.47, 0)),
    ("leftLowerLeg", "leftUpperLeg", (-0.1, 0.47, 0), (-0.1, 0.06, 0)),
    ("leftFoot", "leftLowerLeg", (-0.1, 0.06, 0), (-0.1, 0.02, 0.16)),
    ("rightUpperLeg", "hips", (0.1, 0.9, 0), (0.1, 0.47, 0)),
    ("rightLowerLeg", "rightUpperLeg", (0.1, 0.47, 0), (0.1, 0.06, 0)),
    ("rightFoot", "rightLowerLeg", (0.1, 0.06, 0), (0.1, 0.02, 0.16)),
]


def B(p):
    """A point in the game's axes as Blender's."""
    return Vector((-p[0], -p[2], p[1]))


def G(v):
    """A Blender point in the game's axes."""
    return (-v.x, v.z, -v.y)


def ellipsoid(centre, radii, segments=16, rings=10, tilt=(0, 0, 0)):
    """An ellipsoid mesh object at a game-axes centre with game-axes radii."""
    bm = bmesh.new()
    bmesh.ops.create_uvsphere(bm, u_segments=segments, v_segments=rings, radius=1)
    bmesh.ops.scale(bm, vec=(radii[0], radii[2], radii[1]), verts=bm.verts)
    if tilt != (0, 0, 0):
        rot = Matrix.Rotation(math.radians(tilt[0]), 4, "X") @ \
            Matrix.Rotation(math.radians(tilt[1]), 4, "Z") @ Matrix.Rotation(math.radians(tilt[2]), 4, "Y")
        bmesh.ops.transform(bm, matrix=rot, verts=bm.verts)
    bmesh.ops.translate(bm, vec=B(centre), verts=bm.verts)
    me = bpy.data.meshes.new("part")
    bm.to_mesh(me)
    bm.free()
    obj = bpy.data.objects.new("part", me)
    bpy.context.collection.objects.link(obj)
    return obj


def capsule(a, b, ra, rb, segments=16):
    """A tapered capsule between two game-axes points: a cone with a ball at each end."""
    bm = bmesh.new()
    A, Bb = B(a), B(b)
    axis = Bb - A
    bmesh.ops.create_cone(bm, cap_ends=True, segments=segments, radius1=ra, radius2=rb,
                          depth=axis.length)
    rot = Vector((0, 0, 1)).rotation_difference(axis.normalized()).to_matrix().to_4x4()
    bmesh.ops.transform(bm, matrix=Matrix.Translation((A + Bb) / 2) @ rot, verts=bm.verts)
    for c, r in ((A, ra), (Bb, rb)):
        ball = bmesh.ops.create_uvsphere(bm, u_segments=segments, v_segments=segments // 2,
                                         radius=r)
        bmesh.ops.translate(bm, vec=c, verts=ball["verts"])
    me = bpy.data.meshes.new("part")
    bm.to_mesh(me)
    bm.free()
    obj = bpy.data.objects.new("part", me)
    bpy.context.collection.objects.link(obj)
    return obj


# The body's rounded parts, each with the bone it moves with: game-axes centre and radii.
def body_parts():
    """(bone, centre, radii) ellipsoids and (bone, a, b, ra, rb) capsules, in game axes."""
    parts = [
        ("head", (0, 1.688, -0.005), (0.1, 0.122, 0.11)),
        ("head", (0, 1.635, 0.02), (0.068, 0.06, 0.08)),  # jaw and chin
        ("head", (0, 1.668, 0.104), (0.014, 0.026, 0.02)),  # nose
        ("chest", (0, 1.37, -0.005), (0.148, 0.15, 0.096)),
        ("chest", (0, 1.44, -0.01), (0.14, 0.06, 0.075)),  # the shoulders' line
        ("spine", (0, 1.2, 0), (0.125, 0.14, 0.088)),
        ("hips", (0, 0.98, 0), (0.138, 0.12, 0.098)),
        ("hips", (-0.06, 0.94, -0.035), (0.08, 0.08, 0.07)),
        ("hips", (0.06, 0.94, -0.035), (0.08, 0.08, 0.07)),
    ]
    caps = [("neck", (0, 1.45, -0.008), (0, 1.63, -0.012), 0.045, 0.042)]
    for side, prefix in ((-1, "left"), (1, "right")):
        x = 0.21 * side
        parts += [
            (prefix + "UpperArm", (x * 0.93, 1.425, -0.005), (0.052, 0.048, 0.048)),  # shoulder
            ("head", (0.098 * side, 1.675, 0.0), (0.014, 0.03, 0.02)),  # ear
            (prefix + "Foot", (0.1 * side, 0.035, 0.06), (0.038, 0.032, 0.095)),
        ]
        caps += [
            (prefix + "UpperArm", (x, 1.4, 0), (x, 1.13, 0), 0.048, 0.04),
            (prefix + "LowerArm", (x, 1.13, 0), (x, 0.87, 0), 0.038, 0.029),
            (prefix + "UpperLeg", (0.095 * side, 0.86, 0), (0.1 * side, 0.49, 0.005), 0.083, 0.05),
            (prefix + "LowerLeg", (0.1 * side, 0.45, -0.005), (0.1 * side, 0.3, -0.012), 0.048, 0.047),
            (prefix + "LowerLeg", (0.1 * side, 0.3, -0.012), (0.1 * side, 0.08, 0), 0.047, 0.03),
            (prefix + "Foot", (0.1 * side, 0.07, -0.005), (0.1 * side, 0.04, 0.12), 0.032, 0.028),
        ]
    return parts, caps


def capsule_distance(p, a, b, ra, rb):
    """Roughly how far outside a tapered capsule p lies (negative inside)."""
    pa, ba = Vector(p) - Vector(a), Vector(b) - Vector(a)
    t = max(0.0, min(1.0, pa.dot(ba) / ba.dot(ba)))
    return (pa - ba * t).length - (ra + (rb - ra) * t)


def hand_parts(side, prefix):
    """A relaxed hand hanging at the side: palm, four fingers, a thumb to the front."""
    x = 0.21 * side
    parts = [(prefix + "Hand", (x, 0.835, 0), (0.016, 0.045, 0.037), (0, 0, 0))]
    for i, z in enumerate((-0.024, -0.008, 0.008, 0.024)):
        length = (0.026, 0.032, 0.034, 0.03)[i]
        parts.append((prefix + "Hand", (x + 0.004 * side, 0.79 - length * 0.8, z),
                      (0.0085, length, 0.0085), (-8 * side * 0, 0, 0)))
    parts.append((prefix + "Hand", (x - 0.004 * side, 0.81, 0.035), (0.009, 0.024, 0.009),
                  (0, 0, 0)))
    return parts


def weigh(obj, parts, caps):
    """Each vertex to the bones of the parts it lies on or nearest, blended over a narrow band."""
    groups = {name: obj.vertex_groups.get(name) or obj.vertex_groups.new(name=name)
              for name, *_ in BONES}
    for v in obj.data.vertices:
        p = Vector(G(v.co))
        best = {}
        for bone, c, r in parts:
            q = Vector(((p[0] - c[0]) / r[0], (p[1] - c[1]) / r[1], (p[2] - c[2]) / r[2]))
            d = (q.length - 1) * min(r)
            best[bone] = min(best.get(bone, 1e9), d)
        for bone, a, b, ra, rb in caps:
            best[bone] = min(best.get(bone, 1e9), capsule_distance(p, a, b, ra, rb))
        dmin = min(best.values())
        w = {b: math.exp(-(d - dmin) / 0.012) for b, d in best.items()}
        top = sorted(w.items(), key=lambda kv: -kv[1])[:4]
        top = [(b, x) for b, x in top if x > 0.03]
        total = sum(x for _, x in top)
        for b, x in top:
            groups[b].add([v.index], x / total, "REPLACE")


def rigid(obj, bone):
    g = obj.vertex_groups.new(name=bone)
    g.add([v.index for v in obj.data.vertices], 1.0, "REPLACE")


def smooth_shade(obj):
    for p in obj.data.polygons:
        p.use_smooth = True


def apply(obj, mod):
    bpy.context.view_layer.objects.active = obj
    bpy.ops.object.modifier_apply(modifier=mod.name)


def paint(obj, rgb, name):
    obj.data.materials.clear()
    obj.data.materials.append(material(name, rgb))
    return obj


def shape_key(obj, name, move):
    """A blend shape moving each vertex (game axes in, game axes out) by move(p) -> offset."""
    if not obj.data.shape_keys:
        obj.shape_key_add(name="Basis")
    key = obj.shape_key_add(name=name)
    arms = {g.index for g in obj.vertex_groups if "Arm" in g.name or "Hand" in g.name}
    for i, v in enumerate(obj.data.vertices):
        on_arm = sum(g.weight for g in v.groups if g.group in arms)
        d = move(G(v.co), on_arm)
        key.data[i].co = v.co + Vector((-d[0], -d[2], d[1]))


def falloff(p, c, radius):
    d = math.dist(p, c)
    return max(0.0, 1 - d / radius) ** 2


def build_rig():
    arm = bpy.data.armatures.new("rig")
    rig = bpy.data.objects.new("rig", arm)
    bpy.context.collection.objects.link(rig)
    bpy.context.view_layer.objects.active = rig
    bpy.ops.object.mode_set(mode="EDIT")
    for name, parent, head, tail in BONES:
        b = arm.edit_bones.new(name)
        b.head, b.tail = B(head), B(tail)
        if parent:
            b.parent = arm.edit_bones[parent]
    bpy.ops.object.mode_set(mode="OBJECT")
    return rig


def bind(obj, rig):
    obj.parent = rig
    mod = obj.modifiers.new("rig", "ARMATURE")
    mod.object = rig


def surface(obj, faces):
    """One surface from overlapping parts: a fine voxel remesh, softened, then an even quad
    cage of about `faces` quads over it."""
    remesh = obj.modifiers.new("remesh", "REMESH")
    remesh.mode = "VOXEL"
    remesh.voxel_size = 0.006
    apply(obj, remesh)
    soften = obj.modifiers.new("soften", "SMOOTH")
    soften.factor = 0.5
    soften.iterations = 4
    apply(obj, soften)
    bpy.context.view_layer.objects.active = obj
    bpy.ops.object.select_all(action="DESELECT")
    obj.select_set(True)
    bpy.ops.object.quadriflow_remesh(target_faces=faces, use_preserve_sharp=False,
                                     use_mesh_symmetry=False, seed=7)
    return obj


def build_skin(rig):
    parts, caps = body_parts()
    # The arms are surfaced apart from the trunk, so they swing free of the sides however low
    # the cage's count; the shoulder caps overlap the trunk and hide the join.
    def arm(bone):
        return "Arm" in bone
    groups = [([p for p in parts if not arm(p[0])], [c for c in caps if not arm(c[0])], TRUNK_FACES)]
    for side in ("left", "right"):
        groups.append(([p for p in parts if p[0].startswith(side) and arm(p[0])],
                       [c for c in caps if c[0].startswith(side) and arm(c[0])], ARM_FACES))
    surfaces = []
    for ps, cs, faces in groups:
        pieces = [ellipsoid(c, r, 20, 12) for _, c, r in ps]
        pieces += [capsule(a, b, ra, rb) for _, a, b, ra, rb in cs]
        # Weighed by its own parts alone, so the trunk never follows an arm nor an arm the hips.
        s = surface(join("FigureSkin", pieces), faces)
        weigh(s, ps, cs)
        surfaces.append(s)
    cage = join("FigureSkin", surfaces)
    # The cage as it is draws the figure far away; subdivided once, near.
    far = cage.copy()
    far.data = cage.data.copy()
    bpy.context.collection.objects.link(far)
    far.name = far.data.name = "FigureSkinFar"
    rounded = cage.modifiers.new("rounded", "SUBSURF")
    rounded.levels = 1
    apply(cage, rounded)
    hands = []
    for side, prefix in ((-1, "left"), (1, "right")):
        hands += hand_parts(side, prefix)
    meshes = []
    for name, obj, segments in (("FigureSkin", cage, (10, 6)), ("FigureSkinFar", far, (6, 4))):
        for bone, c, r, tilt in hands:
            piece = ellipsoid(c, r, segments[0], segments[1], tilt)
            rigid(piece, bone)
            obj = join(name, [obj, piece])
        paint(obj, WHITE, "skin")
        smooth_shade(obj)
        meshes.append(obj)
    return meshes


def shape_body(body, rig):
    def broad(p, on_arm):
        x, y, z = p
        if on_arm > 0:  # arms thicker about their bones, set wider
            ax = 0.21 if x > 0 else -0.21
            return ((x - ax) * 0.6 * on_arm + ax * 0.08, 0, z * 0.6 * on_arm)
        if 1.0 < y < 1.55:  # chest and back fuller, shoulders wider
            k = falloff((0, y, 0), (0, 1.35, 0), 0.3)
            return (x * 0.25 * k, 0, z * 0.18 * k)
        if 0.45 < y < 0.9:  # thighs
            ax = 0.1 if x > 0 else -0.1
            return ((x - ax) * 0.25, 0, z * 0.25)
        return (0, 0, 0)

    def bust(p, on_arm):
        x, y, z = p
        if z <= 0.02 or on_arm > 0:
            return (0, 0, 0)
        k = max(falloff(p, (0.07, 1.36, 0.08), 0.085), falloff(p, (-0.07, 1.36, 0.08), 0.085))
        return (x * 0.1 * k, -0.01 * k, 0.05 * k)

    def waist(p, on_arm):
        x, y, z = p
        if on_arm > 0:
            return (0, 0, 0)
        k = max(0.0, 1 - abs(y - 1.16) / 0.13)
        return (-x * 0.2 * k, 0, -z * 0.1 * k)

    def hips(p, on_arm):
        x, y, z = p
        k = max(0.0, 1 - abs(y - 0.92) / 0.17)
        if on_arm > 0:
            k = 0
        return (x * 0.2 * k, 0, -0.015 * k if z < 0 else 0)

    for name, move in (("Broad", broad), ("Bust", bust), ("Waist", waist), ("Hips", hips)):
        shape_key(body, name, move)
    bind(body, rig)
    return body


# The face's features: (material, colour, centre, radii).
def face_parts():
    parts = []
    for side in (-1, 1):
        x = 0.04 * side
        parts += [
            ("eye", EYE_WHITE, (x, 1.695, 0.086), (0.021, 0.015, 0.014)),
            ("iris", IRIS, (x, 1.695, 0.097), (0.0105, 0.0115, 0.005)),
            ("pupil", PUPIL, (x, 1.695, 0.1015), (0.005, 0.0055, 0.0015)),
            ("lash", LASH, (x, 1.708, 0.094), (0.024, 0.0035, 0.008)),
            ("brow", BROW, (0.043 * side, 1.73, 0.096), (0.026, 0.0055, 0.009)),
        ]
    parts += [
        ("lips", LIPS, (0, 1.626, 0.1), (0.026, 0.0065, 0.01)),
        ("lips", LIPS, (0, 1.615, 0.098), (0.022, 0.0075, 0.011)),
        ("mouth", MOUTH, (0, 1.62, 0.096), (0.019, 0.0012, 0.008)),
    ]
    return parts


def build_face(rig):
    objs = []
    for name, rgb, c, r in face_parts():
        o = ellipsoid(c, r, 10, 6)
        paint(o, rgb, name)
        o["feature"] = name
        objs.append(o)
    # Remember which vertices belong to which feature by position (the join keeps no names).
    face = join("FigureFace", objs)
    rigid(face, "head")
    smooth_shade(face)
    feats = face_parts()

    def which(p):
        best, bd = None, 1e9
        for name, _, c, r in feats:
            q = ((p[0] - c[0]) / r[0]) ** 2 + ((p[1] - c[1]) / r[1]) ** 2 + ((p[2] - c[2]) / r[2]) ** 2
            if q < bd:
                best, bd = (name, c, r), q
        return best

    def smile(p):
        name, c, r = which(p)
        x, y, z = p
        if name in ("lips", "mouth"):
            return (x * 0.12, 9.0 * x * x - 0.001, -3 * x * x)
        if name in ("eye", "iris", "pupil", "lash"):
            return (0, (c[1] - y) * 0.25 - 0.001, 0)  # a happy squint
        if name == "brow":
            return (0, 0.003, 0)
        return (0, 0, 0)

    def blink(p):
        name, c, r = which(p)
        x, y, z = p
        if name in ("eye", "iris", "pupil"):
            return (0, (c[1] - y) * 0.88 + 0.005, (c[2] - z) * 0.3 if name != "eye" else 0)
        if name == "lash":
            return (0, -0.009, 0.002)
        if name == "brow":
            return (0, -0.002, 0)
        return (0, 0, 0)

    def surprise(p):
        name, c, r = which(p)
        x, y, z = p
        if name == "brow":
            return (0, 0.012, 0)
        if name in ("eye", "iris", "pupil", "lash"):
            return (0, (y - c[1]) * 0.25 + (0.004 if name == "lash" else 0), 0)
        if name == "lips":
            up = 1 if c[1] > 1.62 else -1
            return (-x * 0.25, 0.006 * up if up > 0 else -0.011, 0)
        if name == "mouth":
            return (-x * 0.3, (y - c[1]) * 9.0 - 0.002, 0)
        return (0, 0, 0)

    for name, move in (("Smile", smile), ("Blink", blink), ("Surprise", surprise)):
        shape_key(face, name, lambda p, on_arm, move=move: move(p))
    bind(face, rig)
    return face


def cap(centre, radii, front_line, back_line, segments=14, rings=9):
    """A cap of hair over the skull: a closed ellipsoid whose points below the hairline (its
    height in front and behind) are drawn into the head, so the hair's edge is where its
    surface meets the skin, then rounded by one subdivision."""
    o = ellipsoid(centre, radii, segments, rings)
    c = B(centre)
    for v in o.data.vertices:
        x, y, z = G(v.co)
        t = max(-1.0, min(1.0, z / radii[2]))  # 1 at the front, -1 behind
        line = back_line + (front_line - back_line) * (t + 1) / 2
        if y < line:
            v.co = c + (v.co - c) * 0.82
    rounded = o.modifiers.new("rounded", "SUBSURF")
    rounded.levels = 1
    apply(o, rounded)
    return o


def hair_piece(name, objs, rig):
    hair = join(name, objs)
    rigid(hair, "head")
    paint(hair, WHITE, "hair")
    smooth_shade(hair)
    bind(hair, rig)
    return hair


def build_hair(rig):
    head = (0, 1.69, -0.008)
    radii = (0.108, 0.133, 0.122)
    short = [cap(head, radii, 1.785, 1.6),
             ellipsoid((0, 1.79, 0.075), (0.065, 0.026, 0.05), 10, 6, (25, 0, 0))]  # a quiff
    bun = [cap(head, radii, 1.782, 1.6), ellipsoid((0, 1.79, -0.085), (0.05, 0.05, 0.048), 12, 8)]
    long = [cap(head, radii, 1.778, 1.56),
            ellipsoid((0, 1.52, -0.07), (0.105, 0.17, 0.045), 14, 9),  # down the back
            ellipsoid((-0.09, 1.6, 0.0), (0.026, 0.1, 0.045), 10, 6),  # locks beside the face
            ellipsoid((0.09, 1.6, 0.0), (0.026, 0.1, 0.045), 10, 6)]
    return [hair_piece("HairShort", short, rig), hair_piece("HairBun", bun, rig),
            hair_piece("HairLong", long, rig)]


def build():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    rig = build_rig()
    meshes = [shape_body(b, rig) for b in build_skin(rig)] + [build_face(rig)] + build_hair(rig)
    lines = []
    for o in meshes:
        tris = sum(len(p.vertices) - 2 for p in o.data.polygons)
        keys = [k.name for k in o.data.shape_keys.key_blocks[1:]] if o.data.shape_keys else []
        lines.append("%-10s %6d  %s" % (o.name, tris, " ".join(keys) or "-"))
    with open(os.path.join(HERE, "figures.txt"), "w") as f:
        f.write("# mesh  triangles  blend shapes (every mesh is skinned to the rig's bones:\n"
                "# " + " ".join(n for n, *_ in BONES) + ")\n" + "\n".join(lines) + "\n")


def export():
    export_glb(os.path.abspath(__file__), OUT)


if __name__ == "__main__":
    build()
    export()
