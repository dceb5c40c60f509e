# What every model script here builds with: materials, meshes from bmesh, joins, the unit box the
# game sizes models by with the lighter far copies beside, and the export. A model script imports it, and its output records this
# file's SHA-256 beside its own (the scene's kit_sha256), so the art check knows a change here
# means making every model again. Not a model script itself: content/art/make.sh leaves it out.
import bpy, hashlib, os
from mathutils import Vector, Matrix


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def material(name, rgb):
    m = bpy.data.materials.get(name) or bpy.data.materials.new(name)
    m.use_nodes = True
    m.node_tree.nodes["Principled BSDF"].inputs["Base Color"].default_value = (*rgb, 1)
    return m


def new_object(name, bm):
    me = bpy.data.meshes.new(name)
    bm.to_mesh(me)
    bm.free()
    obj = bpy.data.objects.new(name, me)
    bpy.context.collection.objects.link(obj)
    return obj


def join(name, parts):
    """Joins parts (objects) into one object named `name`, modifiers applied."""
    bpy.ops.object.select_all(action="DESELECT")
    for p in parts:
        p.select_set(True)
    for p in parts:
        bpy.context.view_layer.objects.active = p
        for mod in list(p.modifiers):
            bpy.ops.object.modifier_apply(modifier=mod.name)
    bpy.context.view_layer.objects.active = parts[0]
    bpy.ops.object.join()
    obj = bpy.context.view_layer.objects.active
    obj.name = name
    obj.data.name = name
    return obj


def paint(obj, rgb, name):
    obj.data.materials.clear()
    obj.data.materials.append(material(name, rgb))
    return obj


def transformed(obj, matrix):
    obj.data.transform(matrix)
    return obj


def fill_unit_box(obj):
    """Centres the mesh and scales each axis to fill [-0.5, 0.5]; returns its natural size."""
    vs = [v.co for v in obj.data.vertices]
    lo = Vector((min(v.x for v in vs), min(v.y for v in vs), min(v.z for v in vs)))
    hi = Vector((max(v.x for v in vs), max(v.y for v in vs), max(v.z for v in vs)))
    size = hi - lo
    centre = (hi + lo) / 2
    obj.data.transform(Matrix.Translation(-centre))
    obj.data.transform(Matrix.Diagonal((1 / size.x, 1 / size.y, 1 / size.z, 1)))
    return size


def triangles(obj):
    return sum(len(p.vertices) - 2 for p in obj.data.polygons)


# A lighter copy of a finished mesh for where it shows small (the game draws "<name>Far" in its
# place then): decimated by collapsing edges, which keeps the outline and the colours of the
# faces, and filling the same unit box so the swap does not change its size.
def far_version(obj, ratio):
    far = obj.copy()
    far.data = obj.data.copy()
    far.name = far.data.name = obj.name + "Far"
    obj.users_collection[0].objects.link(far)
    mod = far.modifiers.new("decimate", "DECIMATE")
    mod.decimate_type = "COLLAPSE"
    mod.ratio = ratio
    mod.use_collapse_triangulate = True
    bpy.context.view_layer.objects.active = far
    bpy.ops.object.modifier_apply(modifier=mod.name)
    fill_unit_box(far)
    far["natural"] = obj["natural"]
    far["far_of"] = obj.name  # the icon atlas shows the full mesh only
    return far


def finish_unit_meshes(made, sizes, far_above, far_triangles, far_least):
    """Applies each made object's modifiers and fills it into the unit box, keeping its natural
    size as its "natural"; a mesh of at least `far_above` triangles gets a far copy of about
    `far_triangles` (never under `far_least` of the full one). Writes `sizes`: each mesh's
    natural size as the game sees it (Blender is Z-up, the game Y-up: x, y, z) and triangles."""
    lines = []
    for obj in made:
        bpy.context.view_layer.objects.active = obj
        for mod in list(obj.modifiers):
            bpy.ops.object.modifier_apply(modifier=mod.name)
        size = fill_unit_box(obj)
        obj["natural"] = tuple(size)
        lines.append("%s %.3f %.3f %.3f %d" % (obj.name, size.x, size.z, size.y, triangles(obj)))
        if triangles(obj) >= far_above:
            far = far_version(obj, max(far_triangles / triangles(obj), far_least))
            lines.append("%s %.3f %.3f %.3f %d" % (far.name, size.x, size.z, size.y,
                                                   triangles(far)))
    with open(sizes, "w") as f:
        f.write("# mesh  natural width height depth  triangles\n" + "\n".join(lines) + "\n")


def export_glb(script, out, morph_normals=True):
    """Writes the scene as `out`, recording the SHA-256 of `script` and of this kit. Without
    morph_normals the blend shapes carry their offsets alone (the normals stay the rest's), for
    gentle shapes where the light would not tell, at half their bytes."""
    bpy.context.scene["source_sha256"] = sha256(script)
    bpy.context.scene["kit_sha256"] = sha256(os.path.abspath(__file__))
    bpy.ops.export_scene.gltf(filepath=out, export_format="GLB", export_apply=True,
                              export_extras=True, export_texcoords=False,
                              export_animations=False, export_yup=True,
                              export_morph_normal=morph_normals)
